/*
 * Turns text entities into placed lines: each has its string, font, size, width, a baseline origin
 * and two direction vectors in world coordinates. Single-line text is decoded, measured, then
 * fitted or aligned in the entity's own plane before it is converted to world space. Multi-line
 * text is split and wrapped first, and its lines are then stacked from the attachment point. Both
 * measure through the caller's function, or through a built-in width table when none is given.
 */
#include "dxf/textlayout.hpp"

#include <cmath>

#include "dxf/document.hpp"
#include "dxf/entities.hpp"
#include "dxf/mtext.hpp"

namespace dxf {

namespace {

// Advance widths of the printable ASCII characters (32..126) in thousandths
// of the cap height.
constexpr short kAdvance[95] = {
    436,  550,  631,  1149, 873,  1303, 1070, 377,  535, 535,  686,  1149, 436,  495, 436,  462,  873,  873, 873,
    873,  873,  873,  873,  873,  873,  873,  462,  462, 1149, 1149, 1149, 728,  1372, 938, 941,  958,  1056, 867,
    789,  1063, 1031, 405,  405,  900,  764,  1184, 1026, 1080, 827,  1080, 953,  871, 838,  1004, 938,  1356, 940,
    838,  940,  535,  462,  535,  1149, 686,  686,  841,  871,  754,  871,  844,  483, 871,  869,  381,  381,  794,
    381,  1336, 869,  839,  871,  871,  564,  715,  538, 869,  812,  1122, 812,  812, 720,  873,  462,  873,  1149};

// Width of one character as a multiple of the cap height: 'A' is entry 65 - 32 = 33, so 0.938. A
// tab counts as four spaces and has to be tested before the other control characters, which take
// no room.
double advance(char32_t c) {
    if (c >= 32 && c < 127) return kAdvance[c - 32] / 1000.0;
    if (c == U'\t') return 4 * kAdvance[0] / 1000.0;
    if (c < 32) return 0;
    if ((c >= 0x0300 && c < 0x0370) || (c >= 0x200B && c <= 0x200F)) return 0;  // combining marks, zero-width
    if (c >= 0x2E80) return 1.37;                                               // CJK and wider
    return 0.87;
}

}  // namespace

// Counts whole code points, so a surrogate pair is measured once. "AB" at cap height 2 and width
// factor 1 gives (0.938 + 0.941) * 2 = 3.758.
double estimate_text_width(const QString& text, double cap, double wf) {
    double w = 0;
    for (char32_t c : text.toUcs4()) w += advance(c);
    return w * cap * wf;
}

// One pass from left to right; decoded output is not scanned again. The codes u, o and k are
// dropped without a trace, unknown codes stay as written, and a "%%" at the very end is copied
// because no code follows it.
QString decode_text_codes(const QString& raw) {
    if (!raw.contains(QLatin1String("%%"))) return raw;
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('%') && i + 2 < raw.size() && raw[i + 1] == QLatin1Char('%')) {
            QChar c = raw[i + 2].toLower();
            if (c == QLatin1Char('c')) out += QChar(0x00D8);
            else if (c == QLatin1Char('d')) out += QChar(0x00B0);
            else if (c == QLatin1Char('p')) out += QChar(0x00B1);
            else if (c == QLatin1Char('%')) out += QLatin1Char('%');
            else if (c == QLatin1Char('u') || c == QLatin1Char('o') || c == QLatin1Char('k')) {
            } else if (c.isDigit()) {
                // Takes at most three decimal digits: "%%065" gives "A", and "%%1234" gives
                // character 123 followed by a plain "4".
                qsizetype k = i + 2;
                int code = 0, n = 0;
                while (k < raw.size() && n < 3 && raw[k].isDigit()) {
                    code = code * 10 + raw[k].digitValue();
                    ++k;
                    ++n;
                }
                out += QChar(code);
                // Stops on the last digit used, since the loop's own increment moves past it.
                i = k - 1;
                continue;
            } else {
                out += raw.mid(i, 3);
            }
            i += 2;
            continue;
        }
        out += raw[i];
    }
    return out;
}

// Empty without a document, a style attribute or a matching style; a style that is found but names
// no font gives "txt".
QString style_font(const Entity& e) {
    if (!e.doc() || !e.dxf().supports("style")) return {};
    QString name = e.dxf().get_str("style", QStringLiteral("Standard"));
    Entity* s = e.doc()->styles().get(name);
    return s ? s->dxf().get_str("font", QStringLiteral("txt")) : QString();
}

namespace {

// A missing, zero or negative style width counts as 1, so the factor can be multiplied in
// directly.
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
    // Written as a negated comparison so that NaN also falls back to the default.
    if (!(l.cap_height > 0)) l.cap_height = 2.5;
    // The entity's own width factor wins over the one of its style.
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
    // Text stretched between two points: the baseline runs from insert to align, whatever the
    // stored rotation says. With the points 10 apart and a measured width of 4, mode 3 scales the
    // height by 2.5 and mode 5 only the width factor. When the points coincide, the text keeps its
    // size and starts at the align point.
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
        // The text now fills the distance exactly and starts at insert, so the alignment shifts
        // below must not apply.
        w = dist;
        ref = insert;
        valign = 0;
        halign = 0;
    }
    double dx = 0, dy = 0;
    if (halign == 1 || halign == 4) dx = -w / 2;
    else if (halign == 2) dx = -w;
    // Mode 4 centres on half the cap height and ignores valign. Otherwise the baseline moves from
    // the reference point according to valign; 0 leaves it there.
    if (halign == 4) dy = -l.cap_height / 2;
    else if (valign == 1) dy = kDescender * l.cap_height;
    else if (valign == 2) dy = -l.cap_height / 2;
    else if (valign == 3) dy = -l.cap_height;
    Vec3 x = from_deg_angle(rot), y = from_deg_angle(rot + 90);
    Vec3 origin_ocs = ref + x * dx + y * dy;
    // The elevation comes from insert even when the align point is the reference.
    origin_ocs.z = insert.z;
    OCS ocs(to_vec3(d.value("extrusion"), {0, 0, 1}));
    l.origin = ocs.to_wcs(origin_ocs);
    l.dir = ocs.to_wcs(x);
    l.up = ocs.to_wcs(y);
    l.width = w;
    int gen = int(d.get_int("text_generation_flag", 0));
    // The origin moves to the far end before the direction is reversed, so the text still covers
    // the same stretch of baseline. With both mirror flags set, the two changes of the slant
    // cancel out.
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

// Gives at least one line, even for empty content, because splitting an empty string still yields
// one paragraph.
std::vector<TextLine> layout_mtext(const Entity& e, const TextMeasure& measure) {
    std::vector<TextLine> out;
    auto d = e.dxf();
    QString content = plain_mtext(d.get_str("text"));
    QString font = style_font(e);
    double cap = to_double(d.value("char_height"), 2.5);
    if (!(cap > 0)) cap = 2.5;
    double wf = style_width(e);
    // Distance between baselines: cap height 3 with factor 1 gives 5. The lower limit of 0.25
    // keeps lines from collapsing or running upwards.
    double spacing = cap * 5.0 / 3.0 * std::max(0.25, d.get_double("line_spacing_factor", 1.0));
    double width = d.get_double("width", 0.0);
    int attach = int(std::clamp(d.get_int("attachment_point", 1), 1LL, 9LL));

    // Paragraphs and word wrapping.
    std::vector<std::pair<QString, double>> lines;
    for (const QString& para : content.split(QLatin1Char('\n'))) {
        if (!(width > 0)) {
            lines.push_back({para, measure_with(measure, para, font, cap, wf)});
            continue;
        }
        QString cur;
        double cur_w = 0;
        const QStringList words = para.split(QLatin1Char(' '));
        for (qsizetype i = 0; i < words.size(); ++i) {
            // The whole candidate line is measured again, not summed word by word, so a measure
            // that depends on neighbouring characters stays right. Blanks at the start of a
            // paragraph are kept.
            QString cand = cur.isEmpty() && i == 0 ? words[i] : cur + QLatin1Char(' ') + words[i];
            double cw = measure_with(measure, cand, font, cap, wf);
            // The small tolerance keeps rounding from breaking a line that just fits. A word wider
            // than the limit is not split but gets a line to itself, and the blank at a break is
            // dropped.
            if (cw > width * 1.0000001 && !cur.isEmpty()) {
                lines.push_back({cur, cur_w});
                cur = words[i];
                cur_w = measure_with(measure, cur, font, cap, wf);
            } else {
                cur = cand;
                cur_w = cw;
            }
        }
        lines.push_back({cur, cur_w});
    }
    // From the top of the first line's capitals to the last baseline. Three lines with cap 3 and
    // spacing 5 give 13, so the first baseline lies at -3 for top, 3.5 for middle and 10 for
    // bottom attachment; in the last case the third baseline falls on the insert point.
    double height = cap + spacing * double(lines.size() - 1);
    double y0 = -cap;
    if (attach >= 4 && attach <= 6) y0 += height / 2;
    else if (attach >= 7) y0 += height;

    OCS ocs(to_vec3(d.value("extrusion"), {0, 0, 1}));
    Vec3 dir;
    // An explicit direction is taken as world coordinates and wins over the rotation; a zero
    // vector falls back to the rotation, which is measured in the entity's plane.
    if (d.has("text_direction")) dir = to_vec3(d.value("text_direction")).normalize();
    if (dir.is_null()) dir = ocs.to_wcs(from_deg_angle(d.get_double("rotation", 0.0)));
    // Normalized because a direction that is not perpendicular to the plane's normal gives a cross
    // product shorter than 1.
    Vec3 up = ocs.uz().cross(dir).normalize();
    // Used as a world point, unlike the insert of single-line text.
    Vec3 insert = to_vec3(d.value("insert"));
    // Attachment points count in rows of three, so 5 gives column 1, centred. Each line is shifted
    // by its own width, not by that of the text box.
    int col = (attach - 1) % 3;
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine l;
        l.text = lines[i].first;
        l.font = font;
        l.cap_height = cap;
        l.width_factor = wf;
        l.width = lines[i].second;
        double x = col == 0 ? 0 : col == 1 ? -l.width / 2 : -l.width;
        double y = y0 - spacing * double(i);
        l.origin = insert + dir * x + up * y;
        l.dir = dir;
        l.up = up;
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace dxf
