#pragma once
// Errors of the DXF library. Every DXF error derives from dxf::tags::Error (itself a
// base::Error), so "any DXF error" is one catch clause; the type name is the
// one the user notes print ("DXFStructureError", "ValueError", ...). A file
// that cannot be read at all (missing, unreadable, not a DXF file) raises
// dxf::tags::FileError, which is NOT a dxf::tags::Error: recovery cannot help there.

#include <string>

#include "base/errors.hpp"

namespace dxf::tags {

struct Error : base::Error {
    explicit Error(const std::string& reason, std::string type_name = "DXFError")
        : base::Error(reason, std::move(type_name)) {}
};

// Invalid structure of a file or of the document model; also raised by
// readers whose recovery failed.
struct StructureError : Error {
    explicit StructureError(const std::string& r) : Error(r, "DXFStructureError") {}
};
// A malformed number or value.
struct ValueError : Error {
    explicit ValueError(const std::string& r) : Error(r, "ValueError") {}
};
// A value of the wrong type, or an operation the entity type does not have.
struct TypeError : Error {
    explicit TypeError(const std::string& r) : Error(r, "TypeError") {}
};
// A lookup of a block or table entry that does not exist.
struct KeyError : Error {
    explicit KeyError(const std::string& r) : Error(r, "DXFKeyError") {}
};
// An attribute name the entity type does not support.
struct AttributeError : Error {
    explicit AttributeError(const std::string& r) : Error(r, "DXFAttributeError") {}
};
// The tag stream ended inside the drawing (a truncated file, strict reader).
// Carries no text, like the exhausted iterator it stands for.
struct TagStreamEnd : Error {
    TagStreamEnd() : Error("", "StopIteration") {}
};
// The recovering reader found no complete tag at all.
struct EndOfFile : Error {
    EndOfFile() : Error("", "EOFError") {}
};
// An entity that cannot be transformed.
struct NotTransformable : Error {
    explicit NotTransformable(const std::string& r, std::string type_name = "NotImplementedError")
        : Error(r, std::move(type_name)) {}
};
struct NonUniformScaling : NotTransformable {
    explicit NonUniformScaling(const std::string& r) : NotTransformable(r, "NonUniformScalingError") {}
};

// File-system failure or a file that is not a DXF file.
struct FileError : base::IOError {
    explicit FileError(const std::string& r) : base::IOError(r) {}
};
// A file whose first bytes are no DXF group (strict reading).
struct NotDxfFile : FileError {
    explicit NotDxfFile(const std::string& r) : FileError(r) {}
};
// Data in which the recovering reader finds neither a section nor an
// entity.
struct NoDrawing : StructureError {
    explicit NoDrawing(const std::string& r) : StructureError(r) {}
};

}  // namespace dxf::tags
