#pragma once
// The IFC cut model as the NC1 solid specification builder asks it: exact
// end angles of round tubes for the band estimates, and a note where the
// model's tube differs from the NC.

#include "ifc2nc1/cuts/cuts.hpp"
#include "nc1/builder/builder.hpp"

namespace ifc2nc1::cuts {

class TubeCutsForNc1 : public nc1::builder::TubeCutModel {
public:
    explicit TubeCutsForNc1(CutSource& model) : model_(model) {}
    Supplement supplement_angles(const QString& mark, double D, double t, double L, const nc1::builder::Angles& angles,
                                 const std::vector<nc1::builder::AngleBand>& est) override;
    std::optional<QString> conflict_note(const QString& mark, double D, double t, double L,
                                         const nc1::builder::Angles& angles,
                                         const nc1::builder::Angles& angles_header) override;

private:
    CutSource& model_;
};

}  // namespace ifc2nc1::cuts
