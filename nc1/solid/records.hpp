#pragma once
// The NC1 solid module's records and plain measures: the vector and contour
// point names, the module's errors and the kernel guard, the 2D edge of a
// contour row, a face frame, the report of a build, the signed volume, the
// solids of a shape and the polygon area. Headers that pass these around
// include this file; the kernel helpers and SolidBuilder are in solid.hpp,
// which includes it.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Core>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/ordered_map.hpp"
#include "nc1/interpreter/interpreter.hpp"

namespace nc1::solid {

using Vec3 = Eigen::Vector3d;
using nc1::interpreter::Pt;
using nc1::interpreter::Pts;
using nc1::interpreter::XY;

// ---------------------------------------------------------------------------
// Errors

// A failure the solid module detects itself; the message is all it carries.
class BuildError : public base::Error {
public:
    explicit BuildError(const QString& message) : base::Error(message, "BuildError") {}
    explicit BuildError(const std::string& message) : base::Error(message, "BuildError") {}
};

// A kernel failure (Standard_Failure) caught at an entry of this module:
// type_name() is the kernel's class name (e.g. "StdFail_NotDone"), the
// text "<class>: <kernel message>".
class KernelError : public base::Error {
public:
    explicit KernelError(const Standard_Failure& e);
};

// Runs f; a kernel failure leaves as KernelError.
template <class F>
auto kernel_guard(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Standard_Failure& e) {
        throw KernelError(e);
    }
}

// ---------------------------------------------------------------------------
// Measures, boolean child mode

// Signed volume (a reversed solid is negative); a compound sums its solids.
double volume(const TopoDS_Shape& s);
// The solids anywhere inside s, in explorer order.
std::vector<TopoDS_Solid> solids_of(const TopoDS_Shape& s);
// Signed shoelace area (> 0 counter-clockwise); 0 for fewer than 3 points.
double poly_area(std::span<const XY> pts);
double poly_area(std::span<const Pt> pts);
// The switch of the boolean volume child mode (bop_cli, solid.hpp).
inline constexpr const char* BOP_MODE = "--ifc-bop";

// ---------------------------------------------------------------------------
// 2D edges of contour rows, face frames, build report

struct Circle2D {
    double cx = 0.0;
    double cy = 0.0;
    double R = 0.0;
    bool ccw = true;
    bool operator==(const Circle2D&) const = default;
};
// Edge i of a contour runs from row i to row (i + 1) mod n.
struct Edge2D {
    char type = 'L';  // 'L' straight, 'A' arc
    XY start{};
    XY end{};
    std::optional<Circle2D> circle{};
    bool operator==(const Edge2D&) const = default;
};

// Face frame: the point of the reference surface at x = 0, s = 0, the unit
// direction of s and the unit normal into the material.
struct Frame {
    Vec3 o{0.0, 0.0, 0.0};
    Vec3 es{0.0, 0.0, 0.0};
    Vec3 en{0.0, 0.0, 0.0};
};

// The report a builder returns beside its shape. Absent and empty differ:
// fidelity_skipped exists only when the fidelity check ran and succeeded,
// fidelity_error only when it failed, tube_check only for the builders that
// check their own volume.
struct BuildInfo {
    int cutters = 0;
    QStringList missed_cutters{};
    std::optional<int> slivers_dropped{};
    std::optional<std::pair<double, double>> tube_check{};  // (expected, actual) mm3
    std::optional<bool> tube_check_inexact{};
    QStringList notes{};
    base::OrderedMap<QString, std::pair<double, double>> fidelity{};  // face -> (expected, actual) mm3
    std::optional<QStringList> fidelity_skipped{};
    std::optional<QString> fidelity_error{};
    // Whether the finished shape passed the kernel's validity check; set
    // where the build checked it (every builder but the section prism).
    std::optional<bool> valid{};
};

struct Built {
    TopoDS_Shape shape{};
    BuildInfo info{};
};

}  // namespace nc1::solid
