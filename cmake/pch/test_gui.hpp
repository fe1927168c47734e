// The window's set plus GoogleTest and the Qt helpers the tests use.
#include "gui.hpp"

#include <QTemporaryDir>
#include <gtest/gtest.h>
