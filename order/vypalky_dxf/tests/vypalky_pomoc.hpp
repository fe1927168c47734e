#pragma once
// Helpers of the flame-cut tests: a synthetic drawing in millimetres.

#include <QString>

#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"

namespace vypalkytest {

// A new drawing of the DXF library names metres; these are millimetres.
struct VzorkaVykresu : drawing::testsupport::VzorkaVykresu {
    VzorkaVykresu() { doc().header().set("$INSUNITS", dxf::tags::Value(4LL)); }
    void add_point_na(double x, double y, const QString& ly) { model().add_point({x, y, 0}, vrstva(ly)); }
};

}  // namespace vypalkytest
