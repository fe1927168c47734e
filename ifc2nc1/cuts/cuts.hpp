#pragma once
// Exact end cuts of round tubes from the detailer's IFC model.
//
// A small reader of its own reads IFC text files (ISO 10303-21, IFC2x3
// attribute positions); every beam, member and column that carries a part
// mark and is an extruded circular hollow profile cut only by plane
// half-spaces becomes a TubeInstance with its two bounding planes and its
// length, anything else a NotATube with its reason. The instances are filed
// by part mark in an IfcCutModel, built once on first use. The decisions
// match an instance against the NC1 data of the same part in the eight
// proper placements of the NC frame: an unambiguous match supplies exact end
// angles for those the AK band only estimates, a contradiction gives a note.
// Everything here only reads; outcomes are single "NOTE: " lines.
//
// Lengths are taken as the file gives them (millimetres); angles in degrees.
// Qt Core and Eigen only.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <Eigen/Dense>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "base/errors.hpp"

namespace ifc2nc1::cuts {

// ---------------------------------------------------------------------------
// Reader

// One argument value: a number (every numeric token, integral or not), a
// text (a decoded string, or a bare token such as .T., $, * as written), a
// reference #n, or a list. A typed value IFCLABEL('x') is a list whose first
// item is the text IFCLABEL.
struct IfcArg {
    enum class Kind { Number, Text, Ref, List };
    Kind kind = Kind::Text;
    double num = 0.0;
    QString text{};
    int64_t ref = 0;
    std::vector<IfcArg> list{};

    bool is_number() const { return kind == Kind::Number; }
    bool is_text() const { return kind == Kind::Text; }
    bool is_ref() const { return kind == Kind::Ref; }
    bool is_list() const { return kind == Kind::List; }
    static IfcArg number(double v);
    static IfcArg string(QString s);
    static IfcArg reference(int64_t id);
    static IfcArg of_list(std::vector<IfcArg> items);
    bool operator==(const IfcArg&) const = default;
};
using Args = std::vector<IfcArg>;

// One parsed record.
struct Record {
    std::string type;
    Args args;
};

// One record as read: its type name (upper case, as written) and its
// argument text (ISO 8859-1 bytes between the parentheses).
struct RawRecord {
    std::string type;
    std::string args;
};

// What the reader did not take: statements that are no simple instance
// (complex instances, user-defined or lower-case type names, a missing
// parenthesis), instances cut off by the next instance before their ";",
// an instance cut off by the end of the file, and later duplicates of an id.
struct ReadCounts {
    int skipped = 0;
    int unterminated = 0;
    int truncated = 0;
    int duplicates = 0;
    std::vector<int64_t> skipped_ids{};  // the first few, for the log
};

// Parses the argument text of one record. Throws base::ValueError for an
// unmatched ")", a "#" without digits, a reference beyond 64 bits and lists
// nested deeper than 1000.
Args parse_args(std::string_view s);

// One IFC text file: every record indexed on construction, arguments parsed
// on request (and kept). One thread at a time.
class IfcFile {
public:
    // Reads the file; throws base::IOError when it cannot be read.
    explicit IfcFile(const QString& path);
    // The same over bytes in memory.
    static IfcFile from_bytes(const QByteArray& bytes, const QString& path = QString());

    const QString& path() const { return path_; }
    // The ids in the order each was first stored.
    const std::vector<int64_t>& ids() const { return order_; }
    const RawRecord* raw(int64_t id) const;
    // The type name of a record, empty when the file lacks the id.
    std::string type_of(int64_t id) const;
    const ReadCounts& counts() const { return counts_; }

    // The parsed record; throws base::KeyError for an id the file lacks,
    // base::ValueError when its arguments cannot be parsed, and a TypeError
    // for a value that is no reference.
    const Record& get(int64_t id);
    const Record& get(const IfcArg& ref);
    // The ids whose type name is one of `types`, in file order.
    std::vector<int64_t> by_type(std::initializer_list<std::string_view> types) const;

    // Placements (IFC2x3 attribute order). An attribute counts only when it
    // is a reference; otherwise its default applies. Degenerate input gives
    // NaN, no error.
    Eigen::VectorXd vec(const IfcArg& ref, int dim = 3);
    Eigen::Matrix4d axis2_3d(const IfcArg& ref);
    std::pair<Eigen::Vector2d, Eigen::Vector2d> axis2_2d(const IfcArg& ref);
    Eigen::Matrix4d cto(const IfcArg& ref);

    // Product id -> part mark, in the order products first got a mark. A
    // relationship, property set or property that cannot be read is skipped
    // and counted in marks_skipped().
    std::vector<std::pair<int64_t, QString>> marks();
    int marks_skipped() const { return marks_skipped_; }

private:
    IfcFile() = default;
    void read(const QByteArray& bytes);
    void store(int64_t id, std::string type, std::string args);

    QString path_;
    std::vector<int64_t> order_;
    std::unordered_map<int64_t, RawRecord> raw_;
    std::unordered_map<int64_t, Record> cache_;
    ReadCounts counts_;
    int marks_skipped_ = 0;
};

// The text form of a value: a text as it stands, a number in Python's repr
// form ("746.0"); nullopt for lists and references.
std::optional<QString> text_form(const IfcArg& v);

// ---------------------------------------------------------------------------
// Tube instances

// A plane bounding one end: m the unit normal into the kept material, c a
// point of the plane, both in the tube's profile frame (p, q, a).
struct Plane {
    Eigen::Vector3d m = Eigen::Vector3d::Zero();
    Eigen::Vector3d c = Eigen::Vector3d::Zero();
};

struct TubeInstance {
    QString file{};
    int64_t pid = 0;
    QString mark{};
    QString name{};
    double R = 0.0;  // outer radius
    double t = 0.0;  // wall thickness
    std::array<Plane, 2> ends{};  // start (low a), end (high a)
    double length = 0.0;  // axial extent of the outer surface between the ends
};
// "TubeInstance(<basename>#<pid> <mark> <name> D=<2R, 2 decimals>)"
QString to_string(const TubeInstance& t);
// "<basename>#<pid>"
QString instance_key(const TubeInstance& t);

// A product that gives no usable tube, with the reason.
class NotATube : public base::Error {
public:
    explicit NotATube(const QString& reason) : base::Error(reason, "NotATube") {}
};
// "NotATube('<reason>')" with the reason quoted as Python's repr does.
QString repr(const NotATube& e);

struct Flattened {
    int64_t extrusion = 0;
    Eigen::Matrix4d Me = Eigen::Matrix4d::Identity();
    std::vector<std::pair<int64_t, Eigen::Matrix4d>> hs;  // innermost boolean first
};

// ---------------------------------------------------------------------------
// Cut model

inline constexpr double TOL_DIM = 0.011;
inline constexpr double TOL_L = 0.02;
inline constexpr double TOL_ANGLE_HDR = 0.01;
inline constexpr double TOL_ANGLE_ZERO = 0.1;
inline constexpr double TOL_SAME = 0.001;
extern const QStringList MARK_PROPS;
// The header angle keys in their fixed order and their names in notes.
extern const std::array<std::pair<QString, QString>, 4> KEY_NAME;

using Entry = std::variant<TubeInstance, NotATube>;

// What the decisions need of a model: the entries of a mark and the number
// of files it reads.
class CutSource {
public:
    virtual ~CutSource() = default;
    virtual const std::vector<Entry>& instances(const QString& mark) = 0;
    virtual qsizetype file_count() const = 0;
};

// The tube instances of the listed IFC files and folders by part mark. The
// folders are walked at construction; the files are read on the first
// lookup, once, under the model's lock. Shared by any number of threads.
class IfcCutModel : public CutSource {
public:
    explicit IfcCutModel(QStringList paths);

    const QStringList& paths() const { return paths_; }
    const QStringList& files() const { return files_; }
    qsizetype file_count() const override { return files_.size(); }
    // Path -> reason of every file that could not be read, in order.
    std::vector<std::pair<QString, QString>> errors() const;
    // The entries of a mark (trimmed, case kept): the index's own sequence,
    // or an empty one. The first call builds the index; a failed build
    // throws and is tried again by the next call.
    const std::vector<Entry>& instances(const QString& mark) override;
    // Number of builds run (a test hook).
    int build_count() const;

private:
    using Index = QHash<QString, std::vector<Entry>>;
    void build();
    void set_error(const QString& path, const QString& reason);

    QStringList paths_;
    QStringList files_;
    mutable std::mutex lock_;
    mutable std::mutex errors_lock_;
    std::vector<std::pair<QString, QString>> errors_;
    std::shared_ptr<const Index> index_;
    int builds_ = 0;
};

// ---------------------------------------------------------------------------
// NC frames and decisions

// Header angles in the key order ws, we, fs, fe.
using Angles = std::array<double, 4>;

// One proper axis-aligned placement of the NC frame: rows x, Y, Z in
// (p, q, a) components.
struct Frame {
    QString label;
    Eigen::Matrix3d F;
};
const std::array<Frame, 8>& FRAMES();
Angles nc_angles(const TubeInstance& inst, const Eigen::Matrix3d& F);

// An estimated angle and the interval the AK band allows.
struct Band {
    QString key;  // "ws", "we", "fs" or "fe"
    double lo = 0.0;
    double hi = 0.0;
};
using KeyValues = std::vector<std::pair<QString, double>>;
struct Supplement {
    std::optional<KeyValues> values;  // in the order of `est`
    QString note;
};
Supplement supplement_angles(CutSource& model, const QString& mark, double D, double t, double L,
                             const Angles& angles, const std::vector<Band>& est);

// Evidence of one entry: a tube's key, length and end tilts (degrees), or a
// refusal's repr alone.
struct Tilt {
    QString source;
    std::optional<double> length, tilt0, tilt1;
};
std::vector<Tilt> tilts(CutSource& model, const QString& mark);
std::optional<QString> conflict_note(CutSource& model, const QString& mark, double D, double t, double L,
                                     const Angles& angles, const Angles& angles_header);

}  // namespace ifc2nc1::cuts
