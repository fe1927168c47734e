// Part-wide hole and notch checks of the part drawing interpreter.

#include <gtest/gtest.h>

#include "tekla/diel/kontroly.hpp"
#include "tekla/tests/diel_pohlad_builder.hpp"

using namespace tekla;
using namespace tekla::diel;
using namespace tekla::testy;
