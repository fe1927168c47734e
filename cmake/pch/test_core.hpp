// The core set plus GoogleTest and the Qt helpers the tests use.
#include "core.hpp"

#include <QTemporaryDir>
#include <gtest/gtest.h>
