#pragma once
// The drawing JSON for the tablet client (format version 1), and the part
// drawings of a parts-list export: each distinct part id gets one drawing,
// from its NC1 file when one is found among the given files, else from a
// substitute part built from its profile, length and end angles.
//
// Every number is Python's round(x, 2) of the binary value; keys are short
// and in a fixed order. The client only draws: all geometry is computed here.

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "nc1/geometry.hpp"

namespace nc1 {

inline constexpr int FORMAT_VERSION = 1;

// The drawing object of a model; none when the model has no view. Throws
// base::ValueError for a non-finite number and for an "axis" line on a view
// without outlines (there is no extent to take).
std::optional<base::Json> serialize_drawing_model(const DrawingModel& model);

// The drawing as compact JSON text (no spaces), as the tablet receives it.
std::string drawing_json_text(const base::Json& drawing);

// The drawing of one part: from the NC1 file at `nc1_path` when it exists,
// can be read and holds contours or holes, else from part_from_dims of the
// profile's dimensions, `length` and `angles`. None when the model has no
// view. Errors of the substitute, the model or the writer reach the caller.
std::optional<base::Json> drawing_dict_for_part(const std::optional<QString>& nc1_path, const QString& profile,
                                                double length,
                                                const std::vector<std::optional<double>>& angles = {});

// The content index of NC1 files: each readable file keyed by the piece id
// of its header, trimmed, lower-cased, with "/" and " " turned into "_";
// the first file of an id wins. Unreadable files are left out.
std::map<QString, QString> build_nc1_id_index(const QStringList& nc1_file_paths);

// Finds the NC1 file of a part id among a fixed list of files: by file name
// (stem and its slash form "12_3" -> "12/3"), then by the part id inside the
// files, through a content index built once, at the first miss, and only
// when paths were given.
class Nc1Resolver {
public:
    using IndexFn = std::function<std::map<QString, QString>(const QStringList&)>;

    explicit Nc1Resolver(std::optional<QStringList> nc1_file_paths, IndexFn index_fn = build_nc1_id_index);

    std::optional<QString> resolve(const QString& part_id);
    std::optional<QString> operator()(const QString& part_id) { return resolve(part_id); }

private:
    QStringList paths_;
    bool paths_given_ = false;
    std::map<QString, QString> by_stem_;
    IndexFn index_fn_;
    std::optional<std::map<QString, QString>> by_content_;
};

// One row of a parts list for the export.
struct ExportEntry {
    QString part_id{};
    QString profile{};
    std::optional<double> length{};
    // Web start, web end, flange start, flange end; empty when not known.
    std::vector<std::optional<double>> angles{};
};

// Part id (trimmed) -> drawing, in the order in which each id first got a
// drawing. Parts whose drawing fails or has no view are left out; a later
// entry of the same id is then tried again.
base::Json part_drawings_for_export(const std::vector<ExportEntry>& entries,
                                    const std::optional<QStringList>& nc1_file_paths);

}  // namespace nc1
