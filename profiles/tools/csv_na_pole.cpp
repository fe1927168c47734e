// Build-time tool: turns a reviewed CSV table into a C++ source file holding
// the rows as one constant array, so that the program carries its section data
// without reading files at run time.
//
// usage: csv_na_pole <input.csv> <output.cpp> <header> <namespace> <type>
//                    <name> <columns> [--skip-empty <column>]
//
// <columns> is a comma-separated list of "column:kind" in the order of the
// fields of <type>; kind is
//   s  text (a UTF-8 string literal),
//   f  a number that must be present,
//   o  a number that may be empty (std::nullopt).
// With --skip-empty, rows whose given column is empty are left out (rows the
// table lists but could not fill). Any malformed row stops the build with the
// file name and line number.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "csv_na_pole: " << what << "\n";
    std::exit(1);
}

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line
// breaks; CR LF and LF both end a record; empty lines are skipped.
std::vector<std::vector<std::string>> read_csv(const std::string& text, const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, field_started = false;
    size_t line = 1;
    auto end_field = [&] {
        row.push_back(field);
        field.clear();
        field_started = false;
    };
    auto end_row = [&] {
        if (!(row.empty() && field.empty() && !field_started)) {
            end_field();
            rows.push_back(row);
        }
        row.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field.push_back(c);
            }
            continue;
        }
        if (c == '"' && field.empty() && !field_started) {
            quoted = true;
            field_started = true;
        } else if (c == ',') {
            end_field();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // handled by the LF
        } else if (c == '\n') {
            end_row();
            ++line;
        } else {
            field.push_back(c);
            field_started = true;
        }
    }
    if (quoted) fail(name + ": unterminated quoted field at line " + std::to_string(line));
    end_row();
    return rows;
}

// A plain decimal number: optional minus, digits, optional point and digits.
bool is_number(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (digits == 0) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        size_t frac = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac;
        if (frac == 0) return false;
    }
    return i == s.size();
}

std::string literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x\"\"", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string as_double(const std::string& s) {
    return s.find('.') == std::string::npos ? s + ".0" : s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8 && argc != 10)
        fail("usage: csv_na_pole <in.csv> <out.cpp> <header> <namespace> <type> <name> <columns> "
             "[--skip-empty <column>]");
    const std::string in = argv[1], out = argv[2], header = argv[3], ns = argv[4], type = argv[5],
                      name = argv[6], columns = argv[7];
    std::string skip_column;
    if (argc == 10) {
        if (std::string(argv[8]) != "--skip-empty") fail("unknown option " + std::string(argv[8]));
        skip_column = argv[9];
    }

    std::ifstream f(in, std::ios::binary);
    if (!f) fail("cannot read " + in);
    std::stringstream buf;
    buf << f.rdbuf();
    const auto rows = read_csv(buf.str(), in);
    if (rows.empty()) fail(in + ": no header line");
    const auto& head = rows.front();

    struct Column {
        size_t index;
        char kind;
        std::string name;
    };
    std::vector<Column> cols;
    std::stringstream spec(columns);
    for (std::string item; std::getline(spec, item, ',');) {
        const auto colon = item.find(':');
        if (colon == std::string::npos || colon + 2 != item.size()) fail("bad column item " + item);
        const std::string col = item.substr(0, colon);
        const char kind = item[colon + 1];
        if (kind != 's' && kind != 'f' && kind != 'o') fail("bad column kind in " + item);
        size_t idx = head.size();
        for (size_t i = 0; i < head.size(); ++i)
            if (head[i] == col) idx = i;
        if (idx == head.size()) fail(in + ": no column " + col);
        cols.push_back({idx, kind, col});
    }
    size_t skip_index = head.size();
    if (!skip_column.empty()) {
        for (size_t i = 0; i < head.size(); ++i)
            if (head[i] == skip_column) skip_index = i;
        if (skip_index == head.size()) fail(in + ": no column " + skip_column);
    }

    std::ostringstream o;
    o << "// Generated at build time from " << in.substr(in.find_last_of('/') + 1)
      << "; edit the CSV, not this file.\n";
    o << "#include \"" << header << "\"\n\n";
    o << "namespace " << ns << " {\n\nnamespace {\n\nconstexpr " << type << " kRows[] = {\n";
    size_t emitted = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const std::string where = in + ": data row " + std::to_string(r);
        if (row.size() != head.size()) fail(where + ": " + std::to_string(row.size()) + " fields, header has " +
                                            std::to_string(head.size()));
        if (skip_index < head.size() && row[skip_index].empty()) continue;
        o << "    {";
        for (size_t c = 0; c < cols.size(); ++c) {
            const std::string& v = row[cols[c].index];
            if (c) o << ", ";
            switch (cols[c].kind) {
                case 's': o << literal(v); break;
                case 'f':
                    if (!is_number(v)) fail(where + ": column " + cols[c].name + " is no number: '" + v + "'");
                    o << as_double(v);
                    break;
                case 'o':
                    if (v.empty()) {
                        o << "std::nullopt";
                    } else {
                        if (!is_number(v)) fail(where + ": column " + cols[c].name + " is no number: '" + v + "'");
                        o << as_double(v);
                    }
                    break;
            }
        }
        o << "},\n";
        ++emitted;
    }
    if (emitted == 0) fail(in + ": no rows to emit");
    o << "};\n\n}  // namespace\n\n";
    o << "constinit const std::span<const " << type << "> " << name << "{kRows};\n\n";
    o << "}  // namespace " << ns << "\n";

    std::ofstream w(out, std::ios::binary | std::ios::trunc);
    if (!w) fail("cannot write " + out);
    w << o.str();
    if (!w) fail("cannot write " + out);
    return 0;
}
