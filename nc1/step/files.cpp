// Start-up of the converter (the kernel's messenger silenced, the STEP
// controller initialised), the worker's record as JSON, and output stems.

#include <mutex>

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPCAFControl_Controller.hxx>

#include <QCoreApplication>
#include <QFileInfo>

#include "base/child.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"

namespace nc1::step {

QString HERE() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(base::child::executable_path()).absolutePath();
}

void _quiet_occt() {
    try {
        const Handle(Message_Messenger)& m = Message::DefaultMessenger();
        if (m.IsNull()) return;
        // Printers() is a reference into the messenger: copy it first.
        const Message_SequenceOfPrinters printers = m->Printers();
        for (Message_SequenceOfPrinters::Iterator it(printers); it.More(); it.Next()) m->RemovePrinter(it.Value());
    } catch (...) {
        // The kernel's messages stay visible; nothing else depends on it.
    }
}

void init() {
    static std::once_flag once;
    std::call_once(once, [] {
        _quiet_occt();
        // The static parameters of the STEP writer exist only once its
        // controller is initialised; setting them before has no effect.
        STEPCAFControl_Controller::Init();
    });
}

// ---------------------------------------------------------------------------
// Worker records

base::Json to_json(const Result& r) {
    base::Json j = base::Json::object();
    j["file"] = r.file.toStdString();
    j["name"] = r.name.toStdString();
    j["type"] = r.type.toStdString();
    j["profile"] = r.profile.toStdString();
    j["ok"] = r.ok;
    j["complete"] = r.complete;
    j["solids"] = r.solids;
    j["valid"] = r.valid;
    j["volume_mm3"] = r.volume_mm3;
    j["mass_kg"] = r.mass_kg;
    j["header_mass_kg"] = base::json_or_null(r.header_mass_kg);
    j["deviation_pct"] = base::json_or_null(r.deviation_pct);
    j["wall_fidelity_dev_pct"] = base::json_or_null(r.wall_fidelity_dev_pct);
    j["step_volume_dev_pct"] = base::json_or_null(r.step_volume_dev_pct);
    j["time_s"] = r.time_s;
    j["step"] = r.step.toStdString();
    j["png"] = r.png.toStdString();
    base::Json w = base::Json::array();
    for (const QString& s : r.warnings) w.push_back(s.toStdString());
    j["warnings"] = std::move(w);
    j["error"] = r.error.toStdString();
    if (r.openings) {
        const auto loops = [](const std::vector<nc1::solid::Opening>& list) {
            base::Json a = base::Json::array();
            for (const nc1::solid::Opening& o : list) {
                base::Json e =
                    base::Json::array({o.face.toStdString(), o.box.x0, o.box.x1, o.box.y0, o.box.y1, o.through});
                if (!o.points.empty()) {
                    base::Json pts = base::Json::array();
                    for (const nc1::interpreter::XY& p : o.points) {
                        pts.push_back(p.x);
                        pts.push_back(p.y);
                    }
                    e.push_back(std::move(pts));
                }
                a.push_back(std::move(e));
            }
            return a;
        };
        base::Json o = base::Json::object();
        base::Json walls = base::Json::array();
        for (const QString& w : r.openings->walls) walls.push_back(w.toStdString());
        o["walls"] = std::move(walls);
        o["openings"] = loops(r.openings->openings);
        o["outlines"] = loops(r.openings->outlines);
        o["blocked"] = r.openings->blocked;
        j["openings"] = std::move(o);
    }
    return j;
}

namespace {

[[noreturn]] void bad_record(const char* field) {
    throw base::ValueError(QStringLiteral("worker result: field '%1' missing or of the wrong type").arg(field));
}

QString text_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_string()) bad_record(k);
    return QString::fromStdString(it->get<std::string>());
}
bool bool_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_boolean()) bad_record(k);
    return it->get<bool>();
}
double num_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_number()) bad_record(k);
    return it->get<double>();
}
std::optional<double> opt_num_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end()) bad_record(k);
    if (it->is_null()) return std::nullopt;
    if (!it->is_number()) bad_record(k);
    return it->get<double>();
}

}  // namespace

Result result_from_json(const base::Json& j) {
    if (!j.is_object()) throw base::ValueError(std::string("worker result: not a JSON object"));
    Result r;
    r.file = text_of(j, "file");
    r.name = text_of(j, "name");
    r.type = text_of(j, "type");
    r.profile = text_of(j, "profile");
    r.ok = bool_of(j, "ok");
    r.complete = bool_of(j, "complete");
    {
        auto it = j.find("solids");
        if (it == j.end() || !it->is_number_integer()) bad_record("solids");
        r.solids = it->get<int>();
    }
    r.valid = bool_of(j, "valid");
    r.volume_mm3 = num_of(j, "volume_mm3");
    r.mass_kg = num_of(j, "mass_kg");
    r.header_mass_kg = opt_num_of(j, "header_mass_kg");
    r.deviation_pct = opt_num_of(j, "deviation_pct");
    r.wall_fidelity_dev_pct = opt_num_of(j, "wall_fidelity_dev_pct");
    r.step_volume_dev_pct = opt_num_of(j, "step_volume_dev_pct");
    r.time_s = num_of(j, "time_s");
    r.step = text_of(j, "step");
    r.png = text_of(j, "png");
    {
        auto it = j.find("warnings");
        if (it == j.end() || !it->is_array()) bad_record("warnings");
        for (const auto& w : *it) {
            if (!w.is_string()) bad_record("warnings");
            r.warnings << QString::fromStdString(w.get<std::string>());
        }
    }
    r.error = text_of(j, "error");
    if (auto it = j.find("openings"); it != j.end()) {
        if (!it->is_object()) bad_record("openings");
        const auto loops = [](const base::Json& a, std::vector<nc1::solid::Opening>& out) {
            if (!a.is_array()) bad_record("openings");
            for (const auto& e : a) {
                if (!e.is_array() || e.size() < 6 || e.size() > 7 || !e[0].is_string() || !e[5].is_boolean())
                    bad_record("openings");
                for (size_t k = 1; k < 5; ++k)
                    if (!e[k].is_number()) bad_record("openings");
                nc1::solid::Opening o{QString::fromStdString(e[0].get<std::string>()),
                                      {e[1].get<double>(), e[2].get<double>(), e[3].get<double>(), e[4].get<double>()},
                                      e[5].get<bool>()};
                if (e.size() == 7) {
                    const base::Json& pts = e[6];
                    if (!pts.is_array() || pts.size() % 2 != 0) bad_record("openings");
                    for (size_t k = 0; k < pts.size(); k += 2) {
                        if (!pts[k].is_number() || !pts[k + 1].is_number()) bad_record("openings");
                        o.points.push_back({pts[k].get<double>(), pts[k + 1].get<double>()});
                    }
                }
                out.push_back(std::move(o));
            }
        };
        const auto field = [&it](const char* k) -> const base::Json& {
            const auto f = it->find(k);
            if (f == it->end()) bad_record("openings");
            return *f;
        };
        nc1::solid::Openings o;
        const base::Json& walls = field("walls");
        if (!walls.is_array()) bad_record("openings");
        for (const auto& w : walls) {
            if (!w.is_string()) bad_record("openings");
            o.walls << QString::fromStdString(w.get<std::string>());
        }
        loops(field("openings"), o.openings);
        loops(field("outlines"), o.outlines);
        const base::Json& blocked = field("blocked");
        if (!blocked.is_array()) bad_record("openings");
        for (const auto& b : blocked) {
            if (!b.is_number_unsigned()) bad_record("openings");
            o.blocked.push_back(b.get<size_t>());
        }
        r.openings = std::move(o);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Names

QString base_stem(const QString& path) { return file_stem(QFileInfo(path).fileName()); }

}  // namespace nc1::step
