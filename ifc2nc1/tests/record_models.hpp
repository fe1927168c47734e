#pragma once
// Small IFC models whose parts the record tests know to the hole: a plate
// with round openings, each opening's centre written as the 2D location of
// its profile (where a decimal comma or a lost coordinate would move it),
// and the line-by-line changes the tests damage models with.

#include <algorithm>
#include <functional>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "ifc2nc1/tests/model_text.hpp"

namespace recordmodels {

using modeltest::Model;

struct Hole {
    double x = 0, y = 0, d = 0;
    double lift = 0;  // the opening placed this far along z off the plate (0: through it)
};

// What one plate of the model is: its mark, size and holes (in the plate's
// profile frame, centred on the plate), and the instance numbers of what
// its openings are made of.
struct Plate {
    std::string mark;
    double L = 0, W = 0, t = 0;
    std::vector<Hole> holes;
    int element = 0;
    std::vector<int> openings;   // IfcOpeningElement
    std::vector<int> relations;  // IfcRelVoidsElement
    std::vector<int> centres;    // the IfcCartesianPoint of each hole's centre
    std::vector<int> places;     // the IfcAxis2Placement2D that names it
};

// A plate L x W x t at `at` (its profile centred on it, thickness along z)
// with round openings of diameter d through it; `centre` writes each
// opening's 2D centre (the Coordinates of its point), so that a test can
// damage it. The mark is in a Tekla property set, the material S355J2.
inline Plate holed_plate(Model& m, const std::string& mark, double L, double W, double t,
                         const std::vector<Hole>& holes, const Eigen::Vector3d& at = {0, 0, 0},
                         const std::function<std::string(size_t, const Hole&)>& centre = {}, bool ifc4 = false) {
    const std::string tail = ifc4 ? ",$" : "";  // IFC4's PredefinedType
    Plate p;
    p.mark = mark;
    p.L = L;
    p.W = W;
    p.t = t;
    p.holes = holes;
    const int place = m.local(at);
    p.element =
        m.element("IFCPLATE", "plate-" + mark, "'PLATE'", m.body({m.extrusion(m.rect(L, W), t)}), "$", place, tail);
    m.pset({p.element}, "Tekla Common", {{"Part mark", "IFCLABEL('" + mark + "')"}});
    m.material({p.element}, m.add(ifc4 ? "IFCMATERIAL('S355J2',$,$)" : "IFCMATERIAL('S355J2')"));
    for (size_t k = 0; k < holes.size(); ++k) {
        const Hole& h = holes[k];
        const std::string coords = centre ? centre(k, h) : "(" + Model::num(h.x) + "," + Model::num(h.y) + ")";
        const int c = m.add("IFCCARTESIANPOINT(" + coords + ")");
        const int a = m.add("IFCAXIS2PLACEMENT2D(" + Model::ref(c) + ",$)");
        const int circle = m.add("IFCCIRCLEPROFILEDEF(.AREA.,$," + Model::ref(a) + "," + Model::num(h.d / 2) + ")");
        const int o = m.element(
            "IFCOPENINGELEMENT", "hole-" + mark + "-" + std::to_string(k), "'HOLE'",
            m.body({m.extrusion(circle, t + 2, {0, 0, 1}, m.axes({0, 0, -1}))}), "$",
            m.add("IFCLOCALPLACEMENT(" + Model::ref(place) + "," + Model::ref(m.axes({0, 0, h.lift})) + ")"), tail);
        p.relations.push_back(m.add("IFCRELVOIDSELEMENT('rv-" + mark + "-" + std::to_string(k) + "',$,$,$," +
                                    Model::ref(p.element) + "," + Model::ref(o) + ")"));
        p.openings.push_back(o);
        p.centres.push_back(c);
        p.places.push_back(a);
    }
    return p;
}

// The model text without the line of instance `id`.
inline std::string without_line(const std::string& text, int id) {
    const std::string head = "\n#" + std::to_string(id) + "=";
    const size_t at = text.find(head);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + text.substr(text.find('\n', at + 1));
}

// The line of instance `id` (without its end).
inline std::string line_of(const std::string& text, int id) {
    const std::string head = "\n#" + std::to_string(id) + "=";
    const size_t at = text.find(head);
    if (at == std::string::npos) return {};
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The model text with the line of instance `id` replaced.
inline std::string with_line(const std::string& text, int id, const std::string& line) {
    const std::string head = "\n#" + std::to_string(id) + "=";
    const size_t at = text.find(head);
    if (at == std::string::npos) return text;
    const size_t end = text.find('\n', at + 1);
    return text.substr(0, at + 1) + line + text.substr(end);
}

inline bool write_text(const QString& path, const std::string& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

}  // namespace recordmodels
