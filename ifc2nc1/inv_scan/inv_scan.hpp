#pragma once
// Reading facts about IFC parts out of their property sets, and the
// read-only inventory of one IFC file.
//
// Exporters write a part's mark, assembly mark, profile, grade, length,
// width, height and weight under French, English or German names, in any
// set, or only in the material and type objects. The look-ups here find
// such a fact by a prioritised table of normalised names (`pick` with
// MARK_KEYS ... WGT_KEYS): any exact match of any entry beats every prefix
// match, and within a pass the table order beats the set's order.
//
// The inventory (`scan_file`) describes a model in one JSON record: schema,
// unit, header, authoring applications and their family, class counts, and
// for every candidate part its identification, the facts found and the
// geometry class of its Body representation with the evidence of how its
// bolt holes are modelled (`classify`, `hole_evidence`).
//
// Nothing here writes to the model. The per-element readers never let an
// error escape: a fact that cannot be read is empty text or no value.

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "base/py/pyformat.hpp"
#include "ifc/file.hpp"

namespace ifc2nc1::inv_scan {

// One property or quantity value: text, integer, real, true/false, none
// (and a tuple for enumerated values).
using PropValue = base::py::Value;
// The properties of one set, in the order the IFC library gives them.
using PropMap = std::vector<std::pair<QString, PropValue>>;
// The property and quantity sets of one element, in order.
struct PropSet {
    QString name;
    PropMap props;
};
using PropList = std::vector<PropSet>;

// What `pick` found: the value as stored and the property name exactly as
// exported.
struct Picked {
    PropValue value;
    QString key;
};

// The key tables, highest priority first (normalised names).
extern const QStringList MARK_KEYS;
extern const QStringList ASM_KEYS;
extern const QStringList PROFILE_KEYS;
extern const QStringList MAT_KEYS;
extern const QStringList LEN_KEYS;
extern const QStringList WID_KEYS;
extern const QStringList HEI_KEYS;
extern const QStringList WGT_KEYS;

// The classes whose instances are candidate parts (exact classes), and the
// classes the inventory counts one by one.
extern const QStringList PART_CLASSES;
extern const QStringList COUNT_CLASSES;

// Whether `_n(s)` equals `normal` (a name already normalised), or with
// `prefix` begins with it; ASCII names are compared in place, unallocated.
bool n_matches(const QString& s, const QString& normal, bool prefix = false);

// The first usable value of `d` under `keys`: an exact pass over the table
// (entries in order, properties in order), then a prefix pass. A value is
// usable unless it is none or empty text. The entry "id" never takes part.
std::optional<Picked> pick(const PropMap& d, const QStringList& keys);

// The element's property and quantity sets; empty when they cannot be read.
PropList flat_props(const ifc::Entity& el);

// Whether a property value is a number (integer, real or true/false).
bool is_number(const PropValue& v);

// The Name of the element's type object, or empty text.
QString type_name(const ifc::Entity& el);

// (material name, profile name) of the element's material association;
// empty texts where it gives none.
std::pair<QString, QString> material_name(const ifc::Entity& el);

// (Name, Tag, class) of the object that aggregates the element, or three
// empty texts.
struct Parent {
    QString name, tag, cls;
};
Parent parent_assembly(const ifc::Entity& el);

// --- file header and authoring application -----------------------------

struct HeaderInfo {
    QString originating_system;
    QString preprocessor;
    QString authorization;
    QString description;  // FILE_DESCRIPTION's texts joined with "; "
    QString fname;
};
HeaderInfo header_info(const ifc::File& f);
base::Json to_json(const HeaderInfo& h);

// The authoring family named anywhere in `text` (the first row of the table
// that matches wins), or "unknown".
QString app_family(const QString& text);

// The family table: (family, pattern searched in the lower-cased text).
const std::vector<std::pair<QString, QString>>& APP_PATTERNS();

// --- Body representation classification --------------------------------

struct GeomClass {
    QString rep_type;
    QString geom = QStringLiteral("NONE");
    QString base;
    QString prof_types;
    int n_bool = 0;
    int n_halfspace = 0;
    int n_cut_circle = 0;
    int n_cut_other = 0;
    int n_brep_inner = 0;
    bool mapped = false;
    int n_voids = 0;
    std::optional<double> ext_depth;  // mm
    std::optional<double> prof_w;     // mm
    std::optional<double> prof_h;     // mm
    QString items;
};
// The 15 keys in their order.
base::Json to_json(const GeomClass& g);

// Nesting of mapped items and boolean operands the walk follows; a deeper
// item (a damaged file whose mapped representation holds itself) counts as
// a failure of the top-level item it sits in.
inline constexpr int CLASSIFY_DEPTH = 64;

// The geometry class of the element's Body representation; lengths times
// `sc` (mm per model unit). Failures to read the representation list reach
// the caller.
GeomClass classify(const ifc::Entity& el, double sc);

// "cutter-circle", "cutter-other", "voids", "brep-inner-loops", "unknown" or
// "none".
QString hole_evidence(const GeomClass& g);

// --- the inventory -------------------------------------------------------

// The scan record of one file. Throws the library's error when the file
// cannot be opened or its candidates cannot be listed.
base::Json scan_file(const QString& path);

// The inventory command: "<file.ifc> <out.json>". Usage on stderr and 2 for
// any other arguments; 1 with "Kind: message" on stderr when the scan or
// the writing fails; 0 when the record is written.
int inventory_main(const QStringList& args);

}  // namespace ifc2nc1::inv_scan
