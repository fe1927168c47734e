#include "viewer/nc1_kreslenie/pila.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"

namespace viewer::nc1_kreslenie {

std::map<bool, int> pila_konce(const DrawingModel* model) {
    std::map<bool, int> out;
    if (!model) return out;
    for (const SawCutEnd& e : model->saw_ends) out[e.at_end] = static_cast<int>(e.variants.size());
    return out;
}

std::vector<PilaRez> aktivne_rezy(const DrawingModel& model, const std::array<int, 2>& pila) {
    std::vector<PilaRez> out;
    for (const SawCutEnd& e : model.saw_ends) {
        const int mode = pila[e.at_end ? 1 : 0];
        if (mode >= 1 && static_cast<size_t>(mode) <= e.variants.size())
            out.push_back(PilaRez{e.at_end, e.variants[static_cast<size_t>(mode - 1)]});
    }
    return out;
}

double uhol_rezu(const SawVariant& v) {
    const double dx = v.ext.x - v.origin.x, dy = v.ext.y - v.origin.y;
    if (dy == 0.0) return 90.0;
    return std::atan(std::fabs(dx) / std::fabs(dy)) * 180.0 / std::numbers::pi;
}

QString text_uhla(const SawVariant& v) { return g6(base::py::round(uhol_rezu(v), 1)) + QString(QChar(0x00B0)); }

QString text_odrezku(const SawVariant& v) {
    const double odrezok = std::fabs(v.close_to.x - v.ext.x);
    return odrezok > 0.05 ? g6(base::py::round(odrezok, 1)) : QString();
}

std::pair<double, double> rozsah_kusa(const FaceView& v, double length, const std::vector<PilaRez>& rezy) {
    bool any = false;
    double x0 = 0.0, x1 = length;
    for (const Contour& c : v.outlines)
        for (const ContourPoint& p : body_obrysu(c)) {
            if (!any) x0 = x1 = p.x, any = true;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
        }
    for (const PilaRez& r : rezy) {
        if (r.at_end)
            x1 = std::max(x1, r.var.x_extreme);
        else
            x0 = std::min(x0, r.var.x_extreme);
    }
    return {x0, x1};
}

QString text_kusa(double dlzka) {
    return vypln(preloz(QString::fromUtf8("1. rez píly: {d} mm")), {{"d", g6(base::py::round(dlzka, 1))}});
}

}  // namespace viewer::nc1_kreslenie
