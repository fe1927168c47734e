#pragma once
// The IFC model as the IFC-to-NC1 converter sees it: one part record per
// steel part and one fastener record per mechanical fastener, in
// millimetres and world coordinates, with each part's mark (and where it
// came from), profile, grade, quantities, assembly and placement.
//
// Lengths from geometry entities and attributes are multiplied by the
// model's unit scale (mm per file unit; 1.0 when the file assigns no
// readable length unit); property values are taken as millimetres as they
// stand; vertices of the geometry service come in metres.
//
// Besides the reading: mark groups, fingerprints of Body representations
// (equal for parts modelled alike, without building any geometry) and
// file-safe unique names.
//
// The model is only read. Records refer to entities of the opened model,
// which must outlive them.

#include <memory>
#include <optional>
#include <vector>

#include <Eigen/Core>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "ifc/file.hpp"
#include "ifc/util.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "profiles/hole_table/hole_table.hpp"

namespace ifc2nc1::model {

using Mat4 = Eigen::Matrix4d;
using Vec3 = Eigen::Vector3d;
using inv_scan::PropList;
using HoleSettings = profiles::hole_table::NastavenieDier;

// One steel part of the model.
struct IfcPart {
    const ifc::Entity* el = nullptr;
    QString guid;
    QString cls;  // the class it was listed under
    QString name;
    QString tag;
    QString mark;      // never empty: the model's or the automatic one
    QString mark_src;  // "<set>.<property>", "Tag", "Name" or "auto"
    bool nomark = false;
    QString profile;
    QString profile_def;  // class of the first Body extrusion's profile, "" when none
    QString material;
    QStringList section_names;  // every name of the section the model gives, `profile` first
    std::optional<double> weight;    // as stated in a quantity set, not scaled
    std::optional<double> length_q;  // as stated in a quantity set, not scaled
    std::optional<double> volume_q;  // NetVolume (else Volume) of a quantity set, in the file's units
    QString assembly;
    Mat4 world = Mat4::Identity();  // translation in mm
    bool accessory = false;
    // Why the product could not be read at all (a record it rests on does
    // not fit its class, names an instance the model lacks or leads back to
    // itself: reference_fault): it is converted by no one, its row says why;
    // empty when read.
    QString damaged;

    const QString& key() const { return mark; }
};

// One shank axis: start and end in world mm, radius in mm.
struct Shank {
    Vec3 p0 = Vec3::Zero();
    Vec3 p1 = Vec3::Zero();
    double r = 0.0;
};

// One fastener of the model.
struct Bolt {
    int id = 0;     // its instance number
    QString label;  // "#49=IfcMechanicalFastener"
    QString guid;
    QString name;
    double size = 0.0;  // nominal diameter, mm; 0 when the model gives none
    double hole_d = 0.0;
    QString hole_src;  // "pset", "size+2" or "tab"
    double slot_x = 0.0;
    double slot_y = 0.0;
    std::vector<Shank> shanks;
    QString assembly;
    std::optional<Mat4> frame;
    // Why the fastener cannot be read, naming its record (a record of it
    // damaged, a diameter that is no number ...); empty when read. Such a
    // fastener cuts no hole: its shanks, where its body could be placed,
    // tell the parts it passes through, which are then not written.
    QString unread;
};

// One extruded circle of a fastener's body, world mm.
struct CircleExtrusion {
    Vec3 p0 = Vec3::Zero();
    Vec3 p1 = Vec3::Zero();
    double radius = 0.0;
    double depth = 0.0;
};

// The part classes (matched by exact class; IFC4's StandardCase subtype of
// each is listed under it), and the patterns of the mark and accessory
// rules.
extern const QStringList PART_CLASSES;
const QRegularExpression& ID_TAG();
const QRegularExpression& GUID_TAG();
const QRegularExpression& GENERIC_NAME();
const QRegularExpression& ACC_RX();

// --- units and placement ---------------------------------------------

// Millimetres per file length unit; 1.0 when the file assigns no length
// unit or it cannot be read. Never fails.
double unit_scale(const ifc::File& f);
// The same where the file declares a length unit that can be read; nothing
// where unit_scale falls back on millimetres.
std::optional<double> declared_unit_mm(const ifc::File& f);
// The first record of the file's unit assignment (itself or a unit it
// names) whose values do not fit its class, in words; empty when none.
QString damaged_unit_record(const ifc::File& f);

// --- per-part facts ------------------------------------------------------

// (mark, source): a property set's mark, else the Tag, else the Name (tags
// and names that look generated or generic are passed over); ("", "") when
// none gives one.
std::pair<QString, QString> resolve_mark(const ifc::Entity& el, const PropList& props);
// The same with sources left out: "<set>.<property>", "Tag" or "Name".
std::pair<QString, QString> resolve_mark(const ifc::Entity& el, const PropList& props, const QSet<QString>& skip);

// A material text names steel: a steel grade as the standards write it
// (S355J2, A992, Q235B, SS400, St 37-2, 1.4301 ...) or the word for steel
// in one of the languages models come in.
bool names_steel(const QString& text);
// The part's material as the model names it where no name of it names
// steel (the grade found and the associated material's own name); empty
// when one does, or when the model gives the part no material (or only a
// placeholder such as "Default").
QString non_steel_material(const IfcPart& part);

// --- reading ---------------------------------------------------------------

// The parts of a model: the part classes in order (exact class and its
// StandardCase subtype, in file order), then proxies with a "Body" when
// `proxies` says so (absent: when the model has no part-class element).
// `notes` (optional) receives the notes of the mark sources refused.
std::vector<IfcPart> parts_of(const ifc::File& f, std::optional<double> s = std::nullopt,
                              std::optional<bool> proxies = std::nullopt, QStringList* notes = nullptr);

// The fasteners with a shank, of every class the file's schema makes a
// fastener (ifc::fasteners). A fastener that cannot be read (a damaged
// record, no shape, no shank of its size, no axis in its mesh, a size that
// is no number) is left out of them and given in `unread` (its `unread`
// saying why, its shanks those of its body where it can be placed, else
// none); a plain fastener typed as a weld, glue or mortar is no hole and is
// given in `no_holes`.
std::vector<Bolt> bolts_of(const ifc::File& f, std::optional<double> s = std::nullopt,
                           const HoleSettings* vola = nullptr, std::vector<Bolt>* unread = nullptr,
                           std::vector<Bolt>* no_holes = nullptr);

// The account of the model's fasteners and openings after reading: every
// fastener is read, unread or no hole (one the reader gave back as none of
// these is made unread, naming it, so that its parts are not written short
// of its hole), and every opening voids a part of the model; what is not
// used by a part is named in `notes`. Checked once per model.
void account_fasteners_and_openings(const ifc::File& f, const std::vector<IfcPart>& parts,
                                    const std::vector<Bolt>& bolts, std::vector<Bolt>& unread,
                                    const std::vector<Bolt>& no_holes, QStringList& notes);
// The account of the model's other products: every element with a shape
// that is no part read, no fastener and no opening (a proxy beside the
// model's parts, a slab, a projection that adds to a part, an element of a
// class no steel part takes), and every element of a part's class that has
// no shape, is named in `notes`, by class and record.
void account_products(const ifc::File& f, const std::vector<IfcPart>& parts, QStringList& notes);

struct ModelRead {
    std::unique_ptr<ifc::File> model;
    std::vector<IfcPart> parts;
    std::vector<Bolt> bolts;
    // The fasteners that could not be read (see bolts_of).
    std::vector<Bolt> unread_bolts;
    // "path", "schema", "unit_mm", "unit_declared", "app", "n_parts",
    // "n_bolts", "n_shanks", "class_notes", "mark_notes", "account_notes"
    // (account_fasteners_and_openings) and "bolt_ids" (the instance numbers
    // of the fasteners read, for the account of the run).
    base::Json info;
};
// Opens the model and reads its parts and bolts. Failures of the library
// reach the caller.
ModelRead read_model(const QString& path, const HoleSettings* vola = nullptr);

// --- groups, fingerprints, names -----------------------------------------

struct MarkGroup {
    QString mark;
    std::vector<IfcPart> parts;
};
// Groups in the order of each mark's first part; marks compared exactly.
std::vector<MarkGroup> group_by_mark(const std::vector<IfcPart>& parts);

// 16 hex digits of the MD5 of the Body representation graph (names,
// placements and contexts left out, numbers to three decimals, shared
// entities by their visiting order), or the GlobalId when it cannot be
// walked. The placement of a lone item of a representation is left out
// too (a swept solid's Position; a mapped item's target and origin that
// only move it, and so on down to the lone item it maps): copies modelled
// in other local axes give one fingerprint, and the instance check tells
// them apart when they are not one shape.
QString rep_fingerprint(const ifc::Entity& el);

// A file-safe stem of `mark`, unique in `taken` ignoring case ("_2", "_3"
// ...); `taken` gets the lower-case name.
QString safe_name(const QString& mark, QSet<QString>& taken, int limit = 40);

}  // namespace ifc2nc1::model
