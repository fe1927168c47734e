#pragma once

// Two functions with a fault each, in a header outside any tests/ folder, so
// that a test can show that code of such a header, compiled in a test
// program of the checked tree, keeps the sanitizers' checks (the linker
// keeps one copy of an inline function for the test and for the library
// that calls it, so a library's own header code is only as checked as the
// test units compile it).

#include <vector>

namespace testsupport {

// The element after the last: a read past the end of the vector's memory
// when it has no spare capacity.
inline int element_after_last(const std::vector<int>& v) { return v.data()[v.size()]; }

// Twice x: a signed overflow for x above INT_MAX / 2.
inline int twice(int x) { return x * 2; }

}  // namespace testsupport
