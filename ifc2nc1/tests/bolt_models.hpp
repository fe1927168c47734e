#pragma once
// Generated IFC models of bolted parts for the generated test and its
// benchmark: plates and IPE 200 beams, one or two instances of each mark
// (the second turned a quarter about the vertical), each holed by
// fasteners of M12 to M24 through a plate, a flange or the web, round or
// slotted along the fastener's x or y axis, the fastener turned about its
// shank; with each model the holes every mark's NC1 must hold, by hand:
// the hole's diameter (size + 2 mm, no hole stated), its middle in the
// part's frame, its slot's length and direction. And twins of a model with
// one figure changed on one instance of a mark (its hole one drill step
// off, its slot one step of 0.01 mm longer, a slot both ways), each of
// which must end in a record naming it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <Eigen/Core>
#include <Eigen/Geometry>
#include <QDir>
#include <QString>
#include <QStringList>

#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "nc1/parser.hpp"

namespace boltmodels {

using Eigen::Vector3d;
using modeltest::Model;

// One hole a mark's NC1 must hold, in the frame the generator lays the
// part in: x along it from its start, y across its face (a plate's from
// its edge at −W/2; an I's web from its lower flange, a flange's from
// b/2 across it), the slot's direction as its angle to x (degrees).
struct Hole {
    char face = 'v';
    double x = 0, y = 0, d = 0;
    double slot = 0, angle = 0;
};

struct Bolt {
    double size = 20;
    // Where it passes, in the part's own frame (a plate: x along L, y along
    // W about its centre; a beam: z along it, x across, y up).
    Vector3d at = Vector3d::Zero();
    Vector3d shank = {0, 0, 1};     // the shank's direction in the part's frame
    Vector3d x_axis = {1, 0, 0};    // the fastener's x axis in the part's frame
    double slot_x = 0, slot_y = 0;  // the model's "Slotted hole x" and "y"
    double hole = 0;                // the model's "Bolt hole diameter" (0: none stated)
};

struct Mark {
    std::string name;
    bool beam = false;  // an IPE 200, else a plate
    double L = 0, W = 0, t = 0;
    int instances = 1;
    std::vector<Bolt> bolts;  // of every instance
    std::vector<Hole> holes;  // what its NC1 must hold
};

struct Generated {
    std::vector<Mark> marks;
    std::string text;
};

// The hole a bolt makes in its part, in the generator's frame.
inline Hole hole_of(const Mark& m, const Bolt& b) {
    Hole h;
    h.d = b.hole > 0 ? b.hole : b.size + 2;
    h.slot = std::max(b.slot_x, b.slot_y);
    // The slot's direction in the part's frame: the fastener's x axis, or
    // its y axis (shank × x).
    const Vector3d dir = b.slot_y > 0 ? Vector3d(b.shank.cross(b.x_axis)) : b.x_axis;
    if (!m.beam) {
        h.face = 'v';
        h.x = m.L / 2 + b.at.x();
        h.y = m.W / 2 + b.at.y();
        h.angle = std::atan2(dir.y(), dir.x()) * 180 / std::numbers::pi;
        return h;
    }
    h.x = b.at.z();
    if (std::abs(b.shank.y()) > 0.5) {
        // A flange: across it from its middle (x across the beam).
        h.face = b.at.y() > 0 ? 'o' : 'u';
        h.y = 50 - b.at.x();
        h.angle = std::atan2(-dir.x(), dir.z()) * 180 / std::numbers::pi;
    } else {
        h.face = 'v';
        h.y = 100 + b.at.y();
        h.angle = std::atan2(dir.y(), dir.z()) * 180 / std::numbers::pi;
    }
    return h;
}

inline double uniform(std::mt19937_64& g, double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(g);
}
inline int pick(std::mt19937_64& g, int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(g)); }
// A figure of the model to 0.5 mm (the models state their figures so).
inline double half_mm(double v) { return std::round(v * 2) / 2; }

// A plate's or a beam's bolts, none closer to another or to an edge than a
// hole of its size and slot needs.
inline std::vector<Bolt> bolts_for(std::mt19937_64& g, const Mark& m) {
    static const double sizes[] = {12, 16, 20, 24};
    std::vector<Bolt> out;
    const int want = 1 + pick(g, 3);
    for (int tries = 0; static_cast<int>(out.size()) < want && tries < 200; ++tries) {
        Bolt b;
        const double turn = pick(g, 2) ? 0.0 : (pick(g, 2) ? 30.0 : 45.0) * std::numbers::pi / 180;
        const int slot = pick(g, 3);  // none, x, y
        if (!m.beam) {
            b.size = sizes[pick(g, 4)];
            b.shank = {0, 0, 1};
            b.x_axis = {std::cos(turn), std::sin(turn), 0};
            const double s = slot ? half_mm(uniform(g, 5, 40)) : 0.0;
            (slot == 1 ? b.slot_x : b.slot_y) = slot ? s : 0.0;
            const double reach = (b.size + 2) / 2 + s / 2 + 10;
            b.at = {half_mm(uniform(g, -m.L / 2 + reach + s / 2, m.L / 2 - reach - s / 2)),
                    half_mm(uniform(g, -m.W / 2 + reach + s / 2, m.W / 2 - reach - s / 2)), -25};
        } else if (pick(g, 2)) {
            // A flange, up or down, along the beam or (a short slot) across.
            b.size = pick(g, 2) ? 12 : 16;
            const double side = pick(g, 2) ? 1.0 : -1.0;
            const double across = pick(g, 2) ? 30.0 : -30.0;
            b.shank = {0, side, 0};
            b.x_axis = {0, 0, 1};
            if (slot == 1) b.slot_x = half_mm(uniform(g, 5, 40));
            if (slot == 2) b.slot_y = half_mm(uniform(g, 2, 5));
            b.at = {across, side * 70, half_mm(uniform(g, 100, m.L - 100))};
        } else {
            // The web, its slot along the beam or up it.
            b.size = sizes[pick(g, 3)];
            b.shank = {1, 0, 0};
            b.x_axis = {0, 0, 1};
            if (slot == 1) b.slot_x = half_mm(uniform(g, 5, 40));
            if (slot == 2) b.slot_y = half_mm(uniform(g, 5, 20));
            const double clear = 79 - (b.size + 2) / 2 - b.slot_y / 2 - 2;
            b.at = {-30, half_mm(uniform(g, -clear, clear)), half_mm(uniform(g, 100, m.L - 100))};
        }
        // Clear of the others: their holes and slots apart.
        const Hole mine = hole_of(m, b);
        bool clear = true;
        for (const Bolt& o : out) {
            const Hole other = hole_of(m, o);
            if (other.face == mine.face &&
                std::hypot(other.x - mine.x, other.y - mine.y) < (other.d + mine.d) / 2 + other.slot + mine.slot + 10)
                clear = false;
        }
        if (clear) out.push_back(b);
    }
    return out;
}

// A fastener from `from` along `shank` (its length 80, past the part), its x
// axis `x`, its set stating its size, hole and slots.
inline int bolt_element(Model& m, const std::string& guid, const Bolt& b, const Vector3d& from, const Vector3d& shank,
                        const Vector3d& x) {
    const int body = m.body({m.extrusion(m.circle(b.size / 2), 80, {0, 0, 1}, m.axes({0, 0, 0}))});
    const int el = m.element("IFCMECHANICALFASTENER", guid, "'BOLT'", body, "$", m.local(from, shank, x),
                             "," + Model::num(b.size) + ",80.");
    modeltest::Props props = {{"Bolt size", "IFCREAL(" + Model::num(b.size) + ")"}};
    if (b.slot_x > 0) props.push_back({"Slotted hole x", "IFCREAL(" + Model::num(b.slot_x) + ")"});
    if (b.slot_y > 0) props.push_back({"Slotted hole y", "IFCREAL(" + Model::num(b.slot_y) + ")"});
    if (b.hole > 0) props.push_back({"Bolt hole diameter", "IFCREAL(" + Model::num(b.hole) + ")"});
    m.pset({el}, "Tekla Bolt", props);
    return el;
}

// One figure of one instance's bolt changed: a twin of a model.
struct Change {
    enum class Kind { None, HoleOneDrillStep, SlotOneStep, SlotBothWays };
    Kind kind = Kind::None;
    size_t mark = 0;
    int instance = 0;
    size_t bolt = 0;
    // The bolt as changed.
    Bolt applied(const Bolt& b) const {
        Bolt c = b;
        if (kind == Kind::HoleOneDrillStep) c.hole = c.size + 2 + 0.5;
        if (kind == Kind::SlotOneStep) (c.slot_y > 0 ? c.slot_y : c.slot_x) += 0.01;
        if (kind == Kind::SlotBothWays) c.slot_x = c.slot_y = 10;
        return c;
    }
};

// The model text of the marks (with one figure changed where asked).
inline std::string text_of(const std::vector<Mark>& marks, const Change& change = {}) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    const int ipe = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,12.)");
    std::vector<int> els;
    double y0 = 0;
    for (const Mark& k : marks) {
        for (int i = 0; i < k.instances; ++i) {
            // The second instance turned a quarter about the vertical.
            const Vector3d at(0, y0, 0);
            const Vector3d ax = i ? Vector3d(0, 1, 0) : Vector3d(1, 0, 0);
            const Vector3d ay = Vector3d(0, 0, 1).cross(ax);
            const auto world = [&](const Vector3d& p) {
                return Vector3d(at + p.x() * ax + p.y() * ay + p.z() * Vector3d(0, 0, 1));
            };
            const auto turn = [&](const Vector3d& d) {
                return Vector3d(d.x() * ax + d.y() * ay + d.z() * Vector3d(0, 0, 1));
            };
            const std::string guid = k.name + "-" + std::to_string(i);
            const size_t mark = static_cast<size_t>(&k - marks.data());
            const auto changed = [&](size_t n) {
                const bool here = change.kind != Change::Kind::None && change.mark == mark && change.instance == i &&
                                  change.bolt == n;
                return here ? change.applied(k.bolts[n]) : k.bolts[n];
            };
            if (k.beam) {
                // The beam along its extrusion (z), its placement turning z
                // into the plan's x and its x into the plan's y: its
                // frame's (x, y, z) is the plan's (y, up, x).
                const auto beam_world = [&](const Vector3d& p) { return world(Vector3d(p.z(), p.x(), p.y())); };
                const auto beam_turn = [&](const Vector3d& d) { return turn(Vector3d(d.z(), d.x(), d.y())); };
                els.push_back(m.element("IFCBEAM", guid, "'BEAM'", m.body({m.extrusion(ipe, k.L)}), "'" + k.name + "'",
                                        m.local(at, turn({1, 0, 0}), turn({0, 1, 0}))));
                for (size_t n = 0; n < k.bolts.size(); ++n) {
                    const Bolt b = changed(n);
                    const Vector3d from = b.at - 40 * b.shank;
                    bolt_element(m, guid + "-b" + std::to_string(n), b, beam_world(from), beam_turn(b.shank),
                                 beam_turn(b.x_axis));
                }
            } else {
                els.push_back(m.element("IFCPLATE", guid, "'PLATE'", m.body({m.extrusion(m.rect(k.L, k.W), k.t)}),
                                        "'" + k.name + "'", m.local(at, {0, 0, 1}, ax)));
                for (size_t n = 0; n < k.bolts.size(); ++n) {
                    const Bolt b = changed(n);
                    bolt_element(m, guid + "-b" + std::to_string(n), b, world(b.at), turn(b.shank), turn(b.x_axis));
                }
            }
            // Apart, a turned beam's length too: no fastener of one passes another.
            y0 += k.beam ? (i ? k.L + 1000 : 1000) : 1000 + k.L;
        }
    }
    m.material(els, steel);
    return m.text();
}

// A sound model of 2 to 4 marks.
inline Generated generate(std::uint64_t seed) {
    std::mt19937_64 g(seed);
    Generated out;
    const int n = 2 + pick(g, 3);
    for (int k = 0; k < n; ++k) {
        Mark m;
        m.name = "M" + std::to_string(k + 1);
        m.beam = pick(g, 3) == 0;
        if (m.beam) {
            m.L = half_mm(uniform(g, 1500, 4000));
            m.W = 100;
            m.t = 8.5;
        } else {
            m.W = half_mm(uniform(g, 150, 300));
            m.L = half_mm(uniform(g, m.W + 50, 700));
            m.t = static_cast<double>(8 + 2 * pick(g, 7));
        }
        m.instances = 1 + pick(g, 2);
        m.bolts = bolts_for(g, m);
        for (const Bolt& b : m.bolts) m.holes.push_back(hole_of(m, b));
        out.marks.push_back(std::move(m));
    }
    out.text = text_of(out.marks);
    return out;
}

// The holes of an NC1 file as the one NC1 reading reads them: face, middle,
// diameter, slot length and direction.
inline std::vector<Hole> holes_of(const QString& nc1_path) {
    std::vector<Hole> out;
    for (const nc1::Hole& r : nc1::parse_file(nc1_path).holes) {
        Hole h;
        h.face = r.face.isEmpty() ? '?' : r.face.at(0).toLatin1();
        h.d = r.diameter;
        const double a = r.slot_angle * std::numbers::pi / 180;
        const double dx = r.slot_dx * std::cos(a) - r.slot_dy * std::sin(a);
        const double dy = r.slot_dx * std::sin(a) + r.slot_dy * std::cos(a);
        h.x = r.x + (r.slot ? dx / 2 : 0);
        h.y = r.y + (r.slot ? dy / 2 : 0);
        h.slot = r.slot ? std::hypot(dx, dy) : 0;
        h.angle = r.slot ? std::atan2(dy, dx) * 180 / std::numbers::pi : 0;
        out.push_back(h);
    }
    return out;
}

inline std::string text_of(const std::vector<Hole>& hs) {
    std::string s;
    for (const Hole& h : hs)
        s += std::string(" [") + h.face + " " + std::to_string(h.x) + " " + std::to_string(h.y) + " Ø" +
             std::to_string(h.d) +
             (h.slot > 0 ? " slot " + std::to_string(h.slot) + " at " + std::to_string(h.angle) : "") + "]";
    return s;
}

// Whether a mark's NC1 holds its holes, each once, in one of the frames
// its part may be written in: a plate from either end and turned over, an
// I from either end and turned over (its flanges exchanged); within the
// NC1's 0.01 mm and the direction of a slot to 0.01°.
inline bool holds(const Mark& m, const std::vector<Hole>& got) {
    if (got.size() != m.holes.size()) return false;
    for (const bool flip_x : {false, true})
        for (const bool turn : {false, true}) {
            std::vector<bool> used(got.size(), false);
            bool all = true;
            for (const Hole& w : m.holes) {
                Hole e = w;
                if (flip_x) {
                    e.x = m.L - e.x;
                    e.angle = 180 - e.angle;
                    if (m.beam && e.face != 'v') e.y = m.W - e.y, e.angle = -e.angle;
                }
                if (turn) {
                    if (m.beam) {
                        if (e.face == 'o') e.face = 'u';
                        else if (e.face == 'u')
                            e.face = 'o';
                        e.y = (e.face == 'v' ? 200 : m.W) - e.y;
                    } else {
                        e.y = m.W - e.y;
                    }
                    e.angle = -e.angle;
                }
                bool found = false;
                for (size_t k = 0; k < got.size() && !found; ++k) {
                    const Hole& h = got[k];
                    if (used[k] || h.face != e.face || std::abs(h.d - e.d) > 0.005 || std::abs(h.x - e.x) > 0.01 ||
                        std::abs(h.y - e.y) > 0.01 || std::abs(h.slot - e.slot) > 0.01)
                        continue;
                    if (e.slot > 0) {
                        const double diff = std::fmod(std::abs(h.angle - e.angle), 180.0);
                        if (std::min(diff, 180 - diff) > 0.01) continue;
                    }
                    used[k] = found = true;
                }
                all = all && found;
            }
            if (all) return true;
        }
    return false;
}

// What went wrong with a sound model's run (its exit status, its report),
// empty for none: it exits 0 with one OK row per mark of its quantity,
// each NC1 holding the mark's holes.
inline std::string sound_failures(const Generated& g, int rc, const ifc2nc1::testy::Csv& csv) {
    std::string out;
    if (rc != 0) out += "exit " + std::to_string(rc) + "; ";
    if (csv.rows.size() != g.marks.size())
        out += std::to_string(csv.rows.size()) + " rows for " + std::to_string(g.marks.size()) + " marks; ";
    for (const Mark& m : g.marks) {
        const QString name = QString::fromStdString(m.name);
        if (csv.at(name, "status") != "OK") out += m.name + " " + csv.at(name, "status").toStdString() + "; ";
        if (csv.at(name, "qty") != QString::number(m.instances)) out += m.name + " quantity; ";
        const QString nc1 = csv.at(name, "nc1");
        if (nc1.isEmpty() || nc1.startsWith("<")) continue;
        const std::vector<Hole> got = holes_of(nc1);
        if (!holds(m, got)) out += m.name + " holds" + text_of(got) + " for" + text_of(m.holes) + "; ";
    }
    return out;
}

// The twin of a model the generator makes for `seed`: one figure of one
// instance's bolt changed, every kind over the seeds (a hole one drill step
// off, a slot one step of 0.01 mm longer where the bolt is slotted, a slot
// both ways), on a mark of two instances where there is one.
inline Change twin_of(const Generated& g, std::uint64_t seed) {
    std::mt19937_64 r(seed * 7919);
    Change c;
    for (size_t k = 0; k < g.marks.size(); ++k)
        if (g.marks[k].instances == 2 && !g.marks[k].bolts.empty()) c.mark = k;
    const Mark& m = g.marks[c.mark];
    if (m.bolts.empty()) return c;
    c.instance = m.instances - 1;
    c.bolt = static_cast<size_t>(pick(r, static_cast<int>(m.bolts.size())));
    const bool slotted = m.bolts[c.bolt].slot_x > 0 || m.bolts[c.bolt].slot_y > 0;
    const int kind = static_cast<int>(seed % 3);
    c.kind = kind == 0 || (kind == 1 && !slotted) ? Change::Kind::HoleOneDrillStep
             : kind == 1                          ? Change::Kind::SlotOneStep
                                                  : Change::Kind::SlotBothWays;
    return c;
}

// What went wrong with a twin's run, empty for none: a slot both ways is an
// ERROR naming it (the row of the changed instance, exit 1); on a mark of
// two instances a changed hole or slot is a part of its own, both rows
// written as their instances are and the variant's naming the other
// geometry; on a mark of one, the part written as changed.
inline std::string twin_failures(const Generated& g, const Change& c, int rc, const ifc2nc1::testy::Csv& csv) {
    if (c.kind == Change::Kind::None) return {};
    std::string out;
    const Mark& m = g.marks[c.mark];
    const QString name = QString::fromStdString(m.name);
    if (c.kind == Change::Kind::SlotBothWays) {
        const QString row = m.instances == 2 ? name + "_v2" : name;
        if (rc != 1) out += "exit " + std::to_string(rc) + "; ";
        if (csv.at(row, "status") != "ERROR" || !csv.at(row, "error").contains("slotted both ways"))
            out += row.toStdString() + " not an ERROR naming the slot both ways; ";
        return out;
    }
    Mark changed = m;
    changed.holes[c.bolt] = hole_of(m, c.applied(m.bolts[c.bolt]));
    if (m.instances == 1) {
        if (!holds(changed, holes_of(csv.at(name, "nc1")))) out += m.name + " not written as changed; ";
        return out;
    }
    if (csv.at(name, "qty") != "1" || csv.at(name + "_v2", "qty") != "1") out += "not two parts of one each; ";
    if (!csv.at(name + "_v2", "warnings").contains("WARN: mark " + name + " occurs with another geometry"))
        out += "the variant does not name the other geometry; ";
    if (!holds(m, holes_of(csv.at(name, "nc1")))) out += m.name + " not written as its first instance; ";
    if (!holds(changed, holes_of(csv.at(name + "_v2", "nc1")))) out += m.name + "_v2 not written as changed; ";
    return out;
}

}  // namespace boltmodels
