// Shard runs in this process, and report rows as JSON for the way between a
// worker process and its supervisor.

#include <cmath>
#include <limits>

#include "base/run.hpp"
#include "ifc2nc1/driver/driver.hpp"

namespace ifc2nc1::driver {

ShardResult run_shard(const QString& path, const QString& outdir, int shard, int nshards, const Opts& opts,
                      const ShardSteps& steps) {
    ShardResult out;
    iter_shard(
        path, outdir, shard, nshards, opts, 0,
        [&](const ShardEvent& e) {
            if (e.kind == ShardEvent::Kind::Plan) out.info = e.info;
            if (e.kind == ShardEvent::Kind::Rows)
                for (const Row& r : e.rows) out.rows.push_back(r);
            // A stop asked of the run ends it before the next mark.
            return !base::stop_requested();
        },
        steps);
    return out;
}

namespace {

// Non-finite numbers stay numbers in the object; the text form between
// processes (base::dumps with allow_nan, base::parse_json_allow_nan) writes
// and reads them as the tokens NaN, Infinity and -Infinity.
base::Json rows_num(double v) { return v; }

double num_back(const base::Json& j) {
    if (j.is_number()) return j.get<double>();
    throw base::ValueError(QStringLiteral("not a number in a row: %1").arg(QString::fromStdString(j.dump())));
}

base::Json text(const QString& s) { return s.toStdString(); }

}  // namespace

base::Json row_to_json(const Row& r) {
    base::Json j = base::Json::object();
    j["file"] = text(r.file);
    j["mark"] = text(r.mark);
    j["name"] = text(r.name);
    j["qty"] = r.qty;
    j["cls"] = text(r.cls);
    j["ifc_profile"] = text(r.ifc_profile);
    j["material"] = text(r.material);
    j["geom"] = text(r.geom);
    j["type"] = text(r.type);
    j["profile"] = text(r.profile);
    j["length"] = rows_num(r.length);
    j["h"] = rows_num(r.h);
    j["b"] = rows_num(r.b);
    j["tw"] = rows_num(r.tw);
    j["tf"] = rows_num(r.tf);
    j["n_ak"] = r.n_ak;
    j["n_ik"] = r.n_ik;
    j["n_bo"] = r.n_bo;
    j["n_bolt_holes"] = r.n_bolt_holes;
    j["status"] = text(r.status);
    j["check"] = text(r.check);
    j["v_ifc"] = rows_num(r.v_ifc);
    j["v_nc1"] = rows_num(r.v_nc1);
    j["dev_pct"] = r.dev_pct ? rows_num(*r.dev_pct) : base::Json(nullptr);
    j["reg_err"] = r.reg_err ? rows_num(*r.reg_err) : base::Json(nullptr);
    j["frame"] = text(r.frame);
    j["time_s"] = rows_num(r.time_s);
    j["nc1"] = text(r.nc1);
    base::Json w = base::Json::array();
    for (const QString& s : r.warnings) w.push_back(text(s));
    j["warnings"] = w;
    j["error"] = text(r.error);
    j["placements"] = r.placements;
    j["brep"] = text(r.brep);
    j["step_brep"] = text(r.step_brep);
    j["ref_brep"] = text(r.ref_brep);
    j["limit"] = text(r.limit);
    j["fasteners"] = r.fasteners;
    return j;
}

Row row_from_json(const base::Json& j) {
    Row r;
    auto s = [&](const char* k, QString& into) {
        if (const auto it = j.find(k); it != j.end() && it->is_string())
            into = QString::fromStdString(it->get<std::string>());
    };
    auto i = [&](const char* k, int& into) {
        if (const auto it = j.find(k); it != j.end() && it->is_number_integer()) into = it->get<int>();
    };
    auto d = [&](const char* k, double& into) {
        if (const auto it = j.find(k); it != j.end() && !it->is_null()) into = num_back(*it);
    };
    auto o = [&](const char* k, std::optional<double>& into) {
        if (const auto it = j.find(k); it != j.end() && !it->is_null()) into = num_back(*it);
    };
    s("file", r.file);
    s("mark", r.mark);
    s("name", r.name);
    i("qty", r.qty);
    s("cls", r.cls);
    s("ifc_profile", r.ifc_profile);
    s("material", r.material);
    s("geom", r.geom);
    s("type", r.type);
    s("profile", r.profile);
    d("length", r.length);
    d("h", r.h);
    d("b", r.b);
    d("tw", r.tw);
    d("tf", r.tf);
    i("n_ak", r.n_ak);
    i("n_ik", r.n_ik);
    i("n_bo", r.n_bo);
    i("n_bolt_holes", r.n_bolt_holes);
    s("status", r.status);
    s("check", r.check);
    d("v_ifc", r.v_ifc);
    d("v_nc1", r.v_nc1);
    o("dev_pct", r.dev_pct);
    o("reg_err", r.reg_err);
    s("frame", r.frame);
    d("time_s", r.time_s);
    s("nc1", r.nc1);
    if (const auto it = j.find("warnings"); it != j.end() && it->is_array())
        for (const auto& w : *it) r.warnings << QString::fromStdString(w.get<std::string>());
    s("error", r.error);
    if (const auto it = j.find("placements"); it != j.end() && it->is_array())
        for (const auto& p : *it) r.placements.push_back(p);
    s("brep", r.brep);
    s("step_brep", r.step_brep);
    s("ref_brep", r.ref_brep);
    s("limit", r.limit);
    if (const auto it = j.find("fasteners"); it != j.end() && it->is_array())
        for (const auto& f : *it)
            if (f.is_number_integer()) r.fasteners.push_back(f.get<int>());
    return r;
}

}  // namespace ifc2nc1::driver
