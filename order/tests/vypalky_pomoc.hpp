#pragma once
// Helpers of the flame-cut tests: a synthetic drawing in millimetres and the
// processor time of the calling thread.

#include <ctime>

#include <QString>

#include "drawing/tests/vzorka_vykresu.hpp"
#include "dxf/document.hpp"

namespace vypalkytest {

// A new drawing of the DXF library names metres; these are millimetres.
struct VzorkaVykresu : drawingtest::VzorkaVykresu {
    VzorkaVykresu() { doc().header().set("$INSUNITS", dxf::Value(4LL)); }
    void add_point_na(double x, double y, const QString& ly) { model().add_point({x, y, 0}, vrstva(ly)); }
};

// The processor time of this thread: the work done, whatever else the
// shared machine runs meanwhile.
inline double cas_vlakna() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

}  // namespace vypalkytest
