#pragma once
// Damage to one record of an IFC model at a time, as files arrive damaged:
// a decimal comma that splits a number in two ("200,5" for 200.5), a number
// lost from a list, a reference to an instance the file does not hold
// (#99999), a line deleted that other records name, and a reference that
// leads back to its own record (a loop). Only the records a part of the
// model rests on are damaged: the part's own record and all it names, the
// relations that give it openings, material, property sets and type (with
// what they name on that side), and the relation to its assembly. Which
// part rests on which record is read from the text itself, not by the
// converter: each record's references, followed.
//
// What the converter must make of each: an ERROR row whose error names the
// damaged record (or the number that leads nowhere), and no row that is not
// an error placing an instance of a part resting on it (never OK with part
// of the geometry).

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>

#include "base/csv.hpp"
#include "base/json.hpp"

namespace recordmutations {

struct Record {
    int id = 0;
    std::string cls;   // upper case, as written
    std::string line;  // "#12=IFCBEAM(...);"
    size_t args = 0;   // where the arguments begin in `line` (its first '(')
};

// A span of a record's line.
struct Span {
    size_t at = 0, len = 0;
};

// The references (#n) of a record's arguments, outside quoted texts.
inline std::vector<Span> refs_in(const Record& r) {
    std::vector<Span> out;
    const std::string& s = r.line;
    bool text = false;
    for (size_t k = r.args; k < s.size(); ++k) {
        if (s[k] == '\'') text = !text;
        if (text || s[k] != '#') continue;
        size_t e = k + 1;
        while (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) ++e;
        if (e > k + 1) out.push_back({k, e - k});
        k = e - 1;
    }
    return out;
}

// The reals written with a decimal point and digits around it only (no
// exponent), outside quoted texts: where a decimal comma splits a number.
inline std::vector<Span> reals_in(const Record& r) {
    std::vector<Span> out;
    const std::string& s = r.line;
    bool text = false;
    for (size_t k = r.args; k < s.size(); ++k) {
        if (s[k] == '\'') text = !text;
        if (text || !std::isdigit(static_cast<unsigned char>(s[k])) || s[k - 1] == '#' ||
            std::isalnum(static_cast<unsigned char>(s[k - 1])) || s[k - 1] == '.')
            continue;
        size_t e = k;
        while (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) ++e;
        if (e >= s.size() || s[e] != '.') {
            k = e;
            continue;
        }
        size_t f = e + 1;
        while (f < s.size() && std::isdigit(static_cast<unsigned char>(s[f]))) ++f;
        if (f < s.size() && (s[f] == 'E' || s[f] == 'e')) {
            k = f;
            continue;
        }
        out.push_back({k, f - k});
        k = f;
    }
    return out;
}

// The lists of numbers alone ("(0.,0.,1.)"), each as the span of its
// elements' text.
inline std::vector<Span> numeric_lists_in(const Record& r) {
    std::vector<Span> out;
    static const std::regex list(R"(\(([-+0-9.Ee]+(?:,[-+0-9.Ee]+)*)\))");
    const std::string s = r.line.substr(r.args + 1);
    for (std::sregex_iterator it(s.begin(), s.end(), list), end; it != end; ++it)
        out.push_back({r.args + 1 + static_cast<size_t>(it->position(1)), static_cast<size_t>(it->length(1))});
    return out;
}

struct Model {
    std::string text;
    std::map<int, Record> records;
    std::map<int, std::vector<int>> names;  // record -> the instances it names
    std::map<int, int> named_by;            // record -> how many records name it
};

inline Model read(const std::string& text) {
    Model m;
    m.text = text;
    static const std::regex head(R"(^#(\d+)=([A-Z0-9_]+)\()");
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::smatch h;
        if (std::regex_search(line, h, head)) {
            Record r;
            r.id = std::stoi(h[1]);
            r.cls = h[2];
            r.line = line;
            r.args = static_cast<size_t>(h.length(0)) - 1;
            for (const Span& s : refs_in(r)) m.names[r.id].push_back(std::stoi(line.substr(s.at + 1, s.len - 1)));
            m.records[r.id] = r;
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    for (const auto& [id, named] : m.names)
        for (int n : std::set<int>(named.begin(), named.end())) ++m.named_by[n];
    return m;
}

// The arguments of a record as texts (top level, split at commas outside
// parentheses and quotes).
inline std::vector<std::string> arguments(const Record& r) {
    std::vector<std::string> out;
    const std::string& s = r.line;
    int depth = 0;
    bool text = false;
    std::string cur;
    for (size_t k = r.args + 1; k < s.size(); ++k) {
        const char c = s[k];
        if (c == '\'') text = !text;
        if (!text && c == '(') ++depth;
        if (!text && c == ')' && depth-- == 0) {
            out.push_back(cur);
            break;
        }
        if (!text && c == ',' && depth == 0) {
            out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    return out;
}

inline int ref_of(const std::string& arg) { return arg.size() > 1 && arg[0] == '#' ? std::stoi(arg.substr(1)) : 0; }

struct Part {
    int id = 0;
    std::string guid;
    // The marks the converter may give the part when a property set it
    // reads its mark from is damaged: its Tag, its Name, or one of its own.
    std::vector<std::string> other_marks;
    std::set<int> reach;  // the records the part rests on
    std::set<int> fit;    // of those, the ones held to their class alone (its assembly)
};

inline void follow(const Model& m, int from, std::set<int>& into) {
    std::vector<int> todo{from};
    while (!todo.empty()) {
        const int id = todo.back();
        todo.pop_back();
        if (!m.records.count(id) || !into.insert(id).second) continue;
        if (const auto it = m.names.find(id); it != m.names.end())
            todo.insert(todo.end(), it->second.begin(), it->second.end());
    }
}

inline std::vector<Part> parts_of(const Model& m) {
    static const std::map<std::string, std::string> kClasses = {
        {"IFCBEAM", "Beam"},     {"IFCBEAMSTANDARDCASE", "Beam"},
        {"IFCCOLUMN", "Column"}, {"IFCCOLUMNSTANDARDCASE", "Column"},
        {"IFCMEMBER", "Member"}, {"IFCMEMBERSTANDARDCASE", "Member"},
        {"IFCPLATE", "Plate"},   {"IFCPLATESTANDARDCASE", "Plate"}};
    std::vector<Part> out;
    for (const auto& [id, r] : m.records) {
        const auto cls = kClasses.find(r.cls);
        if (cls == kClasses.end()) continue;
        Part p;
        p.id = id;
        const std::vector<std::string> a = arguments(r);
        p.guid = a.empty() ? std::string() : a[0].substr(1, a[0].size() - 2);
        for (size_t k : {size_t(7), size_t(2)})
            if (k < a.size() && a[k].size() > 2 && a[k].front() == '\'')
                p.other_marks.push_back(a[k].substr(1, a[k].size() - 2));
        p.other_marks.push_back(cls->second + "_" + p.guid.substr(0, 8));
        follow(m, id, p.reach);
        out.push_back(p);
    }
    // The relations a part is read through, with the records on their other side.
    for (const auto& [id, r] : m.records) {
        const std::vector<std::string> a = arguments(r);
        if (a.size() < 6) continue;
        auto lists = [&](const std::string& arg, int part) {
            return arg.find("#" + std::to_string(part) + ",") != std::string::npos ||
                   arg.find("#" + std::to_string(part) + ")") != std::string::npos;
        };
        for (Part& p : out) {
            if (r.cls == "IFCRELVOIDSELEMENT" && ref_of(a[4]) == p.id) {
                p.reach.insert(id);
                follow(m, ref_of(a[5]), p.reach);
            } else if ((r.cls == "IFCRELASSOCIATESMATERIAL" || r.cls == "IFCRELDEFINESBYPROPERTIES" ||
                        r.cls == "IFCRELDEFINESBYTYPE") &&
                       lists(a[4], p.id)) {
                p.reach.insert(id);
                follow(m, ref_of(a[5]), p.reach);
            } else if (r.cls == "IFCRELAGGREGATES" && lists(a[5], p.id)) {
                p.reach.insert(id);
                if (const int whole = ref_of(a[4]); whole && !p.reach.count(whole)) {
                    p.reach.insert(whole);
                    p.fit.insert(whole);
                }
            }
        }
    }
    return out;
}

struct Mutation {
    std::string kind;  // comma, drop, dangling, deleted, loop
    int record = 0;
    std::string text;        // the damaged model
    std::string named;       // a pattern the ERROR row must name (ECMAScript)
    std::vector<int> parts;  // the parts resting on the record
    std::string what;        // in words, for a failure's message
};

// The references of a relation that the damage may reach: the one on its
// other side (a relation's own list of related parts names no record of
// theirs).
inline std::vector<Span> walked_refs(const Record& r) {
    std::vector<Span> all = refs_in(r);
    if (r.cls.rfind("IFCREL", 0) != 0) return all;
    const std::vector<std::string> a = arguments(r);
    const size_t side = r.cls == "IFCRELAGGREGATES" ? 4 : 5;
    if (a.size() <= side) return {};
    const int target = ref_of(a[side]);
    std::vector<Span> out;
    for (const Span& s : all)
        if (std::stoi(r.line.substr(s.at + 1, s.len - 1)) == target) out.push_back(s);
    return out.empty() ? out : std::vector<Span>{out.back()};
}

inline std::string replaced(const Model& m, int id, const std::string& line) {
    const std::string& old = m.records.at(id).line;
    const size_t at = m.text.find("\n" + old + "\n");
    return m.text.substr(0, at + 1) + line + m.text.substr(at + 1 + old.size());
}

// Every damage of one record the model's parts rest on.
inline std::vector<Mutation> mutations_of(const std::string& text) {
    const Model m = read(text);
    const std::vector<Part> parts = parts_of(m);
    std::set<int> targets;
    for (const Part& p : parts) targets.insert(p.reach.begin(), p.reach.end());
    std::vector<Mutation> out;
    for (int id : targets) {
        const Record& r = m.records.at(id);
        std::vector<int> resting;
        bool fit_only = true;  // a record only its class is held to: its references are not the parts'
        for (const Part& p : parts)
            if (p.reach.count(id)) {
                resting.push_back(p.id);
                fit_only = fit_only && p.fit.count(id);
            }
        const std::string label = "#" + std::to_string(id) + "=";
        auto add = [&](const char* kind, const std::string& t, const std::string& named, const std::string& what) {
            out.push_back({kind, id, t, named, resting, what});
        };
        for (const Span& s : reals_in(r)) {
            std::string line = r.line;
            const std::string num = line.substr(s.at, s.len);
            const size_t dot = num.find('.');
            const std::string comma = num.substr(0, dot) + "," + (dot + 1 < num.size() ? num.substr(dot + 1) : "0");
            line.replace(s.at, s.len, comma);
            add("comma", replaced(m, id, line), label, num + " written " + comma + " in " + r.line);
        }
        for (const Span& s : numeric_lists_in(r)) {
            const std::string items = r.line.substr(s.at, s.len);
            const size_t cut = items.rfind(',');
            std::string line = r.line;
            line.replace(s.at, s.len, cut == std::string::npos ? std::string() : items.substr(0, cut));
            add("drop", replaced(m, id, line), label, "the last value of (" + items + ") lost in " + r.line);
        }
        for (const Span& s : fit_only ? std::vector<Span>{} : walked_refs(r)) {
            std::string line = r.line;
            line.replace(s.at, s.len, "#99999");
            add("dangling", replaced(m, id, line), "#99999[^0-9].*" + label + "|" + label + ".*#99999[^0-9]",
                r.line.substr(s.at, s.len) + " written #99999 in " + r.line);
            line = r.line;
            line.replace(s.at, s.len, "#" + std::to_string(id));
            add("loop", replaced(m, id, line), label,
                r.line.substr(s.at, s.len) + " written #" + std::to_string(id) + " (its own record) in " + r.line);
        }
        if (m.named_by.count(id) && !resting.empty() &&
            std::find(resting.begin(), resting.end(), id) == resting.end()) {
            const size_t at = m.text.find("\n" + r.line + "\n");
            add("deleted", m.text.substr(0, at + 1) + m.text.substr(at + 2 + r.line.size()),
                "#" + std::to_string(id) + "([^0-9]|$)", "the line " + r.line + " deleted");
        }
    }
    return out;
}

// A sample of `per_kind` damages of each kind, drawn with `seed`.
inline std::vector<Mutation> sample(std::vector<Mutation> all, size_t per_kind, unsigned seed) {
    std::mt19937 rng(seed);
    std::shuffle(all.begin(), all.end(), rng);
    std::map<std::string, size_t> taken;
    std::vector<Mutation> out;
    for (Mutation& mu : all)
        if (taken[mu.kind]++ < per_kind) out.push_back(std::move(mu));
    return out;
}

// What is wrong with the converter's rows for one damaged model (its output
// folder), "" when they are right.
inline std::string judge(const Mutation& mu, const std::map<int, std::string>& guids, const QString& folder) {
    QFile report(QDir(folder).filePath("report.csv"));
    if (!report.open(QIODevice::ReadOnly)) return "no report";
    QByteArray bytes = report.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.mid(3);
    const std::vector<QStringList> rows = base::csv::read_rows(QString::fromUtf8(bytes));
    if (rows.empty()) return "an empty report";
    const QStringList& head = rows[0];
    const qsizetype status = head.indexOf("status"), error = head.indexOf("error"), mark = head.indexOf("mark");
    const std::regex named(mu.named);
    bool found = false;
    for (size_t k = 1; k < rows.size(); ++k)
        if (rows[k].value(status) == "ERROR" && std::regex_search(rows[k].value(error).toStdString(), named))
            found = true;
    std::string why;
    if (!found) {
        why = "no ERROR row names the damaged record (" + mu.named + "):";
        for (size_t k = 1; k < rows.size(); ++k)
            why += " [" + rows[k].value(mark).toStdString() + " " + rows[k].value(status).toStdString() + " " +
                   rows[k].value(error).toStdString() + "]";
    }
    // No row but an error places an instance of a part resting on it.
    QFile placements(QDir(folder).filePath("placements.json"));
    if (placements.open(QIODevice::ReadOnly)) {
        const base::Json pl = base::parse_json(placements.readAll().toStdString());
        std::set<std::string> resting;
        for (int p : mu.parts)
            if (guids.count(p)) resting.insert(guids.at(p));
        for (const auto& row : pl) {
            const std::string m = row.value("mark", "");
            for (size_t k = 1; k < rows.size(); ++k) {
                if (rows[k].value(mark).toStdString() != m || rows[k].value(status) == "ERROR") continue;
                for (const auto& inst : row["instances"])
                    if (resting.count(inst.value("guid", "")))
                        why += (why.empty() ? "" : "; ") + std::string("row ") + m + " is " +
                               rows[k].value(status).toStdString() + " with the part " + inst.value("guid", "") +
                               " that rests on the damaged record";
            }
        }
    }
    return why;
}

}  // namespace recordmutations
