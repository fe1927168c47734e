#include "ifc2nc1/model/model.hpp"
#include "ifc2nc1/model/model_detail.hpp"
#include "ifc2nc1/attr.hpp"
#include "ifc2nc1/inv_scan/inv_scan_detail.hpp"
#include "ifc2nc1/model/refs.hpp"
#include "ifc/records.hpp"
#include "ifc/util.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <QCryptographicHash>

#include "base/errors.hpp"
#include "base/marks.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"

namespace ifc2nc1::model {

using namespace ifc2nc1::attr;

namespace py = base::py;
using namespace inv_scan;

const QStringList PART_CLASSES = [] {
    QStringList out;
    for (const char* c : ifc::PART_CLASSES) out << QString::fromLatin1(c);
    return out;
}();

const QRegularExpression& ID_TAG() {
    static const QRegularExpression rx(QStringLiteral("^ID[0-9a-f]{8}-"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
    return rx;
}

// A tag that is a GUID (8-4-4-4-12 hexadecimal digits, braces optional), as
// programs write when they put the element's GlobalId in its Tag: it names
// one element, never a position that alike parts share.
const QRegularExpression& GUID_TAG() {
    static const QRegularExpression rx(
        QStringLiteral("^\\{?[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}?$"),
        QRegularExpression::CaseInsensitiveOption);
    return rx;
}

const QRegularExpression& GENERIC_NAME() {
    static const QRegularExpression rx(
        QStringLiteral("^(unnamed|beam|column|member|plate|part|element|ifc\\w+|body|solid|\\s*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return rx;
}

const QRegularExpression& ACC_RX() {
    static const QRegularExpression rx(
        QStringLiteral("(?<![A-Z])(ECROU|NUT|WASHER|RONDELLE|VIS|BOLT|SCREW|BOULON|CAILLEBOTIS|TF-M|ANCHOR|RIVET|STUD)"
                       "(?![A-Z])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return rx;
}

namespace {

QString qname(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString model_text_attr(const ifc::Entity& e, std::string_view name) {
    ifc::Value v = e.get(name);
    if (v.is_none()) return {};
    return v.as_qstring();
}

bool identifier_is_body(const ifc::Entity& rep) {
    ifc::Value id = rep.get("RepresentationIdentifier");
    return !id.is_none() && id.as_string() == "Body";
}

// Elements listed under a part class: the exact class and, where the schema
// has it, its StandardCase subtype, in file order.
std::vector<const ifc::Entity*> of_part_class(const ifc::File& f, const QString& cls) {
    std::vector<const ifc::Entity*> out = f.by_type(cls.toStdString(), false);
    try {
        const auto sc = f.by_type((cls + "StandardCase").toStdString(), false);
        if (!sc.empty()) {
            out.insert(out.end(), sc.begin(), sc.end());
            std::sort(out.begin(), out.end(), [](const ifc::Entity* a, const ifc::Entity* b) { return a->id() < b->id(); });
        }
    } catch (const ifc::LookupError&) {
    }
    return out;
}

}  // namespace

// --- units and placement ---------------------------------------------

double unit_scale(const ifc::File& f) { return declared_unit_mm(f).value_or(1.0); }

std::optional<double> declared_unit_mm(const ifc::File& f) {
    try {
        if (!ifc::has_length_unit(f)) return std::nullopt;
        const double s = ifc::unit_scale(f) * 1000.0;
        if (!(s > 0.0) || !std::isfinite(s)) return std::nullopt;
        return s;
    } catch (...) {
        return std::nullopt;
    }
}

QString damaged_unit_record(const ifc::File& f) {
    try {
        for (const ifc::Entity* a : f.by_type("IfcUnitAssignment")) {
            if (std::string why = ifc::record_problem(*a); !why.empty()) return base::to_q(why);
            for (const ifc::Entity* u : a->get("Units").as_entities())
                if (std::string why = ifc::record_problem(*u); !why.empty()) return base::to_q(why);
        }
    } catch (const std::exception& e) {
        return base::reason_of(e);
    }
    return {};
}

Mat4 _world(const ifc::Entity& el, double s) {
    ifc::Value v = el.get("ObjectPlacement");
    const ifc::Entity* p = v.kind() == ifc::Value::Kind::Entity ? v.as_entity() : nullptr;
    Mat4 m = ifc::local_placement(p);
    m.block<3, 1>(0, 3) *= s;
    return m;
}

// --- per-part facts ------------------------------------------------------

std::pair<QString, QString> resolve_mark(const ifc::Entity& el, const PropList& props) {
    return resolve_mark(el, props, {});
}

std::pair<QString, QString> resolve_mark(const ifc::Entity& el, const PropList& props, const QSet<QString>& skip) {
    for (const PropSet& set : props) {
        std::optional<Picked> p;
        if (skip.isEmpty()) {
            p = pick(set.props, MARK_KEYS);
        } else {
            PropMap kept;
            for (const auto& e : set.props)
                if (!skip.contains(set.name + "." + e.first)) kept.push_back(e);
            p = pick(kept, MARK_KEYS);
        }
        if (!p) continue;
        const QString mark = py::strip(py::str(p->value));
        if (!mark.isEmpty()) return {mark, set.name + "." + p->key};
    }
    const QString tag = el.has_attribute("Tag") ? py::strip(model_text_attr(el, "Tag")) : QString();
    const bool tag_is_id = ID_TAG().match(tag).hasMatch() || GUID_TAG().match(tag).hasMatch() ||
                           (el.has_attribute("GlobalId") && tag == model_text_attr(el, "GlobalId"));
    if (!skip.contains(QStringLiteral("Tag")) && !tag.isEmpty() && !tag_is_id) return {tag, "Tag"};
    const QString name = el.has_attribute("Name") ? py::strip(model_text_attr(el, "Name")) : QString();
    if (!skip.contains(QStringLiteral("Name")) && !name.isEmpty() && !GENERIC_NAME().match(name).hasMatch() &&
        !ID_TAG().match(name).hasMatch())
        return {name, "Name"};
    return {};
}

QStringList _marks_that_tell_parts_apart(std::vector<IfcPart>& parts) {
    QStringList notes;
    QSet<QString> skip;
    // Each pass may move parts to another source, which is judged in the
    // next pass; a source is refused once, so the passes end.
    for (int pass = 0; pass < 16; ++pass) {
        std::map<QString, std::vector<size_t>> by_source;
        for (size_t k = 0; k < parts.size(); ++k)
            if (!parts[k].nomark && parts[k].mark_src != QLatin1String("auto"))
                by_source[parts[k].mark_src].push_back(k);
        QSet<QString> refused;
        for (const auto& [src, idx] : by_source) {
            if (idx.size() < 4) continue;
            QSet<QString> values;
            for (size_t k : idx) values.insert(parts[k].mark);
            const qsizetype v = values.size();
            if (2 * v >= static_cast<qsizetype>(idx.size())) continue;
            // The shapes of an even sample of at most 256 of its parts, set
            // against the values of that sample: a large model's marks are
            // judged without fingerprinting every part.
            const size_t step = std::max<size_t>(1, (idx.size() + 255) / 256);
            QSet<QString> shapes, sample_values;
            for (size_t j = 0; j < idx.size(); j += step) {
                const IfcPart& q = parts[idx[j]];
                sample_values.insert(q.mark);
                shapes.insert(q.profile + QChar(0x1f) + (q.el ? rep_fingerprint(*q.el) : q.guid));
            }
            if (2 * sample_values.size() >= shapes.size()) continue;
            refused.insert(src);
            notes << QStringLiteral(
                         "NOTE: %1 is not taken as the part mark: its %2 value(s) over %3 parts of %4 shapes do not "
                         "tell the parts apart")
                         .arg(src)
                         .arg(v)
                         .arg(idx.size())
                         .arg(step == 1 ? QString::number(shapes.size()) : QStringLiteral("at least %1").arg(shapes.size()));
        }
        if (refused.isEmpty()) break;
        skip.unite(refused);
        for (size_t k = 0; k < parts.size(); ++k) {
            IfcPart& p = parts[k];
            if (!refused.contains(p.mark_src) || !p.el) continue;
            // The property lists are read again for these parts only: kept
            // for every part of a large model they would cost more memory
            // and time than the second reading.
            auto [mark, src] = resolve_mark(*p.el, flat_props(*p.el), skip);
            p.nomark = mark.isEmpty();
            if (p.nomark) {
                mark = p.cls.mid(3) + "_" + py::cp_slice(p.guid, 0, 8);
                src = "auto";
            }
            p.mark = mark;
            p.mark_src = src;
        }
    }
    return notes;
}

namespace {

const QRegularExpression& GRADE_RX() {
    // Steel grades as standards write them: EN (S235JR, S 355 J2, E295),
    // ASTM (A992, A36), older DIN (St 37-2, RSt37-2), Chinese (Q235B),
    // Japanese (SS400), French and Italian (Fe 360, E24).
    static const QRegularExpression re(
        QStringLiteral("(?:^|[^A-Za-z0-9])(?:S\\s?\\d{3}|E\\s?\\d{2,3}|A\\s?\\d{2,4}\\b|R?St\\s?\\d{2}|Q\\s?\\d{3}|SS\\s?\\d{3}|"
                       "SM\\s?\\d{3}|Fe\\s?\\d{3})"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

QString _material_grade(const ifc::Entity& el, const PropList& props) {
    // The texts in the order of trust: each set's material properties (a
    // set may give a description under "Material" and the grade under
    // "Staalkwaliteit" beside it), then the material association's name.
    // The first that names a steel grade wins ("S 235 JR" before "033 -
    // constructief staal"); where none does, the first set's material text.
    QString first;
    for (const PropSet& set : props) {
        const auto p = pick(set.props, MAT_KEYS);
        if (p && !is_number(p->value)) {
            const QString t = py::strip(py::str(p->value));
            if (!t.isEmpty() && GRADE_RX().match(t).hasMatch()) return t;
            if (first.isEmpty()) first = t;
        }
        if (!p) continue;
        static const QStringList keys = [] {
            QStringList out;
            for (const QString& k : MAT_KEYS) out << _n(k);
            return out;
        }();
        for (const auto& [name, value] : set.props) {
            if (value.kind != PropValue::Kind::Str) continue;
            bool key = false;
            for (const QString& k : keys) key = key || n_matches(name, k, true);
            if (!key) continue;
            const QString t = py::strip(value.s);
            if (GRADE_RX().match(t).hasMatch()) return t;
        }
    }
    try {
        const QString m = material_name(el).first;
        if (!m.isEmpty() && (first.isEmpty() || GRADE_RX().match(m).hasMatch())) return m;
    } catch (...) {
    }
    return first;
}

bool names_steel(const QString& text) {
    if (GRADE_RX().match(text).hasMatch()) return true;
    // Stainless and other steels by their material number (1.4301, 1.0038).
    static const QRegularExpression number(QStringLiteral("(?:^|[^0-9.])1\\.[0-9]{4}(?![0-9])"));
    if (number.match(text).hasMatch()) return true;
    // Short words only as words of their own ("stal" is in "crystal").
    static const QRegularExpression word(
        QStringLiteral("steel|stahl|staal|acier|acciaio|acero|ocel|corten|inox|сталь|стомана|челик|χάλυβ|钢|鋼|"
                       "\\b(?:stål|stal|stalowy|aço|teräs|çelik)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return word.match(text).hasMatch();
}

QString non_steel_material(const IfcPart& part) {
    QStringList names;
    auto add = [&](const QString& t) {
        const QString s = py::strip(t);
        static const QRegularExpression placeholder(
            QStringLiteral("^(?:default|none|undefined|unknown|material|<unnamed>|unnamed|n/?a|-+|\\?+)$"),
            QRegularExpression::CaseInsensitiveOption);
        if (!s.isEmpty() && !placeholder.match(s).hasMatch() && !names.contains(s)) names << s;
    };
    add(part.material);
    if (part.el) {
        try {
            add(material_name(*part.el).first);
        } catch (...) {
        }
    }
    for (const QString& n : names)
        if (names_steel(n)) return {};
    return names.value(0);
}

QStringList _section_names(const ifc::Entity& el, const PropList& props, const QString& profile,
                           const QString& profile_def_name) {
    // The section as the model names it anywhere: the profile found, the
    // swept profile's own name, properties whose name begins like a
    // profile's in any language ("Profiel", "Profielnaam", "Querschnitt"),
    // the element's name and its type's.
    QStringList out;
    auto add = [&](const QString& t) {
        const QString s = py::strip(t);
        if (!s.isEmpty() && !out.contains(s)) out << s;
    };
    add(profile);
    add(profile_def_name);
    for (const PropSet& set : props)
        for (const auto& [name, value] : set.props) {
            static const QString profi = QStringLiteral("profi"), section = QStringLiteral("section"),
                                 querschnitt = QStringLiteral("querschnitt");
            if ((n_matches(name, profi, true) || n_matches(name, section, true) || n_matches(name, querschnitt, true)) &&
                !is_number(value))
                add(py::str(value));
        }
    add(model_text_attr(el, "Name"));
    add(type_name(el));
    return out;
}

QString _profile_name(const ifc::Entity& el, const PropList& props) {
    for (const PropSet& set : props) {
        const auto p = pick(set.props, PROFILE_KEYS);
        if (!p || is_number(p->value)) continue;
        const QString t = py::strip(py::str(p->value));
        if (!t.isEmpty()) return t;
    }
    try {
        const QString prof = material_name(el).second;
        if (!prof.isEmpty()) return prof;
    } catch (...) {
    }
    const QString t = type_name(el);
    if (!t.isEmpty()) return t;
    if (el.has_attribute("ObjectType")) return model_text_attr(el, "ObjectType");
    return {};
}

const ifc::Entity* _first_profile_def(const ifc::Entity& el) {
    ifc::Value rv = el.get("Representation");
    if (rv.is_none()) return nullptr;
    const ifc::Entity* pds = rv.as_entity();
    if (!pds) throw base::ValueError(el.label() + ".Representation is a dangling reference");
    for (const ifc::Entity* rep : list_of(*pds, "Representations")) {
        if (!identifier_is_body(*rep)) continue;
        std::vector<const ifc::Entity*> work = list_of(*rep, "Items");
        // A mapped representation is expanded once: a second expansion adds
        // only what the first put earlier in the list, and a representation
        // that maps itself would otherwise never end.
        std::unordered_set<int> expanded;
        // A boolean is followed once: a damaged file may name one as its
        // own first operand, or a chain of them that closes on itself.
        std::unordered_set<int> followed;
        size_t head = 0;
        while (head < work.size()) {
            const ifc::Entity* it = work[head++];
            if (it->is_a("IfcBooleanResult")) {
                if (!followed.insert(it->id()).second) continue;
                work.insert(work.begin() + static_cast<std::ptrdiff_t>(head), &need_ref(*it, "FirstOperand"));
            } else if (it->is_a("IfcMappedItem")) {
                const ifc::Entity& mapped = need_ref(need_ref(*it, "MappingSource"), "MappedRepresentation");
                if (expanded.insert(mapped.id()).second) {
                    const auto sub = list_of(mapped, "Items");
                    work.insert(work.end(), sub.begin(), sub.end());
                }
            } else if (it->is_a("IfcExtrudedAreaSolid")) {
                return &need_ref(*it, "SweptArea");
            }
        }
    }
    return nullptr;
}

// --- reading ---------------------------------------------------------------

QString _unreadable_shape(const ifc::Entity& el) {
    const ifc::Value rep = el.get("Representation");
    const ifc::Entity* pds = rep.kind() == ifc::Value::Kind::Entity ? rep.as_entity() : nullptr;
    if (pds && !pds->is_a("IfcProductRepresentation"))
        return QStringLiteral("the product's shape (Representation) is %1, not a product representation")
            .arg(base::to_q(pds->label()));
    if (el.has_attribute("ObjectPlacement")) {
        const ifc::Value pl = el.get("ObjectPlacement");
        const ifc::Entity* p = pl.kind() == ifc::Value::Kind::Entity ? pl.as_entity() : nullptr;
        if (p && !p->is_a("IfcObjectPlacement"))
            return QStringLiteral("the product's placement (ObjectPlacement) is %1, not a placement")
                .arg(base::to_q(p->label()));
    }
    return {};
}

IfcPart _damaged_part(const ifc::Entity& el, const QString& cls, const QString& why) {
    IfcPart part;
    part.el = &el;
    part.cls = cls;
    part.damaged = why;
    try {
        part.guid = model_text_attr(el, "GlobalId");
        part.name = model_text_attr(el, "Name");
        part.tag = el.has_attribute("Tag") ? model_text_attr(el, "Tag") : QString();
    } catch (const std::exception&) {
    }
    // The mark the product gives itself where its own record and property
    // sets can still be read; else one of its own. It is folded into no
    // other instance's quantity all the same (group_by_mark).
    try {
        const auto [mark, src] = resolve_mark(el, flat_props(el));
        if (!mark.isEmpty()) {
            part.mark = mark;
            part.mark_src = src;
            return part;
        }
    } catch (const std::exception&) {
    }
    part.mark = cls.mid(3) + "_" + (part.guid.isEmpty() ? QString::number(el.id()) : py::cp_slice(part.guid, 0, 8));
    part.mark_src = "auto";
    return part;
}

std::vector<IfcPart> parts_of(const ifc::File& f, std::optional<double> s_in, std::optional<bool> proxies,
                              QStringList* notes) {
    const double s = s_in ? *s_in : ifc2nc1::model::unit_scale(f);
    RefMemo refs;
    QStringList classes = ifc2nc1::model::PART_CLASSES;
    // Proxies are the parts of a model that has none of the part classes,
    // as the viewer shows them.
    if (!proxies) proxies = ifc::proxies_are_parts(f);
    if (*proxies) classes.push_back("IfcBuildingElementProxy");

    std::vector<IfcPart> out;
    for (const QString& c : classes) {
        const bool proxy = c == QLatin1String("IfcBuildingElementProxy");
        const auto elements = proxy ? f.by_type(c.toStdString(), false) : of_part_class(f, c);
        for (const ifc::Entity* el : elements) {
            try {
                // A product with no shape, and a proxy without a Body, is no
                // part; a record that does not fit its class is read by no one.
                if (const std::string why = ifc::record_problem(*el); !why.empty()) {
                    out.push_back(
                        _damaged_part(*el, c, base::to_q(why) + QStringLiteral(": the product's record is damaged")));
                    continue;
                }
                if (el->get("Representation").is_none()) continue;
                if (proxy) {
                    bool body = true;  // one that cannot be told is walked and named below
                    try {
                        body = ifc::has_body(*el);
                    } catch (const std::exception&) {
                    }
                    if (!body) continue;
                }
                // A record the part rests on that does not fit its class,
                // names an instance the model lacks or leads back to itself:
                // the product is read by no one.
                const QString damaged = reference_fault(*el, refs);
                if (!damaged.isEmpty()) {
                    out.push_back(_damaged_part(*el, c, damaged));
                    continue;
                }
                if (const QString why = _unreadable_shape(*el); !why.isEmpty()) {
                    out.push_back(_damaged_part(*el, c, why));
                    continue;
                }
                const PropList props = flat_props(*el);
                auto [mark, mark_src] = resolve_mark(*el, props);
                std::optional<double> weight, length, volume;
                static const std::vector<QString> vol_keys = {QStringLiteral("netvolume"), QStringLiteral("volume")};
                for (const PropSet& set : props) {
                    const QString sn = _n(set.name);
                    if (!(sn.contains(QLatin1String("quant")) || sn.startsWith(QLatin1String("qto")) ||
                          sn.contains(QLatin1String("tekla"))))
                        continue;
                    if (!weight)
                        if (auto p = pick(set.props, WGT_KEYS)) weight = _num(p->value);
                    if (!length)
                        if (auto p = pick(set.props, LEN_KEYS)) length = _num(p->value);
                    if (!volume)
                        for (const QString& k : vol_keys)
                            for (const auto& [name, value] : set.props)
                                if (!volume && n_matches(name, k)) volume = _num(value);
                }
                QString profile = _profile_name(*el, props);
                const ifc::Entity* pdef = _first_profile_def(*el);
                if (profile.isEmpty() && pdef && pdef->has_attribute("ProfileName")) {
                    const QString pn = model_text_attr(*pdef, "ProfileName");
                    if (!pn.isEmpty()) profile = pn;
                }
                IfcPart part;
                part.el = el;
                part.guid = model_text_attr(*el, "GlobalId");
                part.cls = c;
                part.name = model_text_attr(*el, "Name");
                part.tag = el->has_attribute("Tag") ? model_text_attr(*el, "Tag") : QString();
                part.nomark = mark.isEmpty();
                if (part.nomark) {
                    mark = c.mid(3) + "_" + py::cp_slice(part.guid, 0, 8);
                    mark_src = "auto";
                }
                part.mark = mark;
                part.mark_src = mark_src;
                part.profile = profile;
                part.profile_def = pdef ? qname(pdef->is_a()) : QString();
                part.material = _material_grade(*el, props);
                QString profile_def_name;
                try {
                    if (pdef && pdef->has_attribute("ProfileName"))
                        profile_def_name = model_text_attr(*pdef, "ProfileName");
                } catch (...) {
                }
                part.section_names = _section_names(*el, props, profile, profile_def_name);
                part.weight = weight;
                part.length_q = length;
                part.volume_q = volume;
                part.assembly = parent_assembly(*el).name;
                part.world = _world(*el, s);
                part.accessory = ACC_RX().match(py::upper(part.profile + " " + part.name)).hasMatch();
                out.push_back(std::move(part));
            } catch (const std::exception& e) {
                // One product the reader cannot follow (a placement that loops,
                // an attribute of the wrong kind) is that product's failure, not
                // the model's.
                out.push_back(
                    _damaged_part(*el, c, QStringLiteral("the product cannot be read: ") + base::reason_of(e)));
            }
        }
    }
    if (notes) *notes = _marks_that_tell_parts_apart(out);
    else _marks_that_tell_parts_apart(out);
    return out;
}

ModelRead read_model(const QString& path, const HoleSettings* vola) {
    ModelRead r;
    r.model = ifc::File::open(path);
    const ifc::File& f = *r.model;
    const double s = ifc2nc1::model::unit_scale(f);
    QStringList mark_notes;
    r.parts = parts_of(f, s, std::nullopt, &mark_notes);
    std::vector<Bolt> no_holes;
    r.bolts = bolts_of(f, s, vola, &r.unread_bolts, &no_holes);
    QStringList account;
    account_fasteners_and_openings(f, r.parts, r.bolts, r.unread_bolts, no_holes, account);
    account_products(f, r.parts, account);
    QStringList blob = {header_info(f).originating_system};
    const auto apps = f.by_type("IfcApplication");
    for (size_t k = 0; k < apps.size() && k < 5; ++k) {
        const ifc::Entity& a = *apps[k];
        const QString full = a.has_attribute("ApplicationFullName") ? model_text_attr(a, "ApplicationFullName") : QString();
        const QString ver = a.has_attribute("Version") ? model_text_attr(a, "Version") : QString();
        blob.push_back(full + " " + ver);
    }
    long long shanks = 0;
    for (const Bolt& b : r.bolts) shanks += static_cast<long long>(b.shanks.size());
    r.info = base::Json::object();
    r.info["path"] = path.toStdString();
    r.info["schema"] = std::string(f.schema());
    r.info["unit_mm"] = s;
    r.info["unit_declared"] = declared_unit_mm(f).has_value();
    if (const QString why = damaged_unit_record(f); !why.isEmpty()) r.info["unit_damage"] = why.toStdString();
    r.info["app"] = app_family(blob.join(' ')).toStdString();
    r.info["n_parts"] = static_cast<long long>(r.parts.size());
    r.info["n_bolts"] = static_cast<long long>(r.bolts.size());
    r.info["n_shanks"] = shanks;
    // Instances of classes the declared schema lacks and how they were read:
    // the user is told once per file, as the viewer tells them.
    base::Json notes = base::Json::array();
    for (const std::string& w : f.class_warnings()) notes.push_back(w);
    r.info["class_notes"] = std::move(notes);
    base::Json mn = base::Json::array();
    for (const QString& n : mark_notes) mn.push_back(n.toStdString());
    r.info["mark_notes"] = std::move(mn);
    base::Json an = base::Json::array();
    for (const QString& n : account) an.push_back(n.toStdString());
    r.info["account_notes"] = std::move(an);
    base::Json ids = base::Json::array();
    for (const Bolt& b : r.bolts) ids.push_back(b.id);
    r.info["bolt_ids"] = std::move(ids);
    return r;
}

// --- groups, fingerprints, names -----------------------------------------

std::vector<MarkGroup> group_by_mark(const std::vector<IfcPart>& parts) {
    std::vector<MarkGroup> out;
    std::unordered_map<QString, size_t> at;
    for (const IfcPart& p : parts) {
        if (!p.damaged.isEmpty()) {
            out.push_back({p.mark, {p}});
            continue;
        }
        auto [it, fresh] = at.try_emplace(p.mark, out.size());
        if (fresh) out.push_back({p.mark, {}});
        out[it->second].parts.push_back(p);
    }
    return out;
}

namespace {

// The texts of a Body representation graph in the order a depth-first walk
// meets them (an entity once, then by its visiting ordinal). The walk keeps
// its own stack, so that it reaches every coordinate however deep the graph
// nests (a mapped item's points sit fifteen levels down): two bodies whose
// texts are equal are the same shape in the same local frame.
class Fingerprint {
public:
    void walk(const ifc::Value& root) {
        todo_.push_back({root, nullptr});
        while (!todo_.empty()) {
            const Work w = todo_.back();
            todo_.pop_back();
            if (w.token) {
                parts.emplace_back(w.token);
                continue;
            }
            if (!w.text.empty()) {
                parts.push_back(w.text);
                continue;
            }
            value(w.value);
        }
    }

    std::vector<std::string> parts;

    // The placement of a lone item in its representation is not part of its
    // shape: a swept solid's Position, and a mapped item's target and origin
    // when they only move it (no scale, no axes of their own), down to the
    // lone item it maps. Copies modelled in other local axes then walk alike.
    void frame_free(const ifc::Entity& item) {
        if (item.has_attribute("SweptArea") && item.has_attribute("Position")) {
            skip_[item.id()].push_back("Position");
            // Swept straight along its own axis, the profile's turn and
            // shift in its plane move the solid only; a rectangle of a x b
            // is then the solid of b x a, turned a quarter.
            if (!item.is_a("IfcExtrudedAreaSolid")) return;
            const ifc::Entity* dir = item.get("ExtrudedDirection").as_entity();
            const ifc::Entity* area = item.get("SweptArea").as_entity();
            if (!dir || !area) return;
            std::vector<double> d = dir->get("DirectionRatios").as_doubles();
            // Swept against its direction a lone solid is the same solid
            // moved by its depth (a column written from its top down): the
            // sense is made one, the first ratio that is not 0 positive.
            const auto first = std::find_if(d.begin(), d.end(), [](double v) { return v != 0.0; });
            if (first != d.end() && *first < 0) {
                for (double& v : d) v = -v + 0.0;
                flipped_[dir->id()] = d;
            }
            if (d.size() != 3 || d[0] != 0.0 || d[1] != 0.0 || !(d[2] > 0.0)) return;
            if (!area->is_a("IfcParameterizedProfileDef") || !area->has_attribute("Position")) return;
            skip_[area->id()].push_back("Position");
            if (area->is_a("IfcRectangleProfileDef")) {
                const ifc::Value x = area->get("XDim"), y = area->get("YDim");
                if (x.is_number() && y.is_number() && x.as_double() < y.as_double()) {
                    sides_[area->id()] = {y.as_double(), x.as_double()};
                }
            }
            return;
        }
        if (!item.is_a("IfcMappedItem")) return;
        const ifc::Entity* target = item.get("MappingTarget").as_entity();
        const ifc::Entity* source = item.get("MappingSource").as_entity();
        if (!target || !source) return;
        for (const char* a : {"Axis1", "Axis2", "Axis3"})
            if (target->has_attribute(a) && !target->get(a).is_none()) return;
        for (const char* a : {"Scale", "Scale2", "Scale3"})
            if (target->has_attribute(a) && !target->get(a).is_none() && target->get(a).as_double() != 1.0) return;
        skip_[item.id()].push_back("MappingTarget");
        skip_[source->id()].push_back("MappingOrigin");
        const ifc::Entity* rep = source->get("MappedRepresentation").as_entity();
        if (!rep) return;
        const ifc::Value items = rep->get("Items");
        if (items.size() == 1)
            if (const ifc::Entity* inner = items[0].as_entity()) frame_free(*inner);
    }

private:
    struct Work {
        ifc::Value value;
        const char* token = nullptr;  // a text to put, instead of a value
        std::string text{};           // the same, made for the walk
    };

    void value(const ifc::Value& v) {
        if (v.is_none()) return;
        switch (v.kind()) {
            case ifc::Value::Kind::List: {
                parts.emplace_back("[");
                todo_.push_back({ifc::Value(), "]"});
                for (size_t k = v.size(); k-- > 0;) todo_.push_back({v[k], nullptr});
                return;
            }
        case ifc::Value::Kind::Real: parts.push_back(py::fmt_f(v.as_double(), 3)); return;
        case ifc::Value::Kind::Integer: parts.push_back(std::to_string(v.as_int())); return;
        case ifc::Value::Kind::Boolean: parts.emplace_back(v.as_bool() ? "True" : "False"); return;
        case ifc::Value::Kind::Enum:
        case ifc::Value::Kind::String:
        case ifc::Value::Kind::Binary: parts.emplace_back(v.as_string()); return;
        case ifc::Value::Kind::Typed:
            // A typed value (IFCLABEL('A')) is an instance without a number:
            // its type, then what it wraps.
            parts.emplace_back(v.type_name());
            todo_.push_back({v.wrapped(), nullptr});
            return;
        case ifc::Value::Kind::Entity:
            if (const ifc::Entity* e = v.as_entity()) entity(*e);
            return;
        default: return;
        }
    }

    void entity(const ifc::Entity& e) {
        static const std::unordered_set<std::string_view> skip_classes = {
            "IfcOwnerHistory", "IfcGeometricRepresentationContext", "IfcPropertySet", "IfcRelDefinesByProperties"};
        static const std::unordered_set<std::string_view> skip_attrs = {
            "type",        "id",          "GlobalId",        "OwnerHistory",   "Name",
            "Description", "Tag",         "ObjectType",      "ObjectPlacement", "ContextOfItems",
            "RepresentationIdentifier",   "RepresentationType"};
        if (skip_classes.count(e.is_a())) return;
        if (auto it = seen_.find(e.id()); it != seen_.end()) {
            parts.push_back("@" + std::to_string(it->second));
            return;
        }
        seen_.emplace(e.id(), static_cast<int>(seen_.size()));
        parts.emplace_back(e.is_a());
        const auto attrs = e.info();
        const auto own = skip_.find(e.id());
        const auto sides = sides_.find(e.id());
        const auto flipped = flipped_.find(e.id());
        for (auto k = attrs.size(); k-- > 0;) {
            if (skip_attrs.count(attrs[k].first)) continue;
            if (flipped != flipped_.end() && attrs[k].first == "DirectionRatios") {
                todo_.push_back({ifc::Value(), "]"});
                for (auto r = flipped->second.size(); r-- > 0;)
                    todo_.push_back({ifc::Value(), nullptr, py::fmt_f(flipped->second[r], 3)});
                todo_.push_back({ifc::Value(), "["});
                continue;
            }
            if (sides != sides_.end() && (attrs[k].first == "XDim" || attrs[k].first == "YDim")) {
                todo_.push_back({ifc::Value(), nullptr,
                                 py::fmt_f(attrs[k].first == "XDim" ? sides->second.first : sides->second.second, 3)});
                continue;
            }
            if (own != skip_.end() &&
                std::find(own->second.begin(), own->second.end(), attrs[k].first) != own->second.end())
                continue;
            todo_.push_back({attrs[k].second, nullptr});
        }
    }

    std::unordered_map<int, std::vector<std::string_view>> skip_;  // instance number -> attributes left out
    // A rectangle written with its shorter side first: its sides, the
    // longer first, in place of XDim and YDim.
    std::unordered_map<int, std::pair<double, double>> sides_;
    // The extrusion direction of a lone solid swept against it: its ratios
    // turned round, in place of its own.
    std::unordered_map<int, std::vector<double>> flipped_;
    std::vector<Work> todo_;
    std::unordered_map<int, int> seen_;  // instance number -> visiting ordinal
};

}  // namespace

QString rep_fingerprint(const ifc::Entity& el) {
    Fingerprint fp;
    try {
        for (const ifc::Entity* rep : list_of(need_ref(el, "Representation"), "Representations"))
            if (identifier_is_body(*rep)) {
                const ifc::Value items = rep->get("Items");
                if (items.size() == 1)
                    if (const ifc::Entity* lone = items[0].as_entity()) fp.frame_free(*lone);
                fp.walk(items);
            }
    } catch (...) {
        return model_text_attr(el, "GlobalId");
    }
    std::string joined;
    for (size_t k = 0; k < fp.parts.size(); ++k) {
        if (k) joined += '|';
        joined += fp.parts[k];
    }
    // Texts come from the file as UTF-8 already; a byte that is not valid
    // UTF-8 would have become U+FFFD when read.
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(joined), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().left(16));
}

QString safe_name(const QString& mark, QSet<QString>& taken, int limit) {
    const QString base = base::clean_mark(mark.isEmpty() ? QStringLiteral("part") : mark, limit);
    QString name = base;
    for (int k = 2; taken.contains(name.toLower()); ++k) name = base + "_" + QString::number(k);
    taken.insert(name.toLower());
    return name;
}

}  // namespace ifc2nc1::model
