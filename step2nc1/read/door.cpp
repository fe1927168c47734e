// The scan of a STEP file before the kernel reads it.

#include "step2nc1/read/door.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Eigen/Geometry>

#include <Interface_Check.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_ReportEntity.hxx>
#include <StepGeom_BSplineCurve.hxx>
#include <StepGeom_BSplineSurface.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_HArray1OfCartesianPoint.hxx>
#include <StepGeom_HArray2OfCartesianPoint.hxx>
#include <StepShape_VertexPoint.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_HAsciiString.hxx>

#include <QFile>
#include <QStringList>

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "step2nc1/read/read.hpp"

namespace step2nc1::read {

namespace {

[[noreturn]] void refuse(const QString& cause) {
    throw ReadError(QStringLiteral("STEP file could not be read: ") + cause);
}

// A base::IOError's reason without the path it begins with.
QString cause_of(const base::IOError& e, const QString& path) {
    QString r = e.reason();
    if (r.startsWith(path + QStringLiteral(": "))) r = r.mid(path.size() + 2);
    return r;
}

// The text outside strings, binaries and comments, as one pass sees it.
class Scanner {
public:
    // `bounds`: the file is refused beyond the bounds of the converter's
    // work as well (solids in one file).
    explicit Scanner(bool bounds) : bounds_(bounds) {}
    void feed(const char* d, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) step(d[i]);
    }

    // What the records define and refer to, settled once the text is
    // read: the first of the faults below that the file has, or nothing.
    // Each is the smallest instance number of its kind.
    struct Fault {
        std::optional<uint64_t> twice;      // defined by two records
        std::optional<uint64_t> undefined;  // referred to, defined by none
        // A vertex or a vertex's point of a kind the kernel cannot build
        // from: the record that refers, the record it refers to, and what
        // was expected there.
        struct Misfit {
            uint64_t from = 0, to = 0;
            const char* from_type = "";
            const char* expected = "";
        };
        std::optional<Misfit> misfit;
        // The kernel's work to place the mapped items of the file: for each
        // record, its mapped items times its references (the translation
        // looks for every mapped item's placement among all items of the
        // representation that holds it), and the record of the most.
        double mapped_work = 0.0;
        uint64_t mapped_in = 0;
        size_t mapped_n = 0, mapped_of = 0;
        // The same for the joins (assemblies and their components, joined
        // representations): for each instance, the square of the joins it
        // takes part in (the translation of each join looks through all
        // the joins of the instances it joins), and the instance of the most.
        double joined_work = 0.0;
        uint64_t joined_at = 0;
        size_t joined_n = 0;
        std::vector<uint64_t> circle;   // #a > #b > … > #a: rests on itself
        size_t depth = 0;               // of the deepest chain of records
        std::vector<uint64_t> deepest;  // that chain, when deeper than MAX_STEP_DEPTH
    };
    Fault settle() {
        end_reference();
        if (in_value_) end_value();
        Fault fault;
        const size_t n = defined_.size();
        std::vector<uint32_t> order(n);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return defined_[a] < defined_[b]; });
        for (size_t i = 1; i < n; ++i)
            if (defined_[order[i]] == defined_[order[i - 1]]) {
                fault.twice = defined_[order[i]];
                return fault;
            }
        // The record of each number: a table when the numbers are dense (as
        // writers number them), else a search in the sorted numbers.
        const uint64_t top = n ? defined_[order[n - 1]] : 0;
        std::vector<uint32_t> table;
        constexpr uint32_t none = std::numeric_limits<uint32_t>::max();
        if (n && top <= 4 * static_cast<uint64_t>(n) + 1024) {
            table.assign(static_cast<size_t>(top) + 1, none);
            for (size_t i = 0; i < n; ++i) table[static_cast<size_t>(defined_[i])] = static_cast<uint32_t>(i);
        }
        auto record_of = [&](uint64_t number) -> uint32_t {
            if (!table.empty()) return number <= top ? table[static_cast<size_t>(number)] : none;
            const auto at = std::lower_bound(order.begin(), order.end(), number,
                                             [&](uint32_t r, uint64_t v) { return defined_[r] < v; });
            return at != order.end() && defined_[*at] == number ? *at : none;
        };
        auto lost = [&](uint64_t number) {
            if (!fault.undefined || number < *fault.undefined) fault.undefined = number;
        };
        // The references become the records they name, in place.
        for (uint64_t& r : refs_) {
            const uint32_t at = record_of(r);
            if (at == none) lost(r);
            r = at;
        }
        if (fault.undefined) return fault;
        for (const Expected& e : expected_) {
            const size_t to = static_cast<size_t>(refs_[static_cast<size_t>(e.ref)]);
            if (to < kinds_.size() && (kinds_[to] & e.kind)) continue;
            fault.misfit = Fault::Misfit{defined_[e.record], defined_[to], e.from_type,
                                         e.kind == kVertexPoint ? "VERTEX_POINT" : "CARTESIAN_POINT"};
            return fault;
        }
        std::vector<uint32_t>().swap(order);
        std::vector<uint32_t>().swap(table);
        double most = 0.0;
        for (size_t r = 0; r < n && !mapped_.empty(); ++r) {
            const size_t from = static_cast<size_t>(first_ref_[r]);
            const size_t to = r + 1 < n ? static_cast<size_t>(first_ref_[r + 1]) : refs_.size();
            size_t m = 0;
            for (size_t i = from; i < to; ++i) m += refs_[i] < mapped_.size() && mapped_[size_t(refs_[i])];
            const double work = double(m) * double(to - from);
            fault.mapped_work += work;
            if (work > most)
                most = work, fault.mapped_in = defined_[r], fault.mapped_n = m, fault.mapped_of = to - from;
        }
        {
            std::vector<uint32_t> joins(n, 0);
            for (const uint32_t l : links_) {
                const size_t from = static_cast<size_t>(first_ref_[l]);
                const size_t to = size_t(l) + 1 < n ? static_cast<size_t>(first_ref_[l + 1]) : refs_.size();
                for (size_t i = from; i < std::min(to, from + 2); ++i) ++joins[static_cast<size_t>(refs_[i])];
            }
            for (size_t r = 0; r < n; ++r) {
                const double j = joins[r];
                fault.joined_work += j * j;
                if (joins[r] > fault.joined_n) fault.joined_n = joins[r], fault.joined_at = defined_[r];
            }
        }
        walk(fault);
        return fault;
    }
    // What the text ends inside of, or nothing.
    const char* unfinished() const {
        switch (in_) {
            case In::String:
            case In::StringQuote: return "a string";
            case In::Binary: return "a binary value";
            case In::Comment:
            case In::CommentStar: return "a comment";
            default: return nullptr;
        }
    }
    // A value that is no number in a record the text ends inside of (the
    // record's ';' names it otherwise), or nothing.
    std::optional<QString> bad_value() const {
        if (!bad_value_) return std::nullopt;
        return bad_at_ ? QStringLiteral("instance #%1: %2, in %3 (line %4)")
                             .arg(*bad_at_)
                             .arg(*bad_value_, shown())
                             .arg(bad_line_)
                       : QStringLiteral("%1 (line %2)").arg(*bad_value_).arg(bad_line_);
    }

private:
    // "#n =" defines the instance n wherever it stands outside strings and
    // comments (the kernel's reader takes it for the start of a record
    // there, also where it recovers from an error inside a record); the
    // references up to the next definition or ';' are the record's. Any
    // other "#n" refers to the instance n.
    enum class Hash { None, Digits, Blank };
    Hash hash_ = Hash::None;
    uint64_t number_ = 0;
    int number_digits_ = 0;
    bool in_record_ = false;
    std::vector<uint64_t> defined_;      // the number of each record, in the file's order
    std::vector<uint64_t> first_ref_;    // where each record's references begin in refs_
    std::vector<uint64_t> refs_;         // the records' references, one after the other
    std::vector<uint32_t> links_;        // the records that join their first two references (see walk)
    std::vector<unsigned char> mapped_;  // 1 for a MAPPED_ITEM record (up to the last one)
    // The kinds a vertex's references must be: the kernel's check of the
    // parsed model and its translation take an edge's ends for vertex
    // points and a vertex's point for a cartesian point without looking,
    // and a plain VERTEX or POINT (both valid types of the schema, standing
    // for no place) ended the process by a signal. Each record's kinds (bits,
    // up to the last record of one) and each reference that must name one.
    static constexpr unsigned char kVertexPoint = 1, kCartesianPoint = 2;
    std::vector<unsigned char> kinds_;
    struct Expected {
        uint64_t ref;   // its place in refs_
        size_t record;  // the record it stands in
        const char* from_type;
        unsigned char kind;
    };
    std::vector<Expected> expected_;
    std::string part_type_{};  // the part of a complex record whose values are read
    qint64 solids_ = 0;        // solid records (breps)
    // The record's type: the first name of a simple record, the names of a
    // complex one ("(A(…) B(…))"), read up to 48 characters.
    enum class Type { None, First, Simple, Complex };
    Type type_ = Type::None;
    std::string name_{};
    bool naming_ = false;
    bool bounds_ = true;
    std::string record_type_{};  // the type of a simple record, once read
    // A value that begins with a digit, a sign or a '.' (a number, or an
    // enumeration ".T."), held while it is read up to kValueText
    // characters, which no number of a real model comes near.
    static constexpr size_t kValueText = 400;
    bool in_value_ = false;
    std::string value_{};
    // The record's text from its "#n=", up to kShownText characters (line
    // ends as blanks), and the first value of it that is no number: named
    // with the whole record at its ';'.
    static constexpr size_t kShownText = 160;
    std::string shown_{};
    std::optional<QString> bad_value_{};
    std::optional<uint64_t> bad_at_{};  // the instance it is in
    qint64 bad_line_ = 0;

    QString shown() const {
        QString t = QString::fromUtf8(shown_.data(), qsizetype(std::min(shown_.size(), kShownText)));
        if (shown_.size() > kShownText) t += QStringLiteral("…");
        return t;
    }
    // One character of the record's text as it is shown: line ends and
    // tabs as blanks, one blank for a run of them, none after the '='.
    void show(char c) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (c == ' ' && (shown_.empty() || shown_.back() == ' ' || shown_.back() == '=')) return;
        shown_ += c;
    }
    static bool value_char(char c) { return name_char(c) || c == '.' || c == '+' || c == '-'; }
    // A number as the exchange format writes it: a sign, digits with at
    // most one '.' (a digit on either side of it), an exponent of at least
    // one digit: "12", "-1.5", "1.", ".5", "1.E-05", "-1.5e3".
    static bool number_text(std::string_view t) {
        size_t i = 0;
        const auto digits = [&] {
            const size_t from = i;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
            return i - from;
        };
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t n = digits();
        if (i < t.size() && t[i] == '.') {
            ++i;
            n += digits();
        }
        if (n == 0) return false;
        if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
            if (digits() == 0) return false;
        }
        return i == t.size();
    }
    // An enumeration: ".T.", ".UNSPECIFIED.", ".MILLI.".
    static bool enumeration(std::string_view t) {
        if (t.size() < 3 || t.front() != '.' || t.back() != '.') return false;
        if (!((t[1] >= 'A' && t[1] <= 'Z') || (t[1] >= 'a' && t[1] <= 'z') || t[1] == '_')) return false;
        return std::all_of(t.begin() + 1, t.end() - 1, name_char);
    }
    // The first fault of a record's values, named at its ';' with the
    // record's text (outside a record at once).
    void bad(const QString& what) {
        if (bad_value_) return;
        if (!in_record_) fail(what);
        bad_value_ = what;
        bad_at_ = defined_.back();
        bad_line_ = line_;
    }
    void end_value() {
        in_value_ = false;
        if (value_.size() <= kValueText && (number_text(value_) || enumeration(value_))) return;
        const bool cut = value_.size() > 40;
        bad(QStringLiteral("the value %1%2 is no number")
                .arg(base::py::repr(QString::fromLatin1(value_.data(), qsizetype(std::min<size_t>(value_.size(), 40)))),
                     cut ? QStringLiteral("…") : QString()));
    }

    // The "#n" read so far refers to n. Outside a record no reference
    // stands: there a record begins with its number and '='.
    void end_reference() {
        if (hash_ == Hash::None) return;
        hash_ = Hash::None;
        if (!in_record_) fail(QStringLiteral("a reference (#%1) outside any record").arg(number_));
        if (depth_ == 1) {
            const qint64 at = items_[1];
            if (record_type_ == "EDGE_CURVE" && (at == 1 || at == 2))
                expected_.push_back({refs_.size(), defined_.size() - 1, "EDGE_CURVE", kVertexPoint});
            else if (record_type_ == "VERTEX_POINT" && at == 1)
                expected_.push_back({refs_.size(), defined_.size() - 1, "VERTEX_POINT", kCartesianPoint});
        }
        refs_.push_back(number_);
    }
    template <size_t N>
    static bool one_of(const std::string& type, const char* const (&types)[N]) {
        return std::any_of(std::begin(types), std::end(types), [&](const char* t) { return type == t; });
    }
    // A type that joins two instances the kernel's translation follows from
    // the first to the second, one level of its recursion each: an assembly
    // and its component, two representations.
    static bool joins(const std::string& type) {
        static const char* const types[] = {"NEXT_ASSEMBLY_USAGE_OCCURRENCE",
                                            "ASSEMBLY_COMPONENT_USAGE",
                                            "PRODUCT_DEFINITION_USAGE",
                                            "PROMISSORY_USAGE_OCCURRENCE",
                                            "QUANTIFIED_ASSEMBLY_COMPONENT_USAGE",
                                            "SPECIFIED_HIGHER_USAGE_OCCURRENCE",
                                            "REPRESENTATION_RELATIONSHIP",
                                            "SHAPE_REPRESENTATION_RELATIONSHIP",
                                            "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION"};
        return one_of(type, types);
    }
    void end_name() {
        if (!naming_) return;
        naming_ = false;
        for (char& c : name_) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        const size_t r = defined_.size() - 1;
        if (joins(name_) && (links_.empty() || links_.back() != r)) links_.push_back(static_cast<uint32_t>(r));
        if (name_ == "MAPPED_ITEM") {
            mapped_.resize(r + 1, 0);
            mapped_[r] = 1;
        }
        if (name_ == "VERTEX_POINT" || name_ == "CARTESIAN_POINT") {
            kinds_.resize(r + 1, 0);
            kinds_[r] |= name_ == "VERTEX_POINT" ? kVertexPoint : kCartesianPoint;
        }
        if (type_ == Type::Complex) part_type_ = name_;
        if (bounds_ && solid(name_) && ++solids_ > MAX_STEP_SOLIDS)
            fail(QStringLiteral("more than %1 solids in one file").arg(MAX_STEP_SOLIDS));
        if (type_ == Type::Simple) {
            record_type_ = name_;
            type_ = Type::None;
        }
    }
    static bool may_be_empty(const std::string& type) {
        static const char* const types[] = {"SHAPE_REPRESENTATION",
                                            "ADVANCED_BREP_SHAPE_REPRESENTATION",
                                            "MANIFOLD_SURFACE_SHAPE_REPRESENTATION",
                                            "REPRESENTATION",
                                            "DEFINITIONAL_REPRESENTATION",
                                            "DRAUGHTING_MODEL",
                                            "MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION",
                                            "STYLED_ITEM",
                                            "OVER_RIDING_STYLED_ITEM",
                                            "PRESENTATION_LAYER_ASSIGNMENT",
                                            "PRESENTATION_STYLE_ASSIGNMENT",
                                            "SURFACE_SIDE_STYLE",
                                            "PRODUCT",
                                            "PRODUCT_RELATED_PRODUCT_CATEGORY",
                                            "APPLIED_GROUP_ASSIGNMENT",
                                            "GEOMETRIC_SET",
                                            "GEOMETRIC_CURVE_SET",
                                            "GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT",
                                            "GLOBAL_UNIT_ASSIGNED_CONTEXT"};
        return one_of(type, types);
    }
    static bool solid(const std::string& type) {
        return type == "MANIFOLD_SOLID_BREP" || type == "BREP_WITH_VOIDS" || type == "FACETED_BREP" ||
               type == "FACETED_BREP_AND_BREP_WITH_VOIDS";
    }
    // One walk along the references (refs_ holding record positions),
    // without recursion, and along the joins of the records that join two
    // others (from the first to the second): a circle of records that refer
    // to one another (the numbers around it, the first repeated at the end),
    // and the depth of the deepest chain of records, the kernel's recursion
    // (with that chain when it is deeper than the bound). A join that leads
    // back onto the walk's path counts for neither: writers differ in which
    // of two representations they name first.
    void walk(Fault& fault) const {
        const size_t n = defined_.size();
        auto refs_end = [&](size_t r) { return r + 1 < n ? first_ref_[r + 1] : refs_.size(); };
        // The joins as edges, grouped by the record they start from.
        std::vector<std::pair<uint32_t, uint32_t>> joined;
        for (const uint32_t l : links_) {
            const uint64_t a = first_ref_[l];
            if (a + 1 < refs_end(l))
                joined.push_back(
                    {static_cast<uint32_t>(refs_[size_t(a)]), static_cast<uint32_t>(refs_[size_t(a + 1)])});
        }
        std::sort(joined.begin(), joined.end());
        std::vector<uint32_t> join_at(n + 1, 0);
        for (const auto& j : joined) ++join_at[j.first + 1];
        for (size_t i = 0; i < n; ++i) join_at[i + 1] += join_at[i];
        // 0: not reached, 1: on the walk's path, 2: done with.
        std::vector<unsigned char> state(n, 0);
        std::vector<uint32_t> depth(n, 0), next(n, std::numeric_limits<uint32_t>::max());
        struct Step {
            size_t record;
            uint64_t next;  // its next reference in refs_, then its next join
        };
        std::vector<Step> path;
        uint32_t top_depth = 0, top_root = 0;
        for (size_t root = 0; root < n; ++root) {
            if (state[root]) continue;
            state[root] = 1;
            path.push_back({root, first_ref_[root]});
            while (!path.empty()) {
                Step& top = path.back();
                const uint64_t own = refs_end(top.record) - first_ref_[top.record];
                const uint64_t k = top.next - first_ref_[top.record];
                const uint64_t joins_here = join_at[top.record + 1] - join_at[top.record];
                if (k == own + joins_here) {
                    state[top.record] = 2;
                    const uint32_t d = depth[top.record] + 1;
                    depth[top.record] = d;
                    if (d > top_depth) top_depth = d, top_root = static_cast<uint32_t>(top.record);
                    const size_t done = top.record;
                    path.pop_back();
                    if (!path.empty() && d > depth[path.back().record])
                        depth[path.back().record] = d, next[path.back().record] = static_cast<uint32_t>(done);
                    continue;
                }
                ++top.next;
                const bool by_join = k >= own;
                const size_t to = by_join ? joined[size_t(join_at[top.record] + (k - own))].second
                                          : static_cast<size_t>(refs_[static_cast<size_t>(first_ref_[top.record] + k)]);
                if (state[to] == 2) {
                    if (depth[to] > depth[top.record])
                        depth[top.record] = depth[to], next[top.record] = static_cast<uint32_t>(to);
                    continue;
                }
                if (state[to] == 1) {
                    if (by_join) continue;
                    size_t from = path.size() - 1;
                    while (path[from].record != to) --from;
                    for (size_t i = from; i < path.size(); ++i) fault.circle.push_back(defined_[path[i].record]);
                    fault.circle.push_back(defined_[to]);
                    return;
                }
                state[to] = 1;
                path.push_back({to, first_ref_[to]});
            }
        }
        fault.depth = top_depth;
        if (top_depth > MAX_STEP_DEPTH)
            for (uint32_t r = top_root; r != std::numeric_limits<uint32_t>::max(); r = next[r])
                fault.deepest.push_back(defined_[r]);
    }
    enum class In { Text, String, StringQuote, Binary, Comment, CommentStar };
    In in_ = In::Text;
    bool slash_ = false;  // a '/' just before, in the text
    char last_ = '\n';    // the text's character before
    enum class Slot { None, Open, Comma };
    Slot slot_ = Slot::None;  // after a '(' or a ',' in a list, no value yet
    enum class Word { None, Name, Blank };
    Word word_ = Word::None;  // inside a name or the blanks after it
    int depth_ = 0;
    std::array<qint64, MAX_STEP_NESTING + 1> items_{};  // commas of each open list
    std::array<bool, MAX_STEP_NESTING + 1> listed_{};   // each open list a list of values
    qint64 record_ = 0;                                 // characters since the last ';'
    qint64 line_ = 1;

    [[noreturn]] void fail(const QString& what) { refuse(what + QStringLiteral(" (line %1)").arg(line_)); }

    void step(char c) {
        if (c == '\n') ++line_;
        // A NUL byte, which no STEP text holds: within a record whose
        // parentheses it throws out of step, the kernel's reader built an
        // instance of nothing and read through it (the process ended by a
        // signal).
        if (c == '\0') fail(QStringLiteral("a NUL byte in the text"));
        if (++record_ > MAX_STEP_RECORD)
            fail(QStringLiteral("a record longer than %1").arg(base::size_text(MAX_STEP_RECORD)));
        if (in_record_ && shown_.size() <= kShownText) show(c);
        switch (in_) {
            // Strings and binaries end as the kernel's reader ends them,
            // for what counts is the records it will see: a quote closes a
            // string only where a ',' or a ')' follows it (blanks and line
            // ends between), any other quote is text of the string (the
            // standard's '' as well); a binary is '"', hexadecimal digits
            // and '"', and a '"' before anything else is a character alone.
            case In::String:
                if (c == '\'') in_ = In::StringQuote;
                return;
            case In::StringQuote:
                if (c == ' ' || c == '\n' || c == '\r') return;
                if (c == ',' || c == ')') {
                    in_ = In::Text;
                    break;
                }
                in_ = c == '\'' ? In::StringQuote : In::String;
                return;
            case In::Binary:
                if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) return;
                in_ = In::Text;
                if (c == '"') return;
                break;
            case In::Comment:
                if (c == '*') in_ = In::CommentStar;
                return;
            case In::CommentStar: in_ = c == '/' ? In::Text : c == '*' ? In::CommentStar : In::Comment; return;
            case In::Text: break;
        }
        const char before = last_;
        last_ = c;
        // A list whose value is missing, "(6,,2)" or "(1,)": the kernel's
        // reader takes the record for damaged, and where a list follows in
        // it its recovery added a null instance to the model and read through
        // it (under the sanitizers the process ended by a signal; a release
        // build happened to refuse the file). Blanks and comments may stand
        // between.
        const bool closes_empty = c == ')' && slot_ == Slot::Open;
        if (slot_ != Slot::None) {
            if (c == ',' || (c == ')' && slot_ == Slot::Comma)) fail(QStringLiteral("a value missing in a list"));
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' && !(c == '*' && slash_))
                slot_ = Slot::None;
        }
        // A name (a type's, as the kernel's reader reads it) standing alone
        // as a value, before a ',' or a ')': the reader takes the record for
        // damaged, and its recovery adds an instance it never made to the
        // model (the process ended by a signal).
        bool after_name = false;
        if (word_ != Word::None) {
            if (word_ == Word::Name && name_char(c)) {
                if (naming_ && name_.size() <= 48) name_ += c;
                return;
            }
            end_name();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                word_ = Word::Blank;
                return;
            }
            word_ = Word::None;
            after_name = true;
            if (depth_ > 0 && (c == ',' || c == ')')) bad(QStringLiteral("a name where a value belongs"));
        }
        if (hash_ != Hash::None) {
            if (hash_ == Hash::Digits && c >= '0' && c <= '9' && number_ < 100'000'000'000'000'000ULL) {
                number_ = number_ * 10 + static_cast<uint64_t>(c - '0');
                ++number_digits_;
                return;
            }
            // "#=" or "#-5": no number, no instance, as the kernel reads it
            // (which then loses the records after it).
            if (number_digits_ == 0) fail(QStringLiteral("a '#' without an instance number"));
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                hash_ = Hash::Blank;
                return;
            }
            if (c == '=') {
                hash_ = Hash::None;
                defined_.push_back(number_);
                first_ref_.push_back(refs_.size());
                in_record_ = true;
                type_ = Type::First;
                record_type_.clear();
                part_type_.clear();
                shown_.assign(1, '#');  // keeps its room from record to record
                shown_ += std::to_string(number_);
                shown_ += '=';
                return;
            }
            end_reference();
        }
        if (in_value_) {
            if (value_char(c)) {
                if (value_.size() <= kValueText) value_ += c;
                return;
            }
            end_value();
        }
        const bool after_slash = slash_;
        slash_ = false;
        if (type_ == Type::First && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' &&
            !(c == '*' && after_slash))
            type_ = c == '('                                             ? Type::Complex
                    : ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? Type::Simple
                                                                         : Type::None;
        switch (c) {
            case '\'': in_ = In::String; return;
            case '"': in_ = In::Binary; return;
            case '/': slash_ = true; return;
            case '*':
                if (after_slash) in_ = In::Comment;
                return;
            case '#':
                hash_ = Hash::Digits;
                number_ = 0;
                number_digits_ = 0;
                return;
            case '(':
                if (++depth_ > MAX_STEP_NESTING)
                    fail(QStringLiteral("values nested too deeply (more than %1 levels)").arg(MAX_STEP_NESTING));
                items_[static_cast<size_t>(depth_)] = 0;
                // A list of values, not the values of a type (a record's, a
                // complex record part's or a typed value's) nor a complex
                // record's parts.
                listed_[static_cast<size_t>(depth_)] = !after_name && depth_ >= 2;
                slot_ = Slot::Open;
                return;
            case ')':
                // An empty list: the kernel's reader takes "()" for no list
                // at all, and the readers of most records then count and
                // follow the list they lack (a direction or a point of no
                // values, a loop of no edges, a trimmed curve of no trims, a
                // surface of no control points: each ended the process by a
                // signal). No sound solid holds one; the records below may
                // hold one (a representation or a style of nothing) and are
                // read without it.
                if (closes_empty && in_record_ && depth_ >= 2 && listed_[static_cast<size_t>(depth_)] &&
                    !may_be_empty(type_ == Type::Complex ? part_type_ : record_type_))
                    bad(QStringLiteral("an empty list"));
                // A point of more than three coordinates, a direction of
                // more than three ratios: a figure split at a decimal comma
                // ("1,5" for 1.5) reads as one more value.
                if (depth_ == 2 && items_[2] >= 3 && (record_type_ == "CARTESIAN_POINT" || record_type_ == "DIRECTION"))
                    bad(QStringLiteral("a %1 of %2 values (a comma inside a number?), at most 3")
                            .arg(record_type_ == "DIRECTION" ? QStringLiteral("direction") : QStringLiteral("point"))
                            .arg(items_[2] + 1));
                if (depth_ > 0) --depth_;
                return;
            case ',':
                if (depth_ > 0 && ++items_[static_cast<size_t>(depth_)] >= MAX_STEP_LIST)
                    fail(QStringLiteral("a list of more than %1 values").arg(MAX_STEP_LIST));
                if (depth_ > 0) slot_ = Slot::Comma;
                return;
            case ';':
                if (bad_value_) refuse(*bad_value());
                slot_ = Slot::None;
                in_record_ = false;
                type_ = Type::None;
                naming_ = false;
                record_ = 0;
                depth_ = 0;
                return;
            default:
                // A value that begins with a digit, a sign or a '.': read
                // whole, then held against the form of a number.
                if (depth_ > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) {
                    in_value_ = true;
                    value_.assign(1, c);
                    return;
                }
                // A name begins with a letter that no digit, letter, '_' or
                // '.' comes right before (an exponent, an enumeration).
                if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && !name_char(before) && before != '.') {
                    word_ = Word::Name;
                    if ((type_ == Type::Simple && depth_ == 0) || (type_ == Type::Complex && depth_ == 1)) {
                        naming_ = true;
                        name_.assign(1, c);
                    }
                }
                return;
        }
    }
    static bool name_char(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }
};

}  // namespace

namespace {

void check_step(const QString& path, bool bounds) {
    try {
        base::check_regular_file(path, MAX_STEP_BYTES);
    } catch (const base::IOError& e) {
        refuse(cause_of(e, path));
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) refuse(f.errorString());
    Scanner scan(bounds);
    QByteArray block(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = f.read(block.data(), block.size());
        if (got < 0) refuse(f.errorString());
        if (got == 0) break;
        qsizetype from = 0;
        if (total == 0) {
            // A text of two or four bytes a character is no STEP file: its
            // byte-order mark says so before anything is read as records.
            // A UTF-8 one is passed over, as the reading passes it.
            const base::Bom mark = base::detect_bom(std::string_view(block.constData(), static_cast<size_t>(got)));
            if (mark == base::Bom::Utf16LE || mark == base::Bom::Utf16BE)
                refuse(
                    QStringLiteral("the file is UTF-16 text (it begins with a UTF-16 byte-order mark); a STEP file is "
                                   "8-bit text: save it as UTF-8 or ASCII"));
            if (mark == base::Bom::Utf8) from = 3;
        }
        total += got;
        // A file that grows while it is scanned is bounded as well.
        if (total > MAX_STEP_BYTES) refuse(QStringLiteral("larger than %1").arg(base::size_text(MAX_STEP_BYTES)));
        scan.feed(block.constData() + from, got - from);
    }
    if (total == 0) refuse(QStringLiteral("the file is empty"));
    const Scanner::Fault fault = scan.settle();
    // A value that is no number in the last record, which no ';' ends.
    if (const std::optional<QString> bad = scan.bad_value()) refuse(*bad);
    // Two records of one number: the kernel's reader, which assumes them
    // unique, was seen to loop on such a file after reading another.
    if (fault.twice) refuse(QStringLiteral("instance #%1 is defined twice").arg(*fault.twice));
    // A text that ends inside a string has its quotes out of step: what the
    // reader takes for records is not what was written.
    if (const char* inside = scan.unfinished())
        refuse(QStringLiteral("the file ends inside %1").arg(QLatin1String(inside)));
    // A reference to an instance the file does not hold: a line of the file
    // was lost, and what rests on it would be read without it.
    if (fault.undefined) refuse(QStringLiteral("instance #%1 is referred to but not defined").arg(*fault.undefined));
    if (fault.misfit)
        refuse(QStringLiteral("instance #%1 (%2) %3 #%4, which is no %5")
                   .arg(fault.misfit->from)
                   .arg(QLatin1String(fault.misfit->from_type))
                   .arg(std::string_view(fault.misfit->from_type) == "EDGE_CURVE" ? QStringLiteral("starts or ends at")
                                                                                  : QStringLiteral("stands at"))
                   .arg(fault.misfit->to)
                   .arg(QLatin1String(fault.misfit->expected)));
    // An instance that rests on itself (an oriented edge whose edge is the
    // oriented edge): the kernel's own check of the parsed model follows the
    // references to the end of its stack. No real model holds one: each
    // instance is built of others that are whole without it.
    // Mapped items by the hundred thousand in one representation: the
    // kernel's placement of each looks through all items of it (100,000 of
    // them took five minutes, a million would take hours).
    if (bounds && fault.mapped_work > MAX_STEP_MAPPED_WORK)
        refuse(QStringLiteral("instance #%1 holds %2 mapped items among %3 items: placing them is %4 steps of the "
                              "kernel, more than %5")
                   .arg(fault.mapped_in)
                   .arg(fault.mapped_n)
                   .arg(fault.mapped_of)
                   .arg(base::py::qfmt_g(fault.mapped_work), base::py::qfmt_g(MAX_STEP_MAPPED_WORK)));
    // An assembly of tens of thousands of components of one part: the
    // kernel's translation of each component looks through all components
    // of the part (10,000 took 23 s, 40,000 ten minutes).
    if (bounds && fault.joined_work > MAX_STEP_JOINED_WORK)
        refuse(QStringLiteral("instance #%1 takes part in %2 joins of assemblies or representations: translating "
                              "them is %3 steps of the kernel, more than %4")
                   .arg(fault.joined_at)
                   .arg(fault.joined_n)
                   .arg(base::py::qfmt_g(fault.joined_work), base::py::qfmt_g(MAX_STEP_JOINED_WORK)));
    // Records that rest on one another thousands deep (a chain of mapped
    // items, of assemblies, of representations): the kernel's translation
    // follows the chain by recursion, one level of its stack each, and ran
    // off the end of the stack at a chain of 5,000 mapped items.
    if (!fault.deepest.empty()) {
        QStringList along;
        const size_t n = fault.deepest.size();
        for (size_t i = 0; i < std::min<size_t>(n, 3); ++i) along << QStringLiteral("#%1").arg(fault.deepest[i]);
        if (n > 5) along << QStringLiteral("…");
        for (size_t i = std::max<size_t>(3, n - 2); i < n; ++i) along << QStringLiteral("#%1").arg(fault.deepest[i]);
        refuse(QStringLiteral("instances rest on one another %1 deep, deeper than %2 (%3)")
                   .arg(fault.depth)
                   .arg(MAX_STEP_DEPTH)
                   .arg(along.join(QStringLiteral(" > "))));
    }
    if (!fault.circle.empty()) {
        QStringList around;
        const size_t shown = std::min<size_t>(fault.circle.size(), 8);
        for (size_t i = 0; i + 1 < shown; ++i) around << QStringLiteral("#%1").arg(fault.circle[i]);
        if (shown < fault.circle.size()) around << QStringLiteral("…");
        around << QStringLiteral("#%1").arg(fault.circle.back());
        refuse(QStringLiteral("instance #%1 rests on itself (%2)")
                   .arg(fault.circle.front())
                   .arg(around.join(QStringLiteral(" > "))));
    }
}

}  // namespace

void check_step_file(const QString& path) { check_step(path, true); }

void check_step_text(const QString& path) { check_step(path, false); }

namespace {

// A point's coordinates (missing ones 0), or nothing when one is no finite
// number.
std::optional<Eigen::Vector3d> coordinates(const Handle(StepGeom_CartesianPoint) & p) {
    Eigen::Vector3d c = Eigen::Vector3d::Zero();
    if (p.IsNull()) return c;
    const int n = std::min(p->NbCoordinates(), 3);
    for (int i = 1; i <= n; ++i) {
        c[i - 1] = p->CoordinatesValue(i);
        if (!std::isfinite(c[i - 1])) return std::nullopt;
    }
    return c;
}

// The number the file gives the model's num-th instance ("#n"), or num
// where the model is no STEP model.
int instance_label(const Interface_InterfaceModel& model, int num) {
    const auto* step = dynamic_cast<const StepData_StepModel*>(&model);
    const Handle(Standard_Transient)& ent = model.Value(num);
    return step && !ent.IsNull() ? step->IdentLabel(ent) : num;
}

// A B-spline whose control point lies far from every vertex of the model: a
// number of the file damaged (a control point 8.6e9 mm away from a bolt of
// 20 mm kept the kernel's healing of the transfer busy for minutes, and the
// time grows with the distance). A real model's curves and surfaces stay
// near its edges; the bound is a thousand times the model's size, at least
// 1e6 of the file's units.
void check_control_points(const Interface_InterfaceModel& model) {
    Eigen::AlignedBox3d vertices;  // in the file's units
    for (int num = 1; num <= model.NbEntities(); ++num) {
        const Handle(StepShape_VertexPoint) v = Handle(StepShape_VertexPoint)::DownCast(model.Value(num));
        if (v.IsNull()) continue;
        const Handle(StepGeom_CartesianPoint) p = Handle(StepGeom_CartesianPoint)::DownCast(v->VertexGeometry());
        if (p.IsNull()) continue;
        const auto c = coordinates(p);
        if (!c)
            refuse(QStringLiteral("instance #%1: a vertex whose coordinate is no finite number")
                       .arg(instance_label(model, num)));
        vertices.extend(*c);
    }
    if (vertices.isEmpty()) return;
    const double span = vertices.diagonal().norm();
    const double bound = std::max(1e6, 1000.0 * span);
    auto look = [&](int num, const Handle(StepGeom_CartesianPoint) & p) {
        const auto c = coordinates(p);
        if (!c)
            refuse(QStringLiteral("instance #%1: a control point whose coordinate is no finite number")
                       .arg(instance_label(model, num)));
        // How far the point lies outside the box along the farthest axis.
        const double away = std::max({0.0, (vertices.min() - *c).maxCoeff(), (*c - vertices.max()).maxCoeff()});
        if (away > bound)
            refuse(QStringLiteral(
                       "instance #%1: a control point lies %2 away from every vertex of the model (which spans %3)")
                       .arg(instance_label(model, num))
                       .arg(base::py::qfmt_g(away), base::py::qfmt_g(span)));
    };
    for (int num = 1; num <= model.NbEntities(); ++num) {
        const Handle(Standard_Transient)& ent = model.Value(num);
        if (const Handle(StepGeom_BSplineCurve) c = Handle(StepGeom_BSplineCurve)::DownCast(ent); !c.IsNull()) {
            if (const Handle(StepGeom_HArray1OfCartesianPoint) pts = c->ControlPointsList(); !pts.IsNull())
                for (int i = pts->Lower(); i <= pts->Upper(); ++i) look(num, pts->Value(i));
        } else if (const Handle(StepGeom_BSplineSurface) s = Handle(StepGeom_BSplineSurface)::DownCast(ent);
                   !s.IsNull()) {
            if (const Handle(StepGeom_HArray2OfCartesianPoint) pts = s->ControlPointsList(); !pts.IsNull())
                for (int i = pts->LowerRow(); i <= pts->UpperRow(); ++i)
                    for (int j = pts->LowerCol(); j <= pts->UpperCol(); ++j) look(num, pts->Value(i, j));
        }
    }
}

}  // namespace

void check_parsed_step(const Interface_InterfaceModel& model) {
    for (int num = 1; num <= model.NbEntities(); ++num) {
        if (!model.IsErrorEntity(num)) continue;
        const int label = instance_label(model, num);
        QString what = QStringLiteral("is damaged");
        if (const Handle(Interface_ReportEntity) rep = model.ReportEntity(num);
            !rep.IsNull() && !rep->Check().IsNull()) {
            const Handle(Interface_Check)& check = rep->Check();
            if (check->NbFails() > 0) {
                const Handle(TCollection_HAsciiString) fail = check->Fail(1);
                if (!fail.IsNull())
                    what += QStringLiteral(" (") + QString::fromLatin1(fail->ToCString()).trimmed() + u')';
            }
        }
        refuse(QStringLiteral("instance #%1 %2").arg(label).arg(what));
    }
    check_control_points(model);
}

}  // namespace step2nc1::read
