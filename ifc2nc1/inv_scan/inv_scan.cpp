/*
 * Reads descriptive facts from an IFC model: property values found by name, type, material and
 * parent names, header fields and the family of the authoring program. Property names from models
 * in several languages are brought to one plain form by _n, and pick then searches them with the
 * key lists, in list order. flat_props supplies the sets that pick works on, and is_number and
 * _num interpret the values it returns. The lookups on a single element turn any failure into an
 * empty result, so one damaged reference does not stop a scan.
 */
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "ifc2nc1/inv_scan/inv_scan_detail.hpp"
#include "ifc2nc1/attr.hpp"

#include <QRegularExpression>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "ifc/util.hpp"

namespace ifc2nc1::inv_scan {

using namespace ifc2nc1::attr;

namespace py = base::py;

// Order is priority in these key lists: pick tries the entries from left to right, so "repere"
// beats "reference" when a set has both. An early entry can hide the later ones.
const QStringList MARK_KEYS = {"repere", "part position", "part mark", "position", "mark", "marque",
                               "numero", "kennzeichen", "bauteilnummer", "piece", "pos", "reference"};
const QStringList ASM_KEYS = {"repere assemblage", "assembly position", "assembly mark",
                              "assembly/cast unit position", "assembly", "assemblage"};
const QStringList PROFILE_KEYS = {"profil", "profile", "section", "querschnitt", "profilname"};
// French, English and German, then the grade as Dutch and German models
// name it ("Staalkwaliteit", "Kwaliteit", "Stahlgüte", "Güte").
const QStringList MAT_KEYS = {"materiau",  "material",  "grade", "werkstoff", "nuance", "qualite", "staalkwaliteit",
                              "kwaliteit", QString::fromUtf8("stahlgüte"), "stahlguete", QString::fromUtf8("güte"), "guete"};
// Both German spellings are needed: _n turns "Länge" into "lange" but leaves "Laenge" as "laenge".
const QStringList LEN_KEYS = {"longueur", "length", "laenge", "lange"};
const QStringList WID_KEYS = {"largeur", "width", "breite"};
const QStringList HEI_KEYS = {"hauteur", "height", "hoehe", QString::fromUtf8("höhe")};
const QStringList WGT_KEYS = {"poids", "weight", "gewicht", "masse", "netweight", "grossweight"};

// Elements of these classes become part records; scan_file adds proxies to them separately.
const QStringList PART_CLASSES = {"IfcBeam", "IfcColumn", "IfcMember", "IfcPlate"};
const QStringList COUNT_CLASSES = {"IfcBeam",          "IfcColumn",          "IfcMember",
                                   "IfcPlate",         "IfcElementAssembly", "IfcMechanicalFastener",
                                   "IfcFastener",      "IfcBuildingElementProxy", "IfcFooting",
                                   "IfcSlab",          "IfcWall",            "IfcStair",
                                   "IfcRailing",       "IfcReinforcingBar",  "IfcDiscreteAccessory"};

// Gives the form in which names are compared: lower case, trimmed, with common accents removed. "
// Repère " becomes "repere" and "Stahlgüte" becomes "stahlgute". The ASCII branch is a short cut,
// and the matching helpers below repeat its rules, so a change here has to be made there too.
QString _n(const QString& s) {
    if (s.isEmpty()) return {};
    // Names are nearly always ASCII: lower case and trim them directly.
    bool ascii = true;
    for (QChar c : s)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        // This range is wider than the white space trimmed below, as it also takes in 0x0E to
        // 0x1B. Such a character at either end only sends the name through the longer path, where
        // it is kept.
        bool plain = !(s.front() >= QChar(9) && s.front() <= QChar(0x20)) && !(s.back() >= QChar(9) && s.back() <= QChar(0x20));
        for (QChar c : s)
            if (c >= QChar('A') && c <= QChar('Z')) {
                plain = false;
                break;
            }
        if (plain) return s;  // already normal: shared, not copied
        QString t = s.toLower();
        auto space = [](QChar c) { return (c >= QChar(9) && c <= QChar(13)) || (c >= QChar(0x1c) && c <= QChar(0x20)); };
        qsizetype a = 0, b = t.size();
        while (a < b && space(t[a])) ++a;
        while (b > a && space(t[b - 1])) --b;
        return a == 0 && b == t.size() ? t : t.mid(a, b - a);
    }
    // Lower-casing comes first because the table holds only small letters: "É" must become "é"
    // before it can become "e".
    QString t = py::lower(s);
    QString out;
    out.reserve(t.size());
    for (QChar c : t) {
        switch (c.unicode()) {
        case 0xE8: case 0xE9: case 0xEA: out += QLatin1Char('e'); break;  // è é ê
        case 0xE0: case 0xE2: case 0xE4: out += QLatin1Char('a'); break;  // à â ä
        case 0xE7: out += QLatin1Char('c'); break;                          // ç
        case 0xF4: case 0xF6: out += QLatin1Char('o'); break;              // ô ö
        case 0xFC: out += QLatin1Char('u'); break;                          // ü
        // The one replacement that lengthens the text, so positions in the result need not match
        // those in s.
        case 0xDF: out += QLatin1String("ss"); break;                       // ß
        default: out += c;
        }
    }
    return py::strip(out);
}

namespace {

// Has to accept the same characters as the space test in _n, or a name would match here and not
// there.
bool n_space(QChar c) { return (c >= QChar(9) && c <= QChar(13)) || (c >= QChar(0x1c) && c <= QChar(0x20)); }

// An ASCII name's bounds without the white space `_n` strips; false when
// the name is not ASCII (then only `_n` itself says what it means).
bool ascii_trimmed(const QString& s, QStringView& out) {
    // On false, out is left untouched and must not be read.
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    qsizetype a = 0, b = s.size();
    while (a < b && n_space(s[a])) ++a;
    while (b > a && n_space(s[b - 1])) --b;
    // The view points into s, so s has to outlive it.
    out = QStringView(s).mid(a, b - a);
    return true;
}

// `raw` (trimmed ASCII) lower-cased against a normalised name.
bool ascii_lower_matches(QStringView raw, const QString& normal, bool prefix) {
    // The length test also keeps raw[i] in range below. As a prefix, "length" (6) fits "Length
    // net" (10); as a whole name it fails on size alone.
    if (prefix ? raw.size() < normal.size() : raw.size() != normal.size()) return false;
    for (qsizetype i = 0; i < normal.size(); ++i) {
        char16_t c = raw[i].unicode();
        // Only raw is lower-cased. normal must already have been through _n, since a capital
        // letter in it could never match.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        if (c != normal[i].unicode()) return false;
    }
    return true;
}

// An empty string counts as absent, so pick goes on looking. Zero, false and a string of blanks do
// count as values.
bool usable(const PropValue& v) {
    if (v.kind == PropValue::Kind::None) return false;
    if (v.kind == PropValue::Kind::Str && v.s.isEmpty()) return false;
    return true;
}

}  // namespace

// Gives the answer of comparing _n(s) with normal, but builds no new string when s is ASCII.
// normal must itself be normalised.
bool n_matches(const QString& s, const QString& normal, bool prefix) {
    QStringView raw;
    if (ascii_trimmed(s, raw)) return ascii_lower_matches(raw, normal, prefix);
    const QString t = _n(s);
    return prefix ? t.startsWith(normal) : t == normal;
}

// Runs two full passes, whole names first and prefixes second, so an exact hit on a late key beats
// a prefix hit on an early one. With "Position number" and "Mark" in a set, MARK_KEYS picks
// "Mark", although "position" stands earlier in the list. Returns nullopt when no usable value
// matches.
std::optional<Picked> pick(const PropMap& d, const QStringList& keys) {
    // Every property name is normalised once per call, in place where it
    // is ASCII (nearly always): this runs several times for every part of
    // a model.
    struct Cand {
        QStringView ascii;
        QString other;
        bool is_ascii = true;
        const QString* key = nullptr;
        const PropValue* value = nullptr;
    };
    std::vector<Cand> cands;
    cands.reserve(d.size());
    for (const auto& [k, v] : d) {
        // Skips only this exact spelling, which IfcOpenShell's property sets use for the set's own
        // entity number, not for a property.
        if (k == QLatin1String("id")) continue;
        Cand c;
        // Candidates point into d, which stays unchanged for the whole call.
        c.key = &k;
        c.value = &v;
        c.is_ascii = ascii_trimmed(k, c.ascii);
        // The folded copy is made only for names that are not ASCII; the others are compared
        // through the view.
        if (!c.is_ascii) c.other = _n(k);
        cands.push_back(std::move(c));
    }
    auto matches = [](const Cand& c, const QString& e, bool prefix) {
        if (c.is_ascii) return ascii_lower_matches(c.ascii, e, prefix);
        return prefix ? c.other.startsWith(e) : c.other == e;
    };
    QStringList entries;
    entries.reserve(keys.size());
    // The keys are folded too: "güte" becomes "gute", the form a property named "Güte" takes.
    // Unfolded, that entry would match nothing.
    for (const QString& e : keys) entries.push_back(_n(e));
    // Keys form the outer loop, so key order decides before property order. A match with an
    // unusable value is passed over and the search continues.
    for (const QString& e : entries)
        for (const Cand& c : cands)
            if (matches(c, e, false) && usable(*c.value)) return Picked{*c.value, *c.key};
    for (const QString& e : entries)
        for (const Cand& c : cands)
            if (matches(c, e, true) && usable(*c.value)) return Picked{*c.value, *c.key};
    return std::nullopt;
}

// Copies the sets with their order and original spelling, which part_entry needs for mark_src.
PropList flat_props(const ifc::Entity& el) {
    PropList out;
    try {
        for (const ifc::PropertySet& ps : ifc::get_psets(el)) {
            PropSet set;
            set.name = QString::fromStdString(ps.name);
            set.props.reserve(ps.properties.size());
            for (const auto& [k, v] : ps.properties) set.props.emplace_back(QString::fromStdString(k), v);
            out.push_back(std::move(set));
        }
    } catch (...) {
        // Drops the sets already copied as well, so a caller sees either the full list or an empty
        // one.
        return {};
    }
    return out;
}

// Booleans count as numbers, so a true or false value is never taken for a material name.
bool is_number(const PropValue& v) {
    return v.kind == PropValue::Kind::Int || v.kind == PropValue::Kind::Float || v.kind == PropValue::Kind::Bool;
}

std::optional<double> _num(const PropValue& v) {
    switch (v.kind) {
    case PropValue::Kind::Bool:
    // Booleans share the integer field, so true reads as 1.0.
    case PropValue::Kind::Int: return static_cast<double>(v.i);
    case PropValue::Kind::Float: return v.f;
    // Text that does not parse as a number gives no value, and part_entry then looks in the next
    // set.
    case PropValue::Kind::Str: return py::parse_float(v.s);
    default: return std::nullopt;
    }
}

namespace {

// A text attribute; empty when unset.
QString text_attr(const ifc::Entity& e, std::string_view name) {
    // Does not check that the class has the attribute; the callers test the class or has_attribute
    // first.
    ifc::Value v = e.get(name);
    if (v.is_none()) return {};
    return v.as_qstring();
}

// A reference attribute; nullptr when unset. Anything else is an error.
const ifc::Entity* ref_attr(const ifc::Entity& e, std::string_view name) {
    ifc::Value v = e.get(name);
    if (v.is_none()) return nullptr;
    const ifc::Entity* r = v.as_entity();
    // A value that is set but leads to no entity is an error, kept apart from nullptr for unset,
    // so that callers can treat an absent reference as normal.
    if (!r) throw base::ValueError("dangling reference in " + e.label() + "." + std::string(name));
    return r;
}

// Turns a required pointer into a reference. The throw ends in the catch of material_name or
// parent_assembly, which then return empty results.
const ifc::Entity& need(const ifc::Entity* e, const char* what) {
    if (!e) throw base::ValueError(std::string("missing ") + what);
    return *e;
}

}  // namespace

QString type_name(const ifc::Entity& el) {
    try {
        const ifc::Entity* t = ifc::get_type(el);
        if (!t) return {};
        ifc::Value v = t->get("Name");
        // A list cannot be read as one name, so it is treated like an unset one.
        if (v.is_none() || v.kind() == ifc::Value::Kind::List) return {};
        return v.as_qstring();
    } catch (...) {
        return {};
    }
}

// Returns the material name and the profile name; only a profile set fills the second. Where a set
// has several entries the first one stands for all. Any failure empties both, even if the material
// had already been read.
std::pair<QString, QString> material_name(const ifc::Entity& el) {
    try {
        const ifc::Entity* m = ifc::get_material(el);
        if (!m) return {};
        if (m->is_a("IfcMaterial")) return {text_attr(*m, "Name"), {}};
        // A usage is replaced by the set it points to and then falls into the next test, so this
        // line must stay ahead of it. The layer usage below works the same way.
        if (m->is_a("IfcMaterialProfileSetUsage")) m = &need(ref_attr(*m, "ForProfileSet"), "profile set");
        if (m->is_a("IfcMaterialProfileSet")) {
            const auto profiles = list_of(*m, "MaterialProfiles");
            const ifc::Entity& first = need(profiles.empty() ? nullptr : profiles.front(), "material profile");
            QString mat;
            if (const ifc::Entity* mm = ref_attr(first, "Material")) mat = text_attr(*mm, "Name");
            QString prof;
            if (const ifc::Entity* p = ref_attr(first, "Profile")) prof = text_attr(*p, "ProfileName");
            // The profile's own name comes first; the name of the material profile entry is used
            // only when that is empty or there is no profile.
            if (prof.isEmpty()) prof = text_attr(first, "Name");
            return {mat, prof};
        }
        if (m->is_a("IfcMaterialLayerSetUsage")) m = &need(ref_attr(*m, "ForLayerSet"), "layer set");
        if (m->is_a("IfcMaterialLayerSet")) {
            const auto layers = list_of(*m, "MaterialLayers");
            const ifc::Entity* mat = layers.empty() ? nullptr : ref_attr(*layers.front(), "Material");
            // The set's own name stands in when there are no layers or the first layer has no
            // material.
            return {mat ? text_attr(*mat, "Name") : text_attr(*m, "LayerSetName"), {}};
        }
        if (m->is_a("IfcMaterialList")) {
            const auto mats = list_of(*m, "Materials");
            return {mats.empty() ? QString() : text_attr(*mats.front(), "Name"), {}};
        }
        if (m->is_a("IfcMaterialConstituentSet")) {
            const auto parts = list_of(*m, "MaterialConstituents");
            if (parts.empty()) return {};
            const ifc::Entity* mat = ref_attr(*parts.front(), "Material");
            return {mat ? text_attr(*mat, "Name") : QString(), {}};
        }
        return {};
    } catch (...) {
        return {};
    }
}

// Returns the first aggregating object, which may be any class and not only an assembly, so cls is
// kept for the caller to judge. All fields are empty when there is none or when reading it fails.
Parent parent_assembly(const ifc::Entity& el) {
    try {
        for (const ifc::Entity* rel : el.inverse("Decomposes")) {
            // In some schemas this inverse also holds other kinds of decomposition, such as
            // nesting, which do not count as a parent here.
            if (!rel->is_a("IfcRelAggregates")) continue;
            const ifc::Entity& obj = need(ref_attr(*rel, "RelatingObject"), "relating object");
            Parent p;
            p.name = text_attr(obj, "Name");
            // Spatial objects such as a storey can aggregate too and have no Tag, so the attribute
            // is tested before it is read.
            if (obj.has_attribute("Tag")) p.tag = text_attr(obj, "Tag");
            // The length is passed because a string view need not end in a zero byte.
            p.cls = QString::fromUtf8(obj.is_a().data(), static_cast<qsizetype>(obj.is_a().size()));
            return p;
        }
    } catch (...) {
    }
    return {};
}

// --- header and family ---------------------------------------------------

HeaderInfo header_info(const ifc::File& f) {
    HeaderInfo h;
    const ifc::Header::FileName& fn = f.header().file_name;
    h.originating_system = QString::fromStdString(fn.originating_system);
    h.preprocessor = QString::fromStdString(fn.preprocessor_version);
    h.authorization = QString::fromStdString(fn.authorization);
    h.fname = QString::fromStdString(fn.name);
    QStringList d;
    for (const std::string& s : f.header().file_description.description) d.push_back(QString::fromStdString(s));
    // Several description lines become one string: "a" and "b" give "a; b".
    h.description = d.join(QStringLiteral("; "));
    return h;
}

base::Json to_json(const HeaderInfo& h) {
    base::Json j = base::Json::object();
    j["originating_system"] = h.originating_system.toStdString();
    j["preprocessor"] = h.preprocessor.toStdString();
    j["authorization"] = h.authorization.toStdString();
    j["description"] = h.description.toStdString();
    j["fname"] = h.fname.toStdString();
    return j;
}

// Row order matters: app_family returns the first row that matches, so moving a row can change the
// result for text that fits more than one. Patterns are written in lower case because they run on
// lower-cased text.
const std::vector<std::pair<QString, QString>>& APP_PATTERNS() {
    static const std::vector<std::pair<QString, QString>> rows = {
        {"Tekla", "tekla|xs_|trimble.*structures"},
        {"Advance Steel", "advance\\s*steel|graitec"},
        {"Revit", "revit"},
        {"Allplan", "allplan|nemetschek"},
        {"ArchiCAD", "archicad|graphisoft"},
        {"SDS/2", "sds/?2|design data"},
        {"TopSolid", "topsolid"},
        {"Inventor", "inventor"},
        {"SolidWorks", "solidworks"},
        {"CATIA", "catia|3dexperience"},
        {"Bentley", "bentley|microstation|ramsteel|aecosim|staad"},
        {"FreeCAD", "freecad"},
        {"Blender/IfcOpenShell", "blender|ifcopenshell|bonsai"},
        {"SCIA/Idea", "scia|idea statica|nemetschek scia"},
        {"StruCad/AceCad", "strucad|acecad"},
        {"Cadwork/Other-timber", "cadwork|dietrich"},
        {"Vectorworks", "vectorworks"},
        {"BricsCAD", "bricscad|bricsys"},
        {"AutoCAD", "autocad|autodesk"},
        {"SketchUp", "sketchup"},
        {"Plant3D/PDMS/E3D", "pdms|e3d|aveva|plant 3d|smartplant|cadworx"},
    };
    // The table is static, so the returned reference stays valid after the call.
    return rows;
}

QString app_family(const QString& text) {
    // The expressions are compiled once, on the first call, and reused for each later file.
    static const std::vector<std::pair<QString, QRegularExpression>> compiled = [] {
        std::vector<std::pair<QString, QRegularExpression>> out;
        for (const auto& [family, pattern] : APP_PATTERNS())
            out.emplace_back(family, QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption));
        return out;
    }();
    // The expressions have no case option, so this step is what makes the match ignore case.
    const QString low = py::lower(text);
    for (const auto& [family, rx] : compiled)
        if (rx.match(low).hasMatch()) return family;
    // Also the result for empty text, as each pattern needs at least one character.
    return QStringLiteral("unknown");
}

}  // namespace ifc2nc1::inv_scan
