#pragma once
// The hand-written IFC2X3 models of testsupport/ifc_models.hpp, opened with
// the IFC library.

#include <memory>
#include <string>

#include "ifc/file.hpp"
#include "testsupport/ifc_models.hpp"

namespace m3dtest {

inline std::unique_ptr<ifc::File> ifc_model(const std::string& data, const std::string& schema = "IFC2X3") {
    return ifc::File::from_text(testsupport::ifc_models::ifc_text(data, schema));
}

}  // namespace m3dtest
