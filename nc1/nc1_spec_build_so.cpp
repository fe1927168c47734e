// Special profiles (SO): the section of a PR block as a prism, or a thin
// channel rebuilt as U, or a reasoned refusal.

#include <cmath>

#include "base/pynum.hpp"
#include "base/pytext.hpp"
#include "nc1/nc1_spec_build_detail.hpp"
#include "nc1/nc1_spec_builder.hpp"
#include "nc1/parser.hpp"

namespace nc1_spec {

namespace {

namespace py = base::py;

// A block head of the raw text: a DSTV block identifier, or two characters,
// one of E B S A I P K and a digit (the inclined-plane and similar blocks).
bool is_block_token(const QString& s) {
    if (dd::BLOCK_TOKENS.contains(s)) return true;
    return s.size() == 2 && QStringLiteral("EBSAIPK").contains(s[0]) && s[1] >= u'0' && s[1] <= u'9';
}

std::optional<double> number(const QString& token) { return py::parse_finite(token.toStdString()); }

}  // namespace

std::vector<SectionLoop> pr_loops(const dd::Part& part) {
    std::vector<SectionLoop> loops;
    std::optional<size_t> cur;  // index of the open loop
    bool after_st = false;
    bool inside = false;
    for (const QString& raw : py::splitlines(part.raw_text)) {
        const QString line = py::strip(raw);
        if (line.isEmpty() || line.startsWith(QLatin1String("**"))) continue;
        if (line == QLatin1String("ST")) {
            after_st = true;
            continue;
        }
        if (is_block_token(line)) {
            inside = line == QLatin1String("PR") && after_st;
            if (inside) cur.reset();
            continue;
        }
        if (!inside) continue;
        QString text = line;
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        const QStringList tok = py::split(text);
        if (tok.size() < 3 || (tok[0] != QLatin1String("+") && tok[0] != QLatin1String("-"))) continue;
        const std::optional<double> y = number(tok[1]);
        const std::optional<double> z = number(tok[2]);
        const std::optional<double> r = tok.size() >= 4 ? number(tok[3]) : std::optional<double>(0.0);
        if (!y || !z || !r) continue;
        const int sign = tok[0] == QLatin1String("+") ? 1 : -1;
        if (!cur || loops[*cur].sign != sign) {
            loops.push_back(SectionLoop{sign, {}});
            cur = loops.size() - 1;
        }
        std::vector<std::array<double, 3>>& pts = loops[*cur].points;
        if (pts.size() >= 3 && std::abs(*y - pts[0][0]) < 0.01 && std::abs(*z - pts[0][1]) < 0.01) {
            cur.reset();
            continue;
        }
        pts.push_back({*y, *z, *r});
    }
    std::vector<SectionLoop> out;
    for (SectionLoop& l : loops)
        if (l.points.size() >= 3) out.push_back(std::move(l));
    return out;
}

}  // namespace nc1_spec
