#include "dxf/tools/textlayout.hpp"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "base/py/pynum.hpp"

#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/mtext.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;

namespace {

// Advance widths of the printable ASCII characters (32..126) in thousandths
// of the cap height.
constexpr short kAdvance[95] = {
    436,  550,  631,  1149, 873,  1303, 1070, 377,  535, 535,  686,  1149, 436,  495, 436,  462,  873,  873, 873,
    873,  873,  873,  873,  873,  873,  873,  462,  462, 1149, 1149, 1149, 728,  1372, 938, 941,  958,  1056, 867,
    789,  1063, 1031, 405,  405,  900,  764,  1184, 1026, 1080, 827,  1080, 953,  871, 838,  1004, 938,  1356, 940,
    838,  940,  535,  462,  535,  1149, 686,  686,  841,  871,  754,  871,  844,  483, 871,  869,  381,  381,  794,
    381,  1336, 869,  839,  871,  871,  564,  715,  538, 869,  812,  1122, 812,  812, 720,  873,  462,  873,  1149};

double advance(char32_t c) {
    if (c >= 32 && c < 127) return kAdvance[c - 32] / 1000.0;
    if (c == U'\t') return 4 * kAdvance[0] / 1000.0;
    if (c < 32) return 0;
    if ((c >= 0x0300 && c < 0x0370) || (c >= 0x200B && c <= 0x200F)) return 0;  // combining marks, zero-width
    if (c >= 0x2E80) return 1.37;                                               // CJK and wider
    return 0.87;
}

}  // namespace

double estimate_text_width(const QString& text, double cap, double wf) {
    double w = 0;
    for (char32_t c : text.toUcs4()) w += advance(c);
    return w * cap * wf;
}

QString decode_text_codes(const QString& raw) { return entities::plain_text_codes(raw); }

QString style_font(const Entity& e) {
    if (!e.doc() || !e.dxf().supports("style")) return {};
    QString name = e.dxf().get_str("style", QStringLiteral("Standard"));
    Entity* s = e.doc()->styles().get(name);
    return s ? s->dxf().get_str("font", QStringLiteral("txt")) : QString();
}

namespace {

double style_width(const Entity& e) {
    if (!e.doc() || !e.dxf().supports("style")) return 1.0;
    Entity* s = e.doc()->styles().get(e.dxf().get_str("style", QStringLiteral("Standard")));
    double w = s ? s->dxf().get_double("width", 1.0) : 1.0;
    return w > 0 ? w : 1.0;
}

double measure_with(const TextMeasure& m, const QString& t, const QString& font, double cap, double wf) {
    return m ? m(t, font, cap, wf) : estimate_text_width(t, cap, wf);
}

}  // namespace

TextLine layout_text(const Entity& e, const TextMeasure& measure) {
    TextLine l;
    auto d = e.dxf();
    l.text = decode_text_codes(d.get_str("text"));
    l.font = style_font(e);
    l.cap_height = to_double(d.value("height"), 2.5);
    if (!(l.cap_height > 0)) l.cap_height = 2.5;
    l.width_factor = d.has("width") ? to_double(d.value("width"), 1.0) : style_width(e);
    if (!(l.width_factor > 0)) l.width_factor = 1.0;
    l.oblique = d.get_double("oblique", 0.0);
    double rot = d.get_double("rotation", 0.0);
    Vec3 insert = to_vec3(d.value("insert"));
    int halign = int(d.get_int("halign", 0));
    int valign = int(d.get_int("valign", 0));
    Vec3 align = d.has("align_point") ? to_vec3(d.value("align_point")) : insert;
    double w = measure_with(measure, l.text, l.font, l.cap_height, l.width_factor);
    Vec3 ref = (halign == 0 && valign == 0) ? insert : align;
    if ((halign == 3 || halign == 5) && !(align - insert).is_null(1e-12)) {
        Vec3 v = align - insert;
        double dist = std::hypot(v.x, v.y);
        rot = degrees(std::atan2(v.y, v.x));
        if (w > 0) {
            if (halign == 3) {
                l.cap_height *= dist / w;
            } else {
                l.width_factor *= dist / w;
            }
        }
        w = dist;
        ref = insert;
        valign = 0;
        halign = 0;
    }
    double dx = 0, dy = 0;
    if (halign == 1 || halign == 4) dx = -w / 2;
    else if (halign == 2) dx = -w;
    if (halign == 4) dy = -l.cap_height / 2;
    else if (valign == 1) dy = kDescender * l.cap_height;
    else if (valign == 2) dy = -l.cap_height / 2;
    else if (valign == 3) dy = -l.cap_height;
    Vec3 x = from_deg_angle(rot), y = from_deg_angle(rot + 90);
    Vec3 origin_ocs = ref + x * dx + y * dy;
    origin_ocs.z = insert.z;
    OCS ocs(to_vec3(d.value("extrusion"), {0, 0, 1}));
    l.origin = ocs.to_wcs(origin_ocs);
    l.dir = ocs.to_wcs(x);
    l.up = ocs.to_wcs(y);
    l.width = w;
    int gen = int(d.get_int("text_generation_flag", 0));
    if (gen & 2) {  // backward: mirrored in the text's x direction
        l.origin = l.origin + l.dir * w;
        l.dir = l.dir * -1.0;
        l.oblique = -l.oblique;
    }
    if (gen & 4) {  // upside down: mirrored about the baseline
        l.up = l.up * -1.0;
        l.oblique = -l.oblique;
    }
    return l;
}

namespace {

// The column settings of an MTEXT: from its embedded object (R2018 and
// later) or from its ACAD XDATA (before); `type` 0 when it has none.
struct Columns {
    int type = 0;  // 1 static, 2 dynamic
    int count = 1;
    double width = 0, gutter = 0, defined_height = 0;
    std::vector<double> heights;  // dynamic columns of manual height
};

// A whole number read from a tag's value; anything outside a small range (a
// damaged file's 1e20) is -1, which no code or column type uses.
int small_int(double v) {
    return std::fabs(v) <= 1e6 ? int(v) : -1;
}

double textlayout_number(const RawTag& t) {
    std::string_view v = t.value;
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return base::py::parse_finite(v).value_or(0.0);
}

bool is_marker(const RawTag& t, std::string_view name) {
    if (t.code != 1000) return false;
    std::string_view v = t.value;
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v == name;
}

Columns columns_of(const Entity& e) {
    Columns c;
    const std::vector<RawTag>& tags = e.raw_tags();
    size_t i = 0;
    while (i < tags.size() && tags[i].code != 101 && tags[i].code != 1001) ++i;
    if (i < tags.size() && tags[i].code == 101) {
        double total_width = 0;
        c.count = 0;
        for (++i; i < tags.size() && tags[i].code != 1001 && tags[i].code != 102; ++i) {
            const double v = textlayout_number(tags[i]);
            switch (tags[i].code) {
                case 41: c.defined_height = v; break;
                case 42: total_width = v; break;
                case 44: c.width = v; break;
                case 45: c.gutter = v; break;
                case 71: c.type = small_int(v); break;
                case 72: c.count = int(std::clamp(v, 0.0, 1000.0)); break;
                case 46: if (c.heights.size() < 1000) c.heights.push_back(v); break;
                default: break;
            }
        }
        // Dynamic columns of automatic height leave the count out.
        if (c.count == 0) {
            if (!c.heights.empty()) c.count = int(c.heights.size());
            else if (const double n = std::round((total_width + c.gutter) / std::fabs(c.width + c.gutter));
                     std::fabs(c.width + c.gutter) > 1e-6 && std::isfinite(n))
                c.count = int(std::clamp(n, 1.0, 1000.0));
            else c.count = 1;
        }
        return c;
    }
    // XDATA: (1070 code, value) pairs between the markers of the ACAD group.
    size_t g = 0;
    while (g < tags.size() && !(tags[g].code == 1001 && tags[g].value == "ACAD")) ++g;
    if (g == tags.size()) return c;
    size_t k = g + 1;
    while (k < tags.size() && tags[k].code != 1001 && !is_marker(tags[k], "ACAD_MTEXT_COLUMN_INFO_BEGIN")) ++k;
    if (k == tags.size() || tags[k].code == 1001) return c;
    for (++k; k + 1 < tags.size() && tags[k].code != 1001 && !is_marker(tags[k], "ACAD_MTEXT_COLUMN_INFO_END"); k += 2) {
        const int code = small_int(textlayout_number(tags[k]));
        const double v = textlayout_number(tags[k + 1]);
        switch (code) {
            case 75: c.type = small_int(v); break;
            case 76: c.count = int(std::clamp(v, 1.0, 1000.0)); break;
            case 48: c.width = v; break;
            case 49: c.gutter = v; break;
            case 50: {
                const size_t n = size_t(std::clamp(v, 0.0, 1000.0));
                for (size_t h = 0; h < n && k + 2 < tags.size() && tags[k + 2].code == 1040; ++h, ++k)
                    c.heights.push_back(textlayout_number(tags[k + 2]));
                break;
            }
            default: break;
        }
    }
    for (; k + 2 < tags.size() && tags[k].code != 1001; ++k)
        if (is_marker(tags[k], "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN") && tags[k + 2].code == 1040)
            c.defined_height = textlayout_number(tags[k + 2]);
    if (!c.heights.empty()) c.count = int(c.heights.size());
    return c;
}

// Raw content split at its column breaks (\N); escaped characters stay.
QStringList column_chunks(const QString& raw) {
    QStringList out;
    QString cur;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('\\') && i + 1 < raw.size()) {
            if (raw[i + 1] == QLatin1Char('N')) {
                out << cur;
                cur.clear();
            } else {
                cur += raw[i];
                cur += raw[i + 1];
            }
            ++i;
            continue;
        }
        cur += raw[i];
    }
    out << cur;
    return out;
}

}  // namespace

Vec3 mtext_direction(const Entity& e) {
    auto d = e.dxf();
    OCS ocs(to_vec3(d.value("extrusion"), {0, 0, 1}));
    if (d.has("text_direction")) {
        const Vec3 dir = to_vec3(d.value("text_direction"));
        if (!dir.is_null()) return dir.normalize();
    }
    if (d.has("rotation")) return ocs.to_wcs(from_deg_angle(d.get_double("rotation", 0.0)));
    const Vec3& z = ocs.uz();
    const Vec3 x = Vec3{1, 0, 0} - z * z.x;
    return x.is_null(1e-9) ? ocs.ux() : x.normalize();
}

std::vector<TextLine> layout_mtext(const Entity& e, const TextMeasure& measure) {
    std::vector<TextLine> out;
    auto d = e.dxf();
    QString font = style_font(e);
    double cap = to_double(d.value("char_height"), 2.5);
    if (!(cap > 0)) cap = 2.5;
    // The lines stand at the height the text's first character is drawn at
    // (a height code "\H5;" before it).
    cap = entities::mtext_first_height(d.get_str("text"), cap);
    double wf = style_width(e);
    double spacing = cap * 5.0 / 3.0 * std::max(0.25, d.get_double("line_spacing_factor", 1.0));
    double width = d.get_double("width", 0.0);
    int attach = int(std::clamp(d.get_int("attachment_point", 1), 1LL, 9LL));

    // Columns: the content of every column (the MTEXT's own and, before
    // R2018, its linked columns') flows from the top of the first column
    // down and on to the next where a column's height ends or at a column
    // break, as CAD programs lay it out.
    // A single column (which CAD programs from R2018 on write for many a
    // plain MTEXT) is laid out as the plain MTEXT it is.
    const Columns cols = e.type() == TypeId::MText ? columns_of(e) : Columns{};
    const bool columned = cols.type > 0 && (cols.count > 1 || !e.as<MText>()->columns().empty());
    QStringList chunks;
    if (columned) {
        QString raw = d.get_str("text");
        if (auto* mt = e.as<MText>())
            for (Entity* c : mt->columns()) raw += c->dxf().get_str("text");
        chunks = column_chunks(raw);
        if (cols.width > 0) width = cols.width;
    } else {
        chunks << d.get_str("text");
    }

    // Paragraphs and word wrapping; a column break starts a new column.
    struct Line {
        QString text;
        double width;
        bool column_break;
    };
    std::vector<Line> lines;
    for (qsizetype ci = 0; ci < chunks.size(); ++ci) {
        bool brk = ci > 0;
        for (const QString& para : plain_mtext(chunks[ci]).split(QLatin1Char('\n'))) {
            if (!(width > 0)) {
                lines.push_back({para, measure_with(measure, para, font, cap, wf), brk});
                brk = false;
                continue;
            }
            QString cur;
            double cur_w = 0;
            const QStringList words = para.split(QLatin1Char(' '));
            for (qsizetype i = 0; i < words.size(); ++i) {
                QString cand = cur.isEmpty() && i == 0 ? words[i] : cur + QLatin1Char(' ') + words[i];
                double cw = measure_with(measure, cand, font, cap, wf);
                if (cw > width * 1.0000001 && !cur.isEmpty()) {
                    lines.push_back({cur, cur_w, brk});
                    brk = false;
                    cur = words[i];
                    cur_w = measure_with(measure, cur, font, cap, wf);
                } else {
                    cur = cand;
                    cur_w = cw;
                }
            }
            lines.push_back({cur, cur_w, brk});
            brk = false;
        }
    }

    OCS ocs(to_vec3(d.value("extrusion"), {0, 0, 1}));
    const Vec3 dir = mtext_direction(e);
    Vec3 up = ocs.uz().cross(dir).normalize();
    Vec3 insert = to_vec3(d.value("insert"));
    int col = (attach - 1) % 3;

    // Column and row of each line.
    std::vector<std::pair<int, int>> at(lines.size());
    {
        int k = 0, row = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (columned && i > 0) {
                double limit = size_t(k) < cols.heights.size() ? cols.heights[size_t(k)] : cols.defined_height;
                if (cols.heights.size() > 0 && size_t(k) + 1 == cols.heights.size()) limit = 0;  // the last grows
                bool full = limit > 0 && cap + spacing * double(row) > limit;
                // Dynamic columns of automatic height add columns as the
                // text needs them.
                const bool more = k + 1 < cols.count || (cols.type == 2 && cols.heights.empty() && k < 1000);
                if ((lines[i].column_break || full) && more) {
                    ++k;
                    row = 0;
                }
            }
            at[i] = {k, row++};
        }
    }
    double height = cap + spacing * double(lines.size() - 1);
    double y0 = -cap;
    if (!columned) {
        if (attach >= 4 && attach <= 6) y0 += height / 2;
        else if (attach >= 7) y0 += height;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine l;
        l.text = lines[i].text;
        l.font = font;
        l.cap_height = cap;
        l.width_factor = wf;
        l.width = lines[i].width;
        double x;
        if (columned) {
            double slack = std::max(0.0, width - l.width);
            x = double(at[i].first) * (width + cols.gutter) + (col == 0 ? 0 : col == 1 ? slack / 2 : slack);
        } else {
            x = col == 0 ? 0 : col == 1 ? -l.width / 2 : -l.width;
        }
        double y = y0 - spacing * double(at[i].second);
        l.origin = insert + dir * x + up * y;
        l.dir = dir;
        l.up = up;
        out.push_back(std::move(l));
    }
    return out;
}

Vec3 text_point(const Entity& e) {
    const Vec3 p = to_vec3(e.dxf().value("insert"));
    if (e.type() != TypeId::MText) {
        if (!e.as<Text>()) return p;
        // A TEXT aligned other than on the left of its baseline stands where
        // its alignment point (group 11) puts it; its first point is the
        // writer's own working-out of the start and may be left at 0,0. A
        // first point set about where the alignment puts the start stands
        // (the writer knew the font's widths); "aligned" and "fit" run from
        // the first point to the second.
        const int h = int(e.dxf().get_int("halign", 0)), v = int(e.dxf().get_int("valign", 0));
        if ((h == 0 && v == 0) || h == 3 || h == 5 || !e.dxf().has("align_point")) return p;
        try {
            const TextLine l = layout_text(e);
            const Vec3& o = l.origin;
            if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return p;
            // A first point at the origin is one left unset (unless the
            // alignment point is there too).
            const Vec3 a = to_vec3(e.dxf().value("align_point"));
            const bool nastaveny = !(p.x == 0.0 && p.y == 0.0 && p.z == 0.0) || (a.x == 0.0 && a.y == 0.0);
            const double blizko = l.width + 2.0 * l.cap_height;
            if (nastaveny && std::isfinite(p.x) && std::isfinite(p.y) && std::hypot(p.x - o.x, p.y - o.y) <= blizko)
                return p;
            return o;
        } catch (const std::exception&) {
            return p;
        }
    }
    // Wrapping measures a line per word it adds: a text of many thousand
    // characters (no label, cell or heading) keeps its insertion point.
    if (e.dxf().get_str("text").size() > 4000) return p;
    try {
        const std::vector<TextLine> l = layout_mtext(e);
        if (l.empty()) return p;
        const Vec3& o = l.front().origin;
        if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return p;
        return o;
    } catch (const std::exception&) {
        return p;
    }
}

}  // namespace dxf::tools
