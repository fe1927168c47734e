#pragma once
// STEP models: the file is read into an XCAF assembly document and walked
// from the free shapes down to the parts. Every distinct part shape becomes
// one shared product ("P" and its shape label's tag), meshed once; every
// occurrence becomes an instance with its accumulated placement. Part ids are
// the occurrence's path of names joined with "/" ("A/B"), repeats numbered
// "A/B#1", "A/B#2".

#include <chrono>

#include <QString>
#include <TDF_Label.hxx>
#include <TDocStd_Document.hxx>

#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

// Linear and angular deflection of a quality preset: "jemna" 0.1 mm and
// 0.2 rad, every other text 1.0 mm and 0.5 rad.
std::pair<double, double> odchylky(const QString& kvalita);

// The name of an XCAF label (its TDataStd_Name), or "" without one.
QString meno_stitku(const TDF_Label& label);

// Reads a STEP file into a new XCAF document. Throws RuntimeError
// "cannot read STEP <path>: <why>" (a file that does not end in its closing
// line is named as cut off) or "STEP transfer failed <path>".
Handle(TDocStd_Document) citaj_step_dokument(const QString& cesta);

// Builds the model from an XCAF document; zdroj and kvalita are recorded.
// `t0` is when the load began (for celkom_s).
Model3D model_z_dokumentu(const Handle(TDocStd_Document)& doc, const QString& zdroj, const QString& kvalita,
                          const Priebeh& priebeh, const Zrusit& zrusit, bool hrany,
                          std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now());

// Reads and builds a STEP model. Kernel failures outside single products
// are thrown as base::Error named by the kernel's exception class.
Model3D nacitaj_step(const QString& cesta, const QString& kvalita, const Priebeh& priebeh, const Zrusit& zrusit,
                     bool hrany);

}  // namespace viewer::model3d
