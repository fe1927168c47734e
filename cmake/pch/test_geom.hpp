// The geometry set plus GoogleTest and the Qt helpers the tests use.
#include "geom.hpp"

#include <QTemporaryDir>
#include <gtest/gtest.h>
