#pragma once
// The project's DXF library in one include: reading (strict and recovering),
// the document model, typed entity views, MTEXT plain text and the errors.

#include "dxf/document.hpp"
#include "dxf/entities.hpp"
#include "dxf/entity.hpp"
#include "dxf/errors.hpp"
#include "dxf/mtext.hpp"
#include "dxf/reader.hpp"
#include "dxf/schema.hpp"
#include "dxf/textcodec.hpp"
#include "dxf/types.hpp"
