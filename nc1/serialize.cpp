#include "nc1/serialize.hpp"
#include "nc1/serialize_detail.hpp"

#include <cmath>

#include <QFileInfo>
#include <QRegularExpression>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/fallback.hpp"
#include "nc1/parser.hpp"
#include "profiles/prierez/prierez.hpp"

namespace nc1 {

using base::Json;

double _r(double x) {
    if (!std::isfinite(x)) throw base::ValueError(std::string("drawing value is not a finite number: ") + base::py::repr(x));
    return base::py::round(x, 2);
}

namespace {

Json point(double x, double y) { return Json::array({_r(x), _r(y)}); }
Json point(const Point2& p) { return point(p.x, p.y); }

Json polylines(const std::vector<Contour>& contours) {
    Json out = Json::array();
    for (const Contour& c : contours) out.push_back(_pts(c));
    return out;
}

Json view_object(const FaceView& v) {
    Json o = Json::object();
    if (!v.overlay_solid.empty() || !v.hidden.empty() || !v.outlines_visible) {
        o["ovl"] = polylines(v.overlay_solid);
        o["hid"] = polylines(v.hidden);
        o["outvis"] = v.outlines_visible;
    }
    o["face"] = v.face.toStdString();
    o["w"] = _r(v.width);
    o["ydir"] = static_cast<std::int64_t>(v.y_dir);
    o["out"] = polylines(v.outlines);
    o["cut"] = polylines(v.cutouts);
    Json holes = Json::array();
    for (const Hole& h : v.holes)
        holes.push_back(Json::array({_r(h.x), _r(h.y), _r(h.diameter), _r(h.slot_dx), _r(h.slot_dy), _r(h.slot_angle)}));
    o["holes"] = std::move(holes);
    Json aux = Json::array();
    for (const AuxLine& a : v.aux) {
        Json pieces = Json::array();
        if (a.style == QLatin1String("axis")) {
            if (v.outlines.empty())
                throw base::ValueError(QStringLiteral("axis line on view %1 without outlines").arg(v.face));
            double x0 = v.outlines.front().x_min(), x1 = v.outlines.front().x_max();
            for (const Contour& c : v.outlines) {
                x0 = std::min(x0, c.x_min());
                x1 = std::max(x1, c.x_max());
            }
            pieces.push_back(Json::array({_r(x0), _r(x1)}));
        } else {
            for (const auto& [s0, s1] : scanline_segments(v.outlines, a.y)) pieces.push_back(Json::array({_r(s0), _r(s1)}));
        }
        aux.push_back(Json::array({_r(a.y), a.style.toStdString(), std::move(pieces)}));
    }
    o["aux"] = std::move(aux);
    Json adims = Json::array();
    for (const DimAngle& d : v.angle_dims) {
        Json e = Json::array({_r(d.x), _r(d.y), _r(d.deg), static_cast<std::int64_t>(d.at_end ? 1 : 0)});
        if (d.edge) {
            e.push_back(_r(d.edge->x));
            e.push_back(_r(d.edge->y));
        } else {
            e.push_back(nullptr);
            e.push_back(nullptr);
        }
        adims.push_back(std::move(e));
    }
    o["adims"] = std::move(adims);
    return o;
}

Json section_object(const Section& s) {
    Json o = Json::object();
    if (s.kind == QLatin1String("ring")) {
        o["kind"] = "ring";
        o["d"] = _r(s.diameters.first);
        o["di"] = _r(s.diameters.second);
        return o;
    }
    o["kind"] = "poly";
    o["w"] = _r(s.width);
    o["h"] = _r(s.height);
    Json polys = Json::array();
    for (const Polyline& poly : s.polygons) {
        Json pts = Json::array();
        for (const Point2& p : poly) pts.push_back(point(p));
        polys.push_back(std::move(pts));
    }
    o["polys"] = std::move(polys);
    return o;
}

Json saw_object(const SawCutEnd& e) {
    Json o = Json::object();
    o["end"] = static_cast<std::int64_t>(e.at_end ? 1 : 0);
    o["tip"] = point(e.tip);
    Json variants = Json::array();
    for (const SawVariant& var : e.variants) {
        Json vo = Json::object();
        vo["o"] = point(var.origin);
        vo["e"] = point(var.ext);
        vo["c"] = point(var.close_to);
        vo["xx"] = _r(var.x_extreme);
        variants.push_back(std::move(vo));
    }
    o["variants"] = std::move(variants);
    return o;
}

QString trimmed_lower(const QString& s) { return base::py::lower(base::py::strip(s)); }

QString underscored(QString key) {
    key.replace(QLatin1Char('/'), QLatin1Char('_'));
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    return key;
}

template <class Map>
std::optional<QString> lookup(const Map& map, const QString& key) {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace

Json _pts(const Contour& c) {
    Json out = Json::array();
    for (const ContourPoint& p : c.points) out.push_back(point(p.x, p.y));
    return out;
}

std::optional<Json> serialize_drawing_model(const DrawingModel& model) {
    if (model.views.empty()) return std::nullopt;
    Json views = Json::array();
    for (const FaceView& v : model.views) views.push_back(view_object(v));
    Json saw = Json::array();
    for (const SawCutEnd& e : model.saw_ends) saw.push_back(saw_object(e));
    Json top = Json::object();
    top["v"] = static_cast<std::int64_t>(FORMAT_VERSION);
    top["code"] = model.type_code.toStdString();
    top["len"] = _r(model.length);
    top["views"] = std::move(views);
    top["section"] = model.section ? section_object(*model.section) : Json(nullptr);
    top["saw"] = std::move(saw);
    return top;
}

std::string drawing_json_text(const Json& drawing) {
    base::DumpOptions o;
    o.item_separator = ",";
    o.key_separator = ":";
    return base::dumps(drawing, o);
}

std::pair<double, double> _dims_for_profile(const QString& profile) {
    // The section as every program reads the designation; a name that only
    // begins like a section ("IPE2000", "HEA") names none.
    try {
        if (const std::optional<profiles::prierez::Rez> r = profiles::prierez::prierez(profile)) return {r->h, r->b};
    } catch (const std::exception&) {
    }
    return {0.0, 0.0};
}

std::optional<Json> drawing_dict_for_part(const std::optional<QString>& nc1_path, const QString& profile,
                                          double length, const std::vector<std::optional<double>>& angles) {
    std::optional<Part> part;
    if (nc1_path && !nc1_path->isEmpty() && QFileInfo::exists(*nc1_path)) {
        try {
            Part parsed = parse_file(*nc1_path);
            if (!parsed.contours.empty() || !parsed.holes.empty()) part = std::move(parsed);
        } catch (const std::exception&) {
            // An unreadable file is drawn as the substitute part.
        }
    }
    if (!part) {
        const auto [h, b] = _dims_for_profile(profile);
        part = part_from_dims(profile, length, h, b, angles);
    }
    return serialize_drawing_model(build_drawing_model(*part));
}

std::map<QString, QString> build_nc1_id_index(const QStringList& nc1_file_paths) {
    std::map<QString, QString> index;
    for (const QString& path : nc1_file_paths) {
        QString key;
        try {
            key = underscored(trimmed_lower(scan_header(path).piece));
        } catch (const std::exception&) {
            continue;
        }
        if (!key.isEmpty()) index.emplace(key, path);  // the first file of an id keeps it
    }
    return index;
}

QString _stem_key(const QString& path) {
    QString p = path;
    if (p.size() >= 2 && p[1] == QLatin1Char(':')) p = p.mid(2);  // a drive, as Windows splits it
    const qsizetype sep = std::max(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\')));
    QString name = p.mid(sep + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        bool only_dots_before = true;
        for (qsizetype i = 0; i < dot; ++i)
            if (name[i] != QLatin1Char('.')) only_dots_before = false;
        if (!only_dots_before) name.truncate(dot);
    }
    return trimmed_lower(name);
}

Nc1Resolver::Nc1Resolver(std::optional<QStringList> nc1_file_paths, IndexFn index_fn)
    : paths_(nc1_file_paths.value_or(QStringList())),
      paths_given_(nc1_file_paths.has_value() && !nc1_file_paths->isEmpty()),
      index_fn_(std::move(index_fn)) {
    static const QRegularExpression number_tail(QStringLiteral("_(\\d+)\\z"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& path : paths_) {
        if (!QFileInfo::exists(path)) continue;
        const QString stem = _stem_key(path);
        by_stem_.emplace(stem, path);
        QString slash = stem;
        slash.replace(number_tail, QStringLiteral("/\\1"));
        by_stem_.emplace(slash, path);
    }
}

std::optional<QString> Nc1Resolver::resolve(const QString& part_id) {
    const QString key = trimmed_lower(part_id);
    if (key.isEmpty()) return std::nullopt;
    const QString key2 = underscored(key);
    if (auto p = lookup(by_stem_, key)) return p;
    if (auto p = lookup(by_stem_, key2)) return p;
    if (!paths_given_) return std::nullopt;
    if (!by_content_) {
        try {
            by_content_ = index_fn_ ? index_fn_(paths_) : std::map<QString, QString>{};
        } catch (const std::exception&) {
            by_content_.emplace();
        }
    }
    if (auto p = lookup(*by_content_, key)) return p;
    return lookup(*by_content_, key2);
}

Json part_drawings_for_export(const std::vector<ExportEntry>& entries, const std::optional<QStringList>& nc1_file_paths) {
    Nc1Resolver resolve(nc1_file_paths);
    Json result = Json::object();
    for (const ExportEntry& e : entries) {
        const QString pid = base::py::strip(e.part_id);
        if (pid.isEmpty()) continue;
        const std::string key = pid.toStdString();
        if (result.contains(key)) continue;
        try {
            const std::optional<QString> path = resolve(pid);
            const double length = e.length.value_or(0.0);
            if (auto drawing = drawing_dict_for_part(path, e.profile, length, e.angles))
                result[key] = std::move(*drawing);
        } catch (const std::exception&) {
            // This part has no drawing; a later entry of the same id may.
        }
    }
    return result;
}

}  // namespace nc1
