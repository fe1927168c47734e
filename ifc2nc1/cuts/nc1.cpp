// The IFC cut model behind the NC1 builder's tube cut interface.

#include "ifc2nc1/cuts/nc1.hpp"

namespace ifc2nc1::cuts {

// Adapts the builder's tube cut interface to the free functions of this namespace. Bands are
// copied field by field in their given order, which the returned values keep, and the model is
// held by reference, so it must outlive the adapter.
TubeCutsForNc1::Supplement TubeCutsForNc1::supplement_angles(const QString& mark, double D, double t, double L,
                                                             const nc1::builder::Angles& angles,
                                                             const std::vector<nc1::builder::AngleBand>& est) {
    std::vector<Band> bands;
    bands.reserve(est.size());
    for (const nc1::builder::AngleBand& b : est) bands.push_back(Band{b.key, b.lo, b.hi});
    const ifc2nc1::cuts::Supplement s = ifc2nc1::cuts::supplement_angles(model_, mark, D, t, L, angles, bands);
    return Supplement{s.values, s.note};
}

// The call needs its namespace, because the member of the same name hides the free function.
std::optional<QString> TubeCutsForNc1::conflict_note(const QString& mark, double D, double t, double L,
                                                     const nc1::builder::Angles& angles,
                                                     const nc1::builder::Angles& angles_header) {
    return ifc2nc1::cuts::conflict_note(model_, mark, D, t, L, angles, angles_header);
}

}  // namespace ifc2nc1::cuts
