#pragma once
// The one public entry to the NC1 reader, the NC1 part model and the NC1
// drawing geometry ("DSTV NC1 parser + geometria pohladov pre vykresovy
// nahlad"): Header, ContourPoint, Contour, Hole, Marking, RawBlock, Part,
// parse_file, parse_text, scan_header, build_drawing_model, DrawingModel,
// part_from_dims, part_simple_rect, infer_type_code.
//
// The units' constants (FACES, TYPE_NAMES, the geometry's face tables) and
// the drawing writer are not part of this entry; code that needs them
// includes the unit itself.

#include "nc1/fallback.hpp"
#include "nc1/geometry.hpp"
#include "nc1/model.hpp"
#include "nc1/parser.hpp"
