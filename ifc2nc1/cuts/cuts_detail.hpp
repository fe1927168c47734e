#pragma once
// The internal helpers of ifc2nc1/cuts/ behind cuts.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/cuts/cuts.hpp"

namespace ifc2nc1::cuts {

// Attribute i (from 0) of a record; base::IndexError naming it when the
// record has fewer.
const IfcArg& _attr(const Args& a, size_t i);

// Decodes the string escapes of ISO 10303-21 in one pass: \\ (one
// backslash), \X2\hhhh...\X0\ (UTF-16, pairs combined, a lone surrogate
// as U+FFFD), \X4\hhhhhhhh...\X0\, \X\hh and \S\c (c + 128). Other bytes
// are ISO 8859-1 characters; anything else stays as written.
QString _decode(std::string_view s);

// The clipping tree of one Body item: differences with plain half-spaces
// only. Throws NotATube, or an error of kind "RecursionError" for a tree
// deeper than 256.
Flattened _flatten_clipping(IfcFile& f, const IfcArg& ref, const Eigen::Matrix4d& M, int depth = 0);
// The tube of product `pid`, or NotATube. Other read errors pass through.
TubeInstance _tube_of(IfcFile& f, int64_t pid, const QString& mark);

}  // namespace ifc2nc1::cuts
