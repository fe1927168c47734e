#pragma once
// The project's DXF library in one include: reading (strict and recovering),
// the document model, typed entity views, MTEXT plain text and the errors;
// geometry (matrices, OCS, curves, flattening), transforms, virtual entities,
// explode, decomposition with bounding boxes, hatch paths, dimension helpers
// and referenced blocks. The drawing front end is in dxf/frontend.hpp.

#include "dxf/curves.hpp"
#include "dxf/dimension.hpp"
#include "dxf/disassemble.hpp"
#include "dxf/document.hpp"
#include "dxf/entities.hpp"
#include "dxf/entity.hpp"
#include "dxf/errors.hpp"
#include "dxf/explode.hpp"
#include "dxf/geometry.hpp"
#include "dxf/hatch.hpp"
#include "dxf/mtext.hpp"
#include "dxf/reader.hpp"
#include "dxf/refblocks.hpp"
#include "dxf/schema.hpp"
#include "dxf/textcodec.hpp"
#include "dxf/textlayout.hpp"
#include "dxf/transform.hpp"
#include "dxf/types.hpp"
