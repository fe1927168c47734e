#include "ifc/express/express.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "base/errors.hpp"
#include "ifc/schema_data.hpp"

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

namespace {

struct Range {
    int begin = 0, count = 0;
};

// What ifc::Schema offers of a schema, worked out here so that the reader
// only copies it: every entity's complete attribute and inverse lists (laid
// out so that a subtype extends its supertype's list in place where it can),
// depths, subtypes, descendants and the two name tables.
struct Layout {
    std::vector<int> supertype, depth;
    struct Attr {
        const Attribute* attribute = nullptr;
        int owner = -1;
    };
    struct Inv {
        const Inverse* inverse = nullptr;
        int entity = -1, for_index = -1, owner = -1;
    };
    std::vector<Attr> attributes;
    std::vector<Inv> inverses;
    std::vector<Range> attribute_range, inverse_range, subtype_range;
    std::vector<int> subtypes, descendants, descendant_at;
    std::vector<int> entity_cells, type_cells;
};

// Places entity k's list in `pool`: its supertype's list followed by its own
// rows. When the supertype's list ends the pool (k is the first of its
// subtypes to add rows) the own rows just follow it; a subtype adding none
// shares its supertype's list; any other subtype copies the inherited rows.
template <class Row>
void place(int k, int super, const std::vector<Row>& own, std::vector<Row>& pool, std::vector<Range>& range) {
    const int end = static_cast<int>(pool.size());
    Range r{end, 0};
    if (super >= 0) {
        const Range inherited = range[static_cast<size_t>(super)];
        if (own.empty()) {
            r = inherited;
        } else if (inherited.begin + inherited.count == end) {
            r = inherited;
        } else {
            const std::vector<Row> copy(pool.begin() + inherited.begin,
                                        pool.begin() + inherited.begin + inherited.count);
            pool.insert(pool.end(), copy.begin(), copy.end());
            r.count = inherited.count;
        }
    }
    pool.insert(pool.end(), own.begin(), own.end());
    r.count += static_cast<int>(own.size());
    range[static_cast<size_t>(k)] = r;
}

// The reader's name table: a power of two of at least twice as many cells
// as names, filled in index order with linear probing.
std::vector<int> name_cells(const std::vector<std::string_view>& names) {
    size_t cap = 16;
    while (cap < names.size() * 2) cap *= 2;
    std::vector<int> cells(cap, -1);
    for (size_t k = 0; k < names.size(); ++k) {
        uint64_t c = detail::name_hash(names[k]) & (cap - 1);
        while (cells[c] >= 0) c = (c + 1) & (cap - 1);
        cells[c] = static_cast<int>(k);
    }
    return cells;
}

Layout lay_out(const Schema& schema) {
    const size_t n = schema.entities.size();
    std::map<std::string, int> index;
    for (size_t k = 0; k < n; ++k) index[schema.entities[k].name] = static_cast<int>(k);
    Layout l;
    l.supertype.assign(n, -1);
    l.depth.assign(n, 0);
    std::vector<std::vector<int>> children(n);
    std::vector<int> roots;
    for (size_t k = 0; k < n; ++k) {
        const Entity& e = schema.entities[k];
        if (e.supertype.empty()) {
            roots.push_back(static_cast<int>(k));
        } else {
            l.supertype[k] = index.at(e.supertype);
            children[static_cast<size_t>(l.supertype[k])].push_back(static_cast<int>(k));
        }
    }
    for (size_t k = 0; k < n; ++k) {
        int d = 0;
        for (int s = l.supertype[k]; s >= 0; s = l.supertype[static_cast<size_t>(s)])
            if (++d > static_cast<int>(n)) throw base::ValueError(schema.entities[k].name + ": supertype cycle");
        l.depth[k] = d;
    }

    // Supertypes before their subtypes, each family in one run, so that a
    // subtype can extend the list just placed. Of an entity's subtypes, those
    // that add attributes come first: one of them extends the list in place,
    // where a subtype adding none would share it and leave the place to a
    // subtype of its own.
    std::vector<int> order;
    order.reserve(n);
    std::vector<int> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const int k = stack.back();
        stack.pop_back();
        order.push_back(k);
        std::vector<int> next = children[static_cast<size_t>(k)];
        std::stable_partition(next.begin(), next.end(),
                              [&](int c) { return !schema.entities[static_cast<size_t>(c)].attributes.empty(); });
        stack.insert(stack.end(), next.rbegin(), next.rend());
    }

    l.attribute_range.resize(n);
    for (int k : order) {
        std::vector<Layout::Attr> own;
        for (const Attribute& a : schema.entities[static_cast<size_t>(k)].attributes) own.push_back({&a, k});
        place(k, l.supertype[static_cast<size_t>(k)], own, l.attributes, l.attribute_range);
    }
    l.inverse_range.resize(n);
    for (int k : order) {
        std::vector<Layout::Inv> own;
        for (const Inverse& inv : schema.entities[static_cast<size_t>(k)].inverses) {
            Layout::Inv row{&inv, index.at(inv.entity), -1, k};
            const Range r = l.attribute_range[static_cast<size_t>(row.entity)];
            for (int a = 0; a < r.count && row.for_index < 0; ++a)
                if (l.attributes[static_cast<size_t>(r.begin + a)].attribute->name == inv.for_attribute)
                    row.for_index = a;
            own.push_back(row);
        }
        place(k, l.supertype[static_cast<size_t>(k)], own, l.inverses, l.inverse_range);
    }

    l.subtype_range.resize(n);
    for (size_t k = 0; k < n; ++k) {
        l.subtype_range[k] = {static_cast<int>(l.subtypes.size()), static_cast<int>(children[k].size())};
        l.subtypes.insert(l.subtypes.end(), children[k].begin(), children[k].end());
    }
    // An entity is one of its own descendants and of its every supertype's.
    std::vector<std::vector<int>> below(n);
    for (size_t k = 0; k < n; ++k)
        for (int a = static_cast<int>(k); a >= 0; a = l.supertype[static_cast<size_t>(a)])
            below[static_cast<size_t>(a)].push_back(static_cast<int>(k));
    for (size_t k = 0; k < n; ++k) {
        l.descendant_at.push_back(static_cast<int>(l.descendants.size()));
        l.descendants.insert(l.descendants.end(), below[k].begin(), below[k].end());
    }
    l.descendant_at.push_back(static_cast<int>(l.descendants.size()));

    std::vector<std::string_view> names;
    for (const Entity& e : schema.entities) names.push_back(e.name);
    l.entity_cells = name_cells(names);
    names.clear();
    for (const Type& t : schema.types) names.push_back(t.name);
    l.type_cells = name_cells(names);
    return l;
}

// Numbers the distinct texts in the order of their first use.
class Texts {
public:
    int id(const std::string& s) {
        auto [it, added] = ids_.emplace(s, static_cast<int>(texts_.size()));
        if (added) texts_.push_back(s);
        return it->second;
    }
    const std::vector<std::string>& texts() const { return texts_; }

private:
    std::map<std::string, int> ids_;
    std::vector<std::string> texts_;
};

void write_ints(std::ostringstream& o, const char* name, const std::vector<int>& v) {
    o << "const int " << name << "[] = {";
    for (size_t k = 0; k < v.size(); ++k) o << (k % 16 == 0 ? "\n    " : " ") << v[k] << ",";
    if (v.empty()) o << "\n    0,";
    o << "\n};\n\n";
}

}  // namespace

std::string generate_tables(const Schema& schema, const std::string& symbol,
                            const std::string& source_note) {
    const Layout l = lay_out(schema);
    const std::vector<Entity>& entities = schema.entities;
    auto entity_name = [&](int k) -> const std::string& { return entities[static_cast<size_t>(k)].name; };

    Texts texts;
    for (const Entity& e : entities) texts.id(e.name);
    for (const Layout::Attr& a : l.attributes) texts.id(a.attribute->name), texts.id(a.attribute->type);
    for (const Layout::Inv& i : l.inverses) texts.id(i.inverse->name), texts.id(i.inverse->for_attribute);
    for (const Type& t : schema.types) texts.id(t.name), texts.id(t.underlying);

    std::ostringstream o;
    o << "// Tables of the IFC schema " << schema.name << ", generated by ifc_express_tables from\n"
      << "// " << source_note << ". Do not edit: regenerate instead.\n"
      << "// clang-format off\n"
      << "#include \"ifc/schema_data.hpp\"\n\n"
      << "namespace ifc::schema_tables {\nnamespace {\n\n"
      << "using detail::AttributeRow;\nusing detail::EntityRow;\nusing detail::InverseRow;\nusing detail::TypeRow;\n\n";

    o << "const char kText[] =\n";
    std::vector<int> text_at{0};
    for (size_t k = 0; k < texts.texts().size(); ++k) {
        const std::string& s = texts.texts()[k];
        o << "    /* " << k << " */ " << cpp_string(s) << "\n";
        text_at.push_back(text_at.back() + static_cast<int>(s.size()));
    }
    o << "    \"\";\n\n";
    write_ints(o, "kTextAt", text_at);

    o << "const AttributeRow kAttributes[] = {\n";
    for (const Layout::Attr& a : l.attributes)
        o << "    {" << texts.id(a.attribute->name) << ", " << texts.id(a.attribute->type) << ", " << a.owner << ", "
          << (a.attribute->optional ? "true" : "false") << "},  // " << entity_name(a.owner) << "." << a.attribute->name
          << "\n";
    if (l.attributes.empty()) o << "    {0, 0, -1, false},\n";
    o << "};\n\n";

    o << "const InverseRow kInverses[] = {\n";
    for (const Layout::Inv& i : l.inverses)
        o << "    {" << texts.id(i.inverse->name) << ", " << i.entity << ", " << texts.id(i.inverse->for_attribute)
          << ", " << i.for_index << ", " << i.owner << ", " << (i.inverse->aggregate ? "true" : "false") << "},  // "
          << entity_name(i.owner) << "." << i.inverse->name << " of " << entity_name(i.entity) << "."
          << i.inverse->for_attribute << "\n";
    if (l.inverses.empty()) o << "    {0, -1, 0, -1, -1, false},\n";
    o << "};\n\n";

    o << "const EntityRow kEntities[] = {\n";
    for (size_t k = 0; k < entities.size(); ++k) {
        const Range a = l.attribute_range[k], i = l.inverse_range[k], s = l.subtype_range[k];
        o << "    {" << texts.id(entities[k].name) << ", " << l.supertype[k] << ", " << l.depth[k] << ", "
          << (entities[k].abstract ? "true" : "false") << ", " << a.begin << ", " << a.count << ", " << i.begin << ", "
          << i.count << ", " << s.begin << ", " << s.count << "},  // " << k << " " << entities[k].name << "\n";
    }
    if (entities.empty()) o << "    {0, -1, 0, false, 0, 0, 0, 0, 0, 0},\n";
    o << "};\n\n";

    write_ints(o, "kSubtypes", l.subtypes);
    write_ints(o, "kDescendants", l.descendants);
    write_ints(o, "kDescendantAt", l.descendant_at);

    o << "const TypeRow kTypes[] = {\n";
    for (const Type& t : schema.types) {
        char kind = t.kind == TypeKind::Enumeration ? 'E' : t.kind == TypeKind::Select ? 'S' : 'D';
        o << "    {" << texts.id(t.name) << ", " << texts.id(t.underlying) << ", '" << kind << "'},  // " << t.name
          << "\n";
    }
    if (schema.types.empty()) o << "    {0, 0, 'D'},\n";
    o << "};\n\n";

    write_ints(o, "kEntityNames", l.entity_cells);
    write_ints(o, "kTypeNames", l.type_cells);

    o << "}  // namespace\n\n"
      << "extern const detail::SchemaTables " << symbol << " = {\n"
      << "    " << cpp_string(schema.name) << ",\n"
      << "    kText, kTextAt,\n"
      << "    kEntities, " << entities.size() << ",\n"
      << "    kAttributes, " << l.attributes.size() << ",\n"
      << "    kInverses, " << l.inverses.size() << ",\n"
      << "    kSubtypes, kDescendants, kDescendantAt,\n"
      << "    kTypes, " << schema.types.size() << ",\n"
      << "    kEntityNames, " << l.entity_cells.size() << ",\n"
      << "    kTypeNames, " << l.type_cells.size() << ",\n"
      << "};\n\n"
      << "}  // namespace ifc::schema_tables\n";
    return o.str();
}

}  // namespace ifc::express
