#pragma once
// The project's DXF library in one include: reading (strict and recovering),
// the document model, typed entity views, MTEXT plain text and the errors;
// geometry (matrices, OCS, curves, flattening), transforms, virtual entities,
// explode, decomposition with bounding boxes, hatch paths, dimension helpers
// and referenced blocks. The drawing front end is in dxf/draw/frontend.hpp.

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/entity.hpp"
#include "dxf/entities/mtext.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/entities/schema.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/textcodec.hpp"
#include "dxf/tags/types.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/hatch.hpp"
#include "dxf/tools/printed.hpp"
#include "dxf/tools/refblocks.hpp"
#include "dxf/tools/textlayout.hpp"
#include "dxf/tools/transform.hpp"
