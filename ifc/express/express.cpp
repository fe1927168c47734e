#include "ifc/express/express.hpp"

#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "base/errors.hpp"

namespace ifc::express {
namespace {

struct Token {
    std::string text;
    int line = 0;
    bool string = false;
};

bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

[[noreturn]] void express_fail(int line, const std::string& what) {
    throw base::ValueError("EXPRESS line " + std::to_string(line) + ": " + what);
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    int line = 1;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '(' && i + 1 < n && s[i + 1] == '*') {  // comment, may nest
            int depth = 1;
            int start = line;
            i += 2;
            while (i < n && depth > 0) {
                if (s[i] == '\n') ++line;
                if (s[i] == '(' && i + 1 < n && s[i + 1] == '*') {
                    ++depth;
                    i += 2;
                } else if (s[i] == '*' && i + 1 < n && s[i + 1] == ')') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
            if (depth > 0) express_fail(start, "unterminated comment");
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '-') {  // remark to the end of the line
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        Token t;
        t.line = line;
        if (c == '\'') {
            size_t j = i + 1;
            std::string text;
            for (;;) {
                if (j >= n) express_fail(line, "unterminated string");
                if (s[j] == '\'') {
                    if (j + 1 < n && s[j + 1] == '\'') {
                        text += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                if (s[j] == '\n') ++line;
                text += s[j++];
            }
            t.text = text;
            t.string = true;
            i = j + 1;
        } else if (ident_start(c)) {
            size_t j = i;
            while (j < n && ident_char(s[j])) ++j;
            t.text = std::string(s.substr(i, j - i));
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            t.text = std::string(s.substr(i, j - i));
            i = j;
        } else if (c == ':' && i + 1 < n && s[i + 1] == '=') {
            t.text = ":=";
            i += 2;
        } else {
            t.text = std::string(1, c);
            ++i;
        }
        out.push_back(std::move(t));
    }
    return out;
}

bool is_kw(const Token& t, const char* kw) { return !t.string && t.text == kw; }

class Parser {
public:
    explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

    Schema run() {
        Schema schema;
        while (pos_ < t_.size()) {
            const Token& tok = t_[pos_];
            if (is_kw(tok, "SCHEMA")) {
                ++pos_;
                schema.name = take_ident();
                expect(";");
            } else if (is_kw(tok, "TYPE")) {
                ++pos_;
                schema.types.push_back(parse_type());
            } else if (is_kw(tok, "ENTITY")) {
                ++pos_;
                schema.entities.push_back(parse_entity());
            } else if (is_kw(tok, "FUNCTION")) {
                skip_to("END_FUNCTION");
            } else if (is_kw(tok, "RULE")) {
                skip_to("END_RULE");
            } else if (is_kw(tok, "PROCEDURE")) {
                skip_to("END_PROCEDURE");
            } else if (is_kw(tok, "SUBTYPE_CONSTRAINT")) {
                skip_to("END_SUBTYPE_CONSTRAINT");
            } else if (is_kw(tok, "CONSTANT")) {
                skip_to("END_CONSTANT");
            } else if (is_kw(tok, "END_SCHEMA")) {
                ++pos_;
                if (pos_ < t_.size() && t_[pos_].text == ";") ++pos_;
            } else {
                express_fail(tok.line, "unexpected '" + tok.text + "'");
            }
        }
        if (schema.name.empty()) express_fail(1, "no SCHEMA declaration");
        return schema;
    }

private:
    std::vector<Token> t_;
    size_t pos_ = 0;

    int line() const { return pos_ < t_.size() ? t_[pos_].line : (t_.empty() ? 0 : t_.back().line); }

    std::string take_ident() {
        if (pos_ >= t_.size() || t_[pos_].string || !ident_start(t_[pos_].text[0]))
            express_fail(line(), "identifier expected");
        return t_[pos_++].text;
    }

    void expect(const char* s) {
        if (pos_ >= t_.size() || t_[pos_].text != s) express_fail(line(), std::string("'") + s + "' expected");
        ++pos_;
    }

    void skip_to(const char* end_kw) {
        int start = line();
        while (pos_ < t_.size() && !is_kw(t_[pos_], end_kw)) ++pos_;
        if (pos_ >= t_.size()) express_fail(start, std::string(end_kw) + " missing");
        ++pos_;
        if (pos_ < t_.size() && t_[pos_].text == ";") ++pos_;
    }

    // The tokens of one statement: up to the ';' outside brackets. The ';'
    // is consumed.
    std::vector<Token> statement() {
        std::vector<Token> out;
        int depth = 0;
        int start = line();
        while (pos_ < t_.size()) {
            const Token& tok = t_[pos_++];
            if (!tok.string) {
                if (tok.text == "(" || tok.text == "[") ++depth;
                if (tok.text == ")" || tok.text == "]") --depth;
                if (tok.text == ";" && depth == 0) return out;
            }
            out.push_back(tok);
        }
        express_fail(start, "statement without ';'");
    }

    static std::string join(const std::vector<Token>& toks, size_t from, size_t to) {
        std::string s;
        for (size_t k = from; k < to; ++k) {
            const std::string& x = toks[k].text;
            bool tight = x == "[" || x == "]" || x == ":" || x == "," || x == ")";
            bool prev_tight = !s.empty() && (s.back() == '[' || s.back() == ':' || s.back() == '(');
            if (!s.empty() && !tight && !prev_tight) s += ' ';
            if (x == "[" && !s.empty() && s.back() != ' ') s += ' ';
            s += toks[k].string ? "'" + x + "'" : x;
        }
        return s;
    }

    Type parse_type() {
        Type ty;
        ty.name = take_ident();
        expect("=");
        std::vector<Token> st = statement();
        if (st.empty()) express_fail(line(), "type " + ty.name + " without definition");
        size_t k = 0;
        if (is_kw(st[0], "EXTENSIBLE")) ++k;
        if (k < st.size() && is_kw(st[k], "GENERIC_ENTITY")) ++k;
        if (k < st.size() && is_kw(st[k], "ENUMERATION")) {
            ty.kind = TypeKind::Enumeration;
        } else if (k < st.size() && is_kw(st[k], "SELECT")) {
            ty.kind = TypeKind::Select;
        } else {
            ty.kind = TypeKind::Defined;
            ty.underlying = join(st, 0, st.size());
        }
        skip_to("END_TYPE");
        return ty;
    }

    Entity parse_entity() {
        Entity e;
        e.name = take_ident();
        std::vector<Token> head = statement();
        for (size_t k = 0; k < head.size(); ++k) {
            if (is_kw(head[k], "ABSTRACT")) e.abstract = true;
            if (is_kw(head[k], "SUBTYPE") && k + 3 < head.size() && is_kw(head[k + 1], "OF") &&
                head[k + 2].text == "(") {
                e.supertype = head[k + 3].text;
                if (k + 4 >= head.size() || head[k + 4].text != ")")
                    express_fail(head[k].line, e.name + ": only single inheritance is supported");
            }
        }
        enum class Section { Explicit, Derive, Inverse, Unique, Where } section = Section::Explicit;
        for (;;) {
            if (pos_ >= t_.size()) express_fail(line(), e.name + ": END_ENTITY missing");
            if (is_kw(t_[pos_], "END_ENTITY")) {
                ++pos_;
                expect(";");
                return e;
            }
            if (is_kw(t_[pos_], "DERIVE")) {
                section = Section::Derive;
                ++pos_;
                continue;
            }
            if (is_kw(t_[pos_], "INVERSE")) {
                section = Section::Inverse;
                ++pos_;
                continue;
            }
            if (is_kw(t_[pos_], "UNIQUE")) {
                section = Section::Unique;
                ++pos_;
                continue;
            }
            if (is_kw(t_[pos_], "WHERE")) {
                section = Section::Where;
                ++pos_;
                continue;
            }
            int at = line();
            std::vector<Token> st = statement();
            if (st.empty()) continue;
            // A redeclaration "SELF\Super.Name" refines an inherited attribute.
            bool redeclared = st[0].text == "SELF";
            std::string name;
            size_t colon = 0;
            if (redeclared) {
                // SELF \ Super . Name :
                if (st.size() < 6 || st[1].text != "\\" || st[3].text != ".")
                    express_fail(at, e.name + ": malformed redeclaration");
                name = st[4].text;
                colon = 5;
            } else {
                name = st[0].text;
                colon = 1;
            }
            if (section == Section::Unique || section == Section::Where) continue;
            if (colon >= st.size() || st[colon].text != ":") express_fail(at, e.name + ": ':' expected");
            if (section == Section::Explicit) {
                if (redeclared) continue;  // same attribute, narrower type
                Attribute a;
                a.name = name;
                size_t k = colon + 1;
                if (k < st.size() && is_kw(st[k], "OPTIONAL")) {
                    a.optional = true;
                    ++k;
                }
                a.type = join(st, k, st.size());
                e.attributes.push_back(std::move(a));
            } else if (section == Section::Derive) {
                if (redeclared) e.derived.push_back(name);
            } else if (section == Section::Inverse) {
                if (redeclared) continue;
                Inverse inv;
                inv.name = name;
                size_t k = colon + 1;
                if (k < st.size() && (is_kw(st[k], "SET") || is_kw(st[k], "BAG"))) {
                    inv.aggregate = true;
                    while (k < st.size() && !is_kw(st[k], "OF")) ++k;
                    ++k;
                }
                if (k + 2 >= st.size() || !is_kw(st[k + 1], "FOR"))
                    express_fail(at, e.name + "." + name + ": malformed inverse attribute");
                inv.entity = st[k].text;
                inv.for_attribute = st[k + 2].text;
                e.inverses.push_back(std::move(inv));
            }
        }
    }
};

std::string cpp_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

Schema parse(std::string_view text) {
    Schema schema = Parser(tokenize(text)).run();
    // Every supertype and every inverse must name a declared entity, and an
    // inverse must name an attribute of that entity or of its supertypes.
    std::map<std::string, const Entity*> by_name;
    for (const Entity& e : schema.entities) by_name[e.name] = &e;
    auto has_attribute = [&](const Entity* e, const std::string& attr) {
        std::set<const Entity*> seen;
        while (e && seen.insert(e).second) {
            for (const Attribute& a : e->attributes)
                if (a.name == attr) return true;
            auto it = by_name.find(e->supertype);
            e = it == by_name.end() ? nullptr : it->second;
        }
        return false;
    };
    for (const Entity& e : schema.entities) {
        if (!e.supertype.empty() && !by_name.count(e.supertype))
            throw base::ValueError(e.name + ": unknown supertype " + e.supertype);
        for (const Inverse& inv : e.inverses) {
            auto it = by_name.find(inv.entity);
            if (it == by_name.end())
                throw base::ValueError(e.name + "." + inv.name + ": unknown entity " + inv.entity);
            if (!has_attribute(it->second, inv.for_attribute))
                throw base::ValueError(e.name + "." + inv.name + ": " + inv.entity + " has no attribute " +
                                       inv.for_attribute);
        }
    }
    return schema;
}

std::string generate_tables(const Schema& schema, const std::string& symbol,
                            const std::string& source_note) {
    std::map<std::string, int> index;
    for (size_t k = 0; k < schema.entities.size(); ++k) index[schema.entities[k].name] = static_cast<int>(k);

    std::ostringstream o;
    o << "// Tables of the IFC schema " << schema.name << ", generated by ifc_express_tables from\n"
      << "// " << source_note << ". Do not edit: regenerate instead.\n"
      << "// clang-format off\n"
      << "#include \"ifc/schema_data.hpp\"\n\n"
      << "namespace ifc::schema_tables {\nnamespace {\n\n"
      << "using detail::AttributeRow;\nusing detail::EntityRow;\nusing detail::InverseRow;\nusing detail::TypeRow;\n\n";

    o << "const AttributeRow kAttributes[] = {\n";
    size_t n_attr = 0;
    for (const Entity& e : schema.entities)
        for (const Attribute& a : e.attributes) {
            o << "    {" << cpp_string(a.name) << ", " << cpp_string(a.type) << ", "
              << (a.optional ? "true" : "false") << "},\n";
            ++n_attr;
        }
    if (n_attr == 0) o << "    {\"\", \"\", false},\n";
    o << "};\n\n";

    o << "const InverseRow kInverses[] = {\n";
    size_t n_inv = 0;
    for (const Entity& e : schema.entities)
        for (const Inverse& inv : e.inverses) {
            o << "    {" << cpp_string(inv.name) << ", " << index.at(inv.entity) << " /* " << inv.entity
              << " */, " << cpp_string(inv.for_attribute) << ", " << (inv.aggregate ? "true" : "false")
              << "},\n";
            ++n_inv;
        }
    if (n_inv == 0) o << "    {\"\", -1, \"\", false},\n";
    o << "};\n\n";

    o << "const EntityRow kEntities[] = {\n";
    int attr_at = 0, inv_at = 0;
    for (const Entity& e : schema.entities) {
        int super = e.supertype.empty() ? -1 : index.at(e.supertype);
        o << "    {" << cpp_string(e.name) << ", " << super << ", " << (e.abstract ? "true" : "false") << ", "
          << attr_at << ", " << e.attributes.size() << ", " << inv_at << ", " << e.inverses.size() << "},\n";
        attr_at += static_cast<int>(e.attributes.size());
        inv_at += static_cast<int>(e.inverses.size());
    }
    o << "};\n\n";

    o << "const TypeRow kTypes[] = {\n";
    for (const Type& t : schema.types) {
        char kind = t.kind == TypeKind::Enumeration ? 'E' : t.kind == TypeKind::Select ? 'S' : 'D';
        o << "    {" << cpp_string(t.name) << ", '" << kind << "', " << cpp_string(t.underlying) << "},\n";
    }
    if (schema.types.empty()) o << "    {\"\", 'D', \"\"},\n";
    o << "};\n\n";

    o << "}  // namespace\n\n"
      << "extern const detail::SchemaTables " << symbol << " = {\n"
      << "    " << cpp_string(schema.name) << ",\n"
      << "    kEntities, " << schema.entities.size() << ",\n"
      << "    kAttributes, kInverses,\n"
      << "    kTypes, " << schema.types.size() << ",\n"
      << "};\n\n"
      << "}  // namespace ifc::schema_tables\n";
    return o.str();
}

}  // namespace ifc::express
