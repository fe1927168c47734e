#pragma once
// Refusals of the IFC library. Each kind is its own type so callers can tell
// them apart; the type name is what messages print beside the reason.

#include <string>

#include "base/errors.hpp"

namespace ifc {

struct Error : base::Error {
    Error(const std::string& reason, std::string type_name) : base::Error(reason, std::move(type_name)) {}
};

// The file is missing, unreadable or not an ISO 10303-21 text. The reason
// always begins "Unable to open file".
struct IoError : Error {
    explicit IoError(const std::string& reason) : Error(reason, "IoError") {}
};

// FILE_SCHEMA names a schema the library does not read:
// "Unsupported schema: <identifier>".
struct SchemaError : Error {
    explicit SchemaError(const std::string& reason) : Error(reason, "SchemaError") {}
};

// An attribute the entity's class does not have.
struct AttributeError : Error {
    explicit AttributeError(const std::string& reason) : Error(reason, "AttributeError") {}
};

// A record whose values do not fit its class: more or fewer values than
// the class has attributes, or an aggregate of more or fewer elements than
// its attribute allows. Such a record is damaged; none of its values is
// read by its position. The reason names the record and both counts.
struct RecordError : Error {
    explicit RecordError(const std::string& reason) : Error(reason, "RecordError") {}
};

// An instance number or class name the file does not hold.
struct LookupError : Error {
    explicit LookupError(const std::string& reason) : Error(reason, "LookupError") {}
};

// A representation item or profile the geometry builder cannot process, an
// open profile curve, or a failed boolean. `entity_type` names the IFC class
// of the offending entity and `entity_id` its instance number (0 when none).
// `damaged`: the item's own values are out of their domain (a direction of
// no length, a depth or radius that is not positive, an attribute of the
// wrong kind), so the file is damaged there, rather than holding geometry
// the builder does not process.
struct GeometryError : Error {
    GeometryError(const std::string& reason, std::string type = {}, int id = 0, bool damaged = false)
        : Error(reason, "GeometryError"), entity_type(std::move(type)), entity_id(id), damaged(damaged) {}
    std::string entity_type;
    int entity_id = 0;
    bool damaged = false;
};

}  // namespace ifc
