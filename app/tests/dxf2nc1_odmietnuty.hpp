#pragma once
// The tests' check of a sheet the converter refuses (the benchmark, which
// shares the runs' header, has no test framework).

#include <gtest/gtest.h>

#include <QString>

#include "app/tests/dxf2nc1_harky.hpp"

namespace dxf2nc1_harky {

// A run that ends in a record naming `chyba`: exit 1, no file written.
inline void odmietnuty(const Vysledok& v, const QString& chyba) {
    EXPECT_EQ(v.kod, 1) << spravy(v);
    EXPECT_TRUE(v.kontrola().contains(chyba)) << spravy(v);
    EXPECT_TRUE(v.nc1.empty()) << spravy(v);
}

}  // namespace dxf2nc1_harky
