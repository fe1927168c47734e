#pragma once
// The lowest layer of reading: DXF tags (group code and value text) from the
// bytes of a file, for ASCII DXF and, converted to ASCII first, binary DXF.

#include <cstdint>
#include <string>
#include <string_view>

namespace dxf {

struct TagView {
    int code = 0;
    std::string_view value;
    uint32_t line = 0;  // line of the group code (1-based)
};

// Reads tags from ASCII DXF bytes. Lines end with LF, CR LF or (in a file
// without any LF) CR alone. Comments (999) are skipped. A value line that
// is missing at the end ends the stream.
//
// Strict: a group code line that is no integer (Python's int() rules) raises
// StructureError. Tolerant: such a line is skipped and the next line is read
// as a group code, which re-synchronises a stream with a stray line.
class TagReader {
public:
    TagReader(std::string_view data, bool tolerant);
    bool next(TagView& out);
    uint32_t line() const { return line_; }
    // Lines skipped for an invalid group code (tolerant mode only).
    size_t skipped() const { return skipped_; }

private:
    bool read_line(std::string_view& out);
    std::string_view d_;
    size_t pos_ = 0;
    uint32_t line_ = 0;
    bool cr_only_ = false;
    bool tolerant_;
    size_t skipped_ = 0;
};

// The group code of a code line, or false when the line is no integer.
bool parse_group_code(std::string_view line, int& code);

// Binary DXF: the sentinel "AutoCAD Binary DXF\r\n\x1a\0" starts the file.
bool is_binary_dxf(std::string_view data);
// The tags of a binary DXF file as ASCII DXF text. A truncated or malformed
// stream raises StructureError (strict) or ends at the last complete tag
// (tolerant).
std::string binary_to_ascii(std::string_view data, bool tolerant);

// True when the tags reach (0, "SECTION") before any tag with a group code
// above 999 or an invalid group code: what a DXF file looks like.
bool looks_like_dxf(std::string_view data);

// $ACADVER and $DWGCODEPAGE of the HEADER section, from the tags (scan) or
// by searching the raw bytes (for damaged files).
struct HeaderInfo {
    std::string acadver;
    std::string codepage;
};
HeaderInfo scan_header(std::string_view data);
HeaderInfo search_header(std::string_view data);

}  // namespace dxf
