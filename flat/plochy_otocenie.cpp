/*
 * Finds the one small angle by which a whole drawing lies turned and rotates its model space back
 * by it. Linear dimensions are asked first, and the long part edges only when the dimensions do
 * not agree. The result, 0.0 included, stays in the drawing's memory, so a second call returns it
 * without touching the geometry. Everything happens under the document's lock, because entities
 * and memory change together.
 */
#include "flat/plochy_otocenie.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "base/pynum.hpp"
#include "drawing/dxf_diely.hpp"
#include "dxf/document.hpp"
#include "dxf/entities.hpp"
#include "dxf/transform.hpp"
#include "flat/plochy_dxf.hpp"
#include "flat/plochy_entity.hpp"

namespace plochy_dxf {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// At least three deviations, the spread strictly below 0.001.
bool zhodne(const std::vector<double>& zoradene) {
    // The input must be sorted, since the spread is taken from the first and last values alone.
    return zoradene.size() >= 3 && zoradene.back() - zoradene.front() < 0.001;
}

// Empties the drawing's memory after its geometry changed, keeping the two
// history entries: the drawing is never straightened or turned again.
void vyprazdni_pamat_okrem_historie(Pamat& pam) {
    const std::optional<double> narovnany = pam.narovnany;
    const std::optional<bool> otoceny = pam.otoceny;
    pam.clear();
    pam.narovnany = narovnany;
    pam.otoceny = otoceny;
}

}  // namespace

// Folds an angle to its distance from the nearest axis, in the range -45 up to but not including
// 45: 90.3 gives 0.3, and 179.8 gives 89.8 and then -0.2.
double _odchylka(double uhol) {
    double r = base::py::floor_mod(uhol, 90.0);
    if (r >= 45.0) r -= 90.0;
    return r;
}

bool _mala_odchylka(double d) { return std::fabs(d) > 1e-6 && std::fabs(d) < 0.5; }

double _narovnaj(dxf::Document& doc) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::dxf_diely::zamok_dokumentu(doc));
    Pamat& pam = _pamat(doc);
    if (pam.narovnany) return *pam.narovnany;

    // Dimension evidence: the rotation angles of the linear dimensions.
    std::vector<double> male;
    for (const dxf::Entity* e : doc.modelspace().query("DIMENSION")) {
        // The low four bits hold the dimension's kind and the higher ones are flags, so 160 still
        // counts as linear (160 & 15 = 0).
        if ((e->dxf().get_int("dimtype", 0) & 15) != 0) continue;
        const double d = _odchylka(e->dxf().get_double("angle", 0.0));
        if (_mala_odchylka(d)) male.push_back(d);
    }
    std::sort(male.begin(), male.end());

    // Otherwise the part edges decide: the long ones must all lie turned by
    // a small angle.
    if (!zhodne(male)) {
        std::vector<std::pair<double, double>> dl_;
        for (const dxf::Entity* e : doc.modelspace().query("LINE")) {
            if (!_hrana(*e)) continue;
            const dxf::Vec3 a = e->dxf().get_vec3("start"), b = e->dxf().get_vec3("end");
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double dlzka = std::sqrt(dx * dx + dy * dy);
            if (!std::isfinite(dlzka)) continue;
            dl_.emplace_back(dlzka, _odchylka(base::py::degrees(std::atan2(dy, dx))));
        }
        if (!dl_.empty()) {
            double mx_ = 0.0;
            for (const auto& [d, o] : dl_) mx_ = std::max(mx_, d);
            std::vector<double> dlhe;
            for (const auto& [d, o] : dl_)
                if (d >= 0.5 * mx_) dlhe.push_back(o);
            male.clear();
            // One long edge that is exactly level, or turned by half a degree or more, rules the
            // edges out as evidence.
            if (dlhe.size() >= 3 && std::all_of(dlhe.begin(), dlhe.end(), _mala_odchylka)) {
                male = dlhe;
                std::sort(male.begin(), male.end());
            }
        }
    }
    if (!zhodne(male)) {
        pam.narovnany = 0.0;
        return 0.0;
    }

    // The median; with four values it is the third.
    const double delta = male[male.size() / 2];
    const dxf::Matrix44 m = dxf::Matrix44::z_rotate(base::py::radians(-delta));
    for (dxf::Entity* e : doc.modelspace().snapshot()) {
        try {
            const bool kota = e->dxftype() == "DIMENSION";
            // The angle is read before the transform and written after it, so the stored value is
            // exactly the old one less delta: 90.2 with delta 0.2 becomes 90.
            const double a0 = kota ? e->dxf().get_double("angle", 0.0) : 0.0;
            dxf::transform(*e, m);
            if (kota) e->dxf().set("angle", dxf::Value(base::py::floor_mod(a0 - delta, 360.0)));
        } catch (const std::exception&) {
            // An entity the library cannot turn stays where it is.
        }
    }
    // What the memory holds was worked out from the unturned geometry and no longer fits.
    vyprazdni_pamat_okrem_historie(pam);
    pam.narovnany = delta;
    return delta;
}

QString text_narovnany(double uhol) {
    return u8("výkres pootočený o ") + QString::fromStdString(base::py::fmt_f(uhol, 4)) +
           u8("° (kóty aj hrany) — narovnaný");
}

}  // namespace plochy_dxf
