#pragma once
// The internal helpers of nc1/builder/ behind builder.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/builder/builder.hpp"

namespace nc1::builder {

// Replaces band estimates by the model's exact angles where it has them,
// drops the band's notes about those angles and records "ifc" as their
// source; with nothing from the model, everything stays and its note is
// added.
IfcSupplement _ifc_supplement(TubeCutModel& model, const nc1::Header& H, double D, double t, double L,
                              const Angles& angles, const QStringList& notes, const AngleBounds& bounds,
                              const AngleBounds& recovered);

}  // namespace nc1::builder
