#pragma once
// Reading DXF documents: the strict reader and the recovering reader.
//
// Strict reading raises on a damaged structure: StructureError (invalid tags,
// sections out of order, malformed numbers), TagStreamEnd (the file ends
// inside the drawing). A file that is missing, unreadable or no DXF file
// raises FileError before anything is read. Links of the document model that
// a file leaves out (a block without its block record, a layout whose block
// is missing, entities without handles) are completed silently, as a CAD
// program completes them when it opens the file.
//
// Recovering reading takes what it can: invalid group codes are skipped,
// malformed numbers read as their leading number, sections are rebuilt, and
// the document is audited; every repair is recorded in Auditor::fixes.
//
// Text: DXF R2007 and later is UTF-8; older files use the code page of
// $DWGCODEPAGE (cp1252 when missing or unknown). Bytes the code page does not
// define never fail the read (they become escaped surrogates). The escapes
// \U+XXXX and \M+nXXXX are decoded in every text value.

#include <memory>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "dxf/entities/document.hpp"

namespace dxf::entities {

// Reads the file (ASCII or binary DXF) strictly; the document's filename is
// the path as given.
std::unique_ptr<Document> readfile(const QString& path);
// Reads text that is already decoded (a UTF-16 file decoded by the caller).
std::unique_ptr<Document> read(const QString& text, const QString& filename = {});
// Reads DXF bytes strictly, with the encoding taken from the header.
std::unique_ptr<Document> read_bytes(std::string_view bytes, const QString& filename = {});

namespace recover {

// A group value that should be a number and is none ("abc", "", "9..0",
// "400x"): dropped, as though the group were not written (the attribute
// keeps its default), and kept here so that whoever reads the entity can
// name it. `entity` is the group's type ("CIRCLE", "VERTEX"), `handle` its
// own handle (empty where it has none).
struct DamagedValue {
    QString entity;
    QString handle;
    int code = 0;
    QString value;
    uint32_t line = 0;
};

struct Auditor {
    // One line per repair, in the order they were made.
    std::vector<QString> fixes;
    std::vector<DamagedValue> damaged;
    bool has_fixes() const { return !fixes.empty(); }
};

struct Result {
    std::unique_ptr<Document> doc;
    Auditor auditor;
};

// Reads a damaged file as far as it can. FileError for a file that cannot be
// read; StructureError when no drawing can be made of it; EndOfFile when it
// holds not one complete tag.
Result readfile(const QString& path);
// The same for bytes (the encoding is found in them).
Result read(std::string_view bytes, const QString& filename = {});
inline Result read(const QByteArray& bytes, const QString& filename = {}) {
    return read(std::string_view(bytes.constData(), size_t(bytes.size())), filename);
}
// The same for text that is already decoded (a UTF-16 file decoded by the
// caller): the header's code page is not applied to it.
Result read(const QString& text, const QString& filename = {});

}  // namespace recover

}  // namespace dxf::entities
