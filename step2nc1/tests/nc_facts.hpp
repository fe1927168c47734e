#pragma once
// A small DSTV reader and comparer of the tests' own, for the round trip of
// NC1 samples through the NC1-to-STEP and STEP-to-NC1 converters. It reads
// only what a fabricator checks (the header's section and dimensions, end
// angles, holes, outline and inner-contour areas per face) and shares no
// code with the converters' readers, so that a fault in them cannot hide in
// the comparison.
//
// Reading: comment lines ("**") are skipped; a block starts at a line that
// begins with two capital letters in its first column; the header is found
// by its section code line (I, U, L, ...) followed by the length, so that
// headers that lack an identification line still read. Numbers may carry a
// reference letter ("47.50u", "0.00l"); a line's first token is its face
// when it is one of v, o, u, h.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ncfacts {

struct Hole {
    QChar face = u'v';
    double x = 0.0;
    double y = 0.0;
    double d = 0.0;
    double depth = 0.0;
    bool slot = false;
    double sx = 0.0;  // slot extension along x and y
    double sy = 0.0;
};

struct Pt {
    double x = 0.0;
    double y = 0.0;
    double r = 0.0;
};

struct Contour {
    QString kind;  // "AK" or "IK"
    QChar face = u'v';
    std::vector<Pt> pts;
};

struct Part {
    bool header = false;
    QString profile;
    QString code;
    double L = 0.0, h = 0.0, b = 0.0, tf = 0.0, tw = 0.0;
    std::array<double, 4> angles{0.0, 0.0, 0.0, 0.0};
    std::vector<Hole> holes;
    std::vector<Contour> contours;
};

inline const QStringList& codes() {
    static const QStringList c = {"I", "U", "L", "B", "RO", "RU", "M", "C", "T", "SO"};
    return c;
}

// The number at the start of a token ("47.50u" -> 47.5; "233.70,233.70",
// a length written twice, -> 233.7); none when it does not start with one.
inline std::optional<double> number(const QString& tok, QChar* suffix = nullptr) {
    static const QRegularExpression re(
        QStringLiteral("^([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)([a-zA-Z]*)(?:,.*)?$"));
    const QRegularExpressionMatch m = re.match(tok);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    if (suffix) *suffix = m.captured(2).isEmpty() ? QChar() : m.captured(2).at(0);
    return v;
}

inline bool is_face(const QString& t) {
    return t == QLatin1String("v") || t == QLatin1String("o") || t == QLatin1String("u") || t == QLatin1String("h");
}

inline Part read(const QByteArray& bytes) {
    Part p;
    const QStringList lines = QString::fromLatin1(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    static const QRegularExpression block(QStringLiteral("^([A-Z]{2})\\s*$"));
    QString cur;
    QStringList head;
    bool started = false;
    QChar face = u'v';
    Contour* open = nullptr;
    for (const QString& raw : lines) {
        if (raw.trimmed().startsWith(QLatin1String("**"))) continue;
        const QRegularExpressionMatch bm = block.match(raw);
        if (bm.hasMatch() || (!started && raw.trimmed() == QLatin1String("ST"))) {
            cur = bm.hasMatch() ? bm.captured(1) : QStringLiteral("ST");
            started = true;
            open = nullptr;
            face = u'v';
            if (cur == QLatin1String("AK") || cur == QLatin1String("IK")) {
                p.contours.push_back({cur, face, {}});
                open = &p.contours.back();
            }
            continue;
        }
        if (cur == QLatin1String("ST")) {
            head << raw.trimmed();
            continue;
        }
        QStringList toks = raw.simplified().split(u' ', Qt::SkipEmptyParts);
        if (toks.isEmpty()) continue;
        if (is_face(toks.front())) {
            face = toks.front().at(0);
            toks.removeFirst();
        } else if (toks.front().size() > 1 && is_face(toks.front().left(1)) && number(toks.front().mid(1))) {
            // A face glued to its first number ("v100.00").
            face = toks.front().at(0);
            toks.front() = toks.front().mid(1);
        }
        std::vector<double> nums;
        std::vector<QChar> suf;
        for (const QString& t : toks) {
            QChar s;
            const auto v = number(t, &s);
            if (!v) break;
            nums.push_back(*v);
            suf.push_back(s);
        }
        if (cur == QLatin1String("BO")) {
            if (nums.size() < 3) continue;
            Hole h;
            h.face = face;
            h.x = nums[0];
            h.y = nums[1];
            h.d = nums[2];
            if (nums.size() > 3) h.depth = nums[3];
            if (nums.size() > 5 && (suf[3] == u'l' || nums[4] != 0.0 || nums[5] != 0.0)) {
                h.slot = true;
                h.sx = nums[4];
                h.sy = nums[5];
            }
            p.holes.push_back(h);
        } else if (open) {
            if (nums.size() < 2) continue;
            if (open->pts.empty()) open->face = face;
            open->pts.push_back({nums[0], nums[1], nums.size() > 2 ? nums[2] : 0.0});
        }
    }
    // The header: the first code line followed by a number.
    for (qsizetype i = 1; i + 1 < head.size(); ++i) {
        if (!codes().contains(head[i].toUpper()) || !number(head[i + 1])) continue;
        p.header = true;
        p.profile = head[i - 1];
        p.code = head[i].toUpper();
        std::vector<double> v;
        for (qsizetype k = i + 1; k < head.size(); ++k) {
            const auto n = number(head[k]);
            if (!n) break;
            v.push_back(*n);
        }
        auto at = [&](size_t k) { return k < v.size() ? v[k] : 0.0; };
        p.L = at(0);
        p.h = at(1);
        p.b = at(2);
        p.tf = at(3);
        p.tw = at(4);
        for (size_t k = 0; k < 4; ++k) p.angles[k] = at(8 + k);
        break;
    }
    return p;
}

// ---------------------------------------------------------------------------
// Measures

// The signed area of a contour: the polygon of its points (a closing point
// repeated is harmless) plus the circular segment of each arc edge, on the
// side its radius sign gives (positive: counter-clockwise arc).
inline double area(const Contour& c) {
    const size_t n = c.pts.size();
    if (n < 3) return 0.0;
    double a = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Pt& p = c.pts[i];
        const Pt& q = c.pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
        if (p.r == 0.0) continue;
        const double chord = std::hypot(q.x - p.x, q.y - p.y);
        const double R = std::abs(p.r);
        if (chord <= 0.0 || chord > 2.0 * R + 1e-6) continue;
        const double th = 2.0 * std::asin(std::min(1.0, chord / (2.0 * R)));
        const double seg = 0.5 * R * R * (th - std::sin(th));
        a += 2.0 * (p.r > 0 ? seg : -seg);
    }
    return 0.5 * a;
}

inline double perimeter(const Contour& c) {
    double s = 0.0;
    for (size_t i = 0; i + 1 < c.pts.size(); ++i) s += std::hypot(c.pts[i + 1].x - c.pts[i].x, c.pts[i + 1].y - c.pts[i].y);
    return s;
}

// The width of a face of the section, the extent of its plain outline
// across the part; 0 when the section has no such face.
inline double face_width(const Part& p, QChar f) {
    const QString& c = p.code;
    if (c == QLatin1String("B")) return f == u'v' ? p.h : 0.0;
    if (c == QLatin1String("I") || c == QLatin1String("U") || c == QLatin1String("C"))
        return f == u'v' ? p.h : (f == u'o' || f == u'u') ? p.b : 0.0;
    if (c == QLatin1String("L")) return f == u'v' ? p.h : f == u'u' ? p.b : 0.0;
    if (c == QLatin1String("T")) return f == u'v' ? p.h : f == u'u' ? p.b : 0.0;
    if (c == QLatin1String("M")) return (f == u'v' || f == u'h') ? p.h : (f == u'o' || f == u'u') ? p.b : 0.0;
    return 0.0;
}

struct FaceArea {
    double area = 0.0;
    double perim = 0.0;
    int n = 0;
};

// Outline (AK) or inner-contour (IK) area per face. A face of the section
// without any AK has its plain full outline, length times width.
inline std::map<QChar, FaceArea> areas(const Part& p, const QString& kind) {
    std::map<QChar, FaceArea> out;
    for (const Contour& c : p.contours) {
        if (c.kind != kind) continue;
        FaceArea& fa = out[c.face];
        fa.area += std::abs(area(c));
        fa.perim += perimeter(c);
        ++fa.n;
    }
    if (kind == QLatin1String("AK"))
        for (QChar f : {u'v', u'o', u'u', u'h'}) {
            const double w = face_width(p, f);
            if (w > 0 && !out.count(f)) out[f] = {p.L * w, 2 * (p.L + w), 0};
        }
    return out;
}

// What a fabricator reads alike whichever form a file gives it:
// - on an I, U, C, T or L section the back of the web or leg (face h) holds
//   that wall's own outline and holes, read as face v; what face v holds
//   already (its outline, a contour or hole at the same place) is not
//   counted twice;
// - an inner contour that is one whole circle is a hole of that diameter,
//   one of two half circles joined by straight sides a slotted hole;
// - a slotted hole is placed at its middle (a BO row gives one end's centre
//   and the extension to the other).
inline std::optional<Hole> circle(const Contour& c) {
    std::vector<Pt> q = c.pts;
    if (q.size() > 2 && std::hypot(q.front().x - q.back().x, q.front().y - q.back().y) < 0.01) q.pop_back();
    if (q.size() < 2) return std::nullopt;
    const double R = std::abs(q.front().r);
    if (!(R > 0)) return std::nullopt;
    for (const Pt& p : q)
        if (std::abs(std::abs(p.r) - R) > 0.01) return std::nullopt;
    double cx = (q[0].x + q[1].x) / 2, cy = (q[0].y + q[1].y) / 2;
    if (q.size() >= 3) {
        const double ax = q[0].x, ay = q[0].y, bx = q[1].x, by = q[1].y, qx = q[2].x, qy = q[2].y;
        const double d = 2 * (ax * (by - qy) + bx * (qy - ay) + qx * (ay - by));
        if (std::abs(d) < 1e-9) return std::nullopt;
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = qx * qx + qy * qy;
        cx = (a2 * (by - qy) + b2 * (qy - ay) + c2 * (ay - by)) / d;
        cy = (a2 * (qx - bx) + b2 * (ax - qx) + c2 * (bx - ax)) / d;
    }
    for (const Pt& p : q)
        if (std::abs(std::hypot(p.x - cx, p.y - cy) - R) > 0.05) return std::nullopt;
    Hole h;
    h.face = c.face;
    h.x = cx;
    h.y = cy;
    h.d = 2 * R;
    return h;
}

inline std::optional<Hole> stadium(const Contour& c) {
    std::vector<Pt> q = c.pts;
    if (q.size() > 4 && std::hypot(q.front().x - q.back().x, q.front().y - q.back().y) < 0.01) q.pop_back();
    if (q.size() != 4) return std::nullopt;
    const int first_arc = q[0].r != 0.0 ? 0 : 1;
    const Pt& a0 = q[static_cast<size_t>(first_arc)];
    const Pt& a1 = q[static_cast<size_t>(first_arc + 2)];
    if (q[static_cast<size_t>(first_arc + 1)].r != 0.0 || q[static_cast<size_t>((first_arc + 3) % 4)].r != 0.0) return std::nullopt;
    const double R = std::abs(a0.r);
    if (!(R > 0) || std::abs(std::abs(a1.r) - R) > 0.01) return std::nullopt;
    const Pt& b0 = q[static_cast<size_t>(first_arc + 1)];
    const Pt& b1 = q[static_cast<size_t>((first_arc + 3) % 4)];
    if (std::abs(std::hypot(b0.x - a0.x, b0.y - a0.y) - 2 * R) > 0.05 ||
        std::abs(std::hypot(b1.x - a1.x, b1.y - a1.y) - 2 * R) > 0.05)
        return std::nullopt;
    const double c0x = (a0.x + b0.x) / 2, c0y = (a0.y + b0.y) / 2, c1x = (a1.x + b1.x) / 2, c1y = (a1.y + b1.y) / 2;
    Hole h;
    h.face = c.face;
    h.x = (c0x + c1x) / 2;
    h.y = (c0y + c1y) / 2;
    h.d = 2 * R;
    h.slot = true;
    h.sx = std::abs(c1x - c0x);
    h.sy = std::abs(c1y - c0y);
    return h;
}

inline Part canonical(Part p) {
    for (Hole& h : p.holes)
        if (h.slot) {
            h.x += h.sx / 2;
            h.y += h.sy / 2;
            h.sx = std::abs(h.sx);
            h.sy = std::abs(h.sy);
        }
    std::vector<Contour> kept;
    for (Contour& c : p.contours) {
        if (c.kind == QLatin1String("IK")) {
            std::optional<Hole> h = circle(c);
            if (!h) h = stadium(c);
            if (h) {
                p.holes.push_back(*h);
                continue;
            }
        }
        kept.push_back(std::move(c));
    }
    p.contours = std::move(kept);
    const QString& k = p.code;
    if (!(k == QLatin1String("I") || k == QLatin1String("U") || k == QLatin1String("C") || k == QLatin1String("T") ||
          k == QLatin1String("L")))
        return p;
    auto key = [](const Contour& c) {
        return QStringLiteral("%1 %2").arg(c.kind).arg(std::round(std::abs(area(c))));
    };
    QSet<QString> on_v;
    bool v_outline = false;
    for (const Contour& c : p.contours)
        if (c.face == u'v') {
            on_v.insert(key(c));
            v_outline = v_outline || c.kind == QLatin1String("AK");
        }
    kept.clear();
    for (Contour& c : p.contours) {
        if (c.face == u'h') {
            if ((c.kind == QLatin1String("AK") && v_outline) || on_v.contains(key(c))) continue;
            c.face = u'v';
        }
        kept.push_back(std::move(c));
    }
    p.contours = std::move(kept);
    std::vector<Hole> holes;
    for (const Hole& h : p.holes)
        if (h.face == u'v') holes.push_back(h);
    for (Hole h : p.holes) {
        if (h.face == u'v') continue;
        if (h.face == u'h') {
            const bool twice = std::any_of(p.holes.begin(), p.holes.end(), [&](const Hole& v) {
                return v.face == u'v' && std::hypot(v.x - h.x, v.y - h.y) < 0.01 && std::abs(v.d - h.d) < 0.01;
            });
            if (twice) continue;
            h.face = u'v';
        }
        holes.push_back(h);
    }
    p.holes = std::move(holes);
    return p;
}

// The thickness of a plate: the header's width field, else the web's or
// the flange's thickness field (exporters use any of them).
inline double plate_t(const Part& p) { return p.b > 0 ? p.b : p.tw > 0 ? p.tw : p.tf; }

// ---------------------------------------------------------------------------
// Comparison

// An in-plane rigid map of a plate: x' = c·x − s·m·y + tx, y' = s·x + c·m·y + ty,
// m = ±1 (mirror).
struct Map2 {
    double c = 1.0, s = 0.0, m = 1.0, tx = 0.0, ty = 0.0;
    std::pair<double, double> operator()(double x, double y) const {
        return {c * x - s * m * y + tx, s * x + c * m * y + ty};
    }
};

inline int matched_holes(const std::vector<Hole>& a, const std::vector<Hole>& b, const Map2* fit, double tol,
                         bool same_face, QStringList* misses = nullptr) {
    std::vector<bool> used(b.size(), false);
    int n = 0;
    for (const Hole& h : a) {
        auto [x, y] = fit ? (*fit)(h.x, h.y) : std::make_pair(h.x, h.y);
        int best = -1;
        double bd = tol;
        for (size_t k = 0; k < b.size(); ++k) {
            if (used[k] || (same_face && b[k].face != h.face) || std::abs(b[k].d - h.d) > tol) continue;
            if (h.slot != b[k].slot) continue;
            if (h.slot && (std::abs(std::abs(b[k].sx) - std::abs(h.sx)) > tol || std::abs(std::abs(b[k].sy) - std::abs(h.sy)) > tol))
                continue;
            const double d = std::hypot(b[k].x - x, b[k].y - y);
            if (d <= bd) {
                bd = d;
                best = static_cast<int>(k);
            }
        }
        if (best >= 0) {
            used[static_cast<size_t>(best)] = true;
            ++n;
        } else if (misses) {
            *misses << QStringLiteral("%1 (%2, %3) d%4").arg(h.face).arg(h.x).arg(h.y).arg(h.d);
        }
    }
    return n;
}

// The in-plane map that lays the most holes of `a` on those of `b`: each
// mirror, with the rotation and shift that carry a's two farthest holes
// onto a pair of b's holes as far apart; without two holes, the quarter
// turns about the outlines' box centres.
inline Map2 plate_fit(const Part& a, const Part& b) {
    auto box = [](const Part& p, double& cx, double& cy) {
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const Contour& c : p.contours)
            if (c.kind == QLatin1String("AK"))
                for (const Pt& q : c.pts) {
                    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
                }
        if (x0 > x1) x0 = 0, x1 = p.L, y0 = 0, y1 = p.h;
        cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    };
    Map2 best;
    int best_n = -1;
    auto consider = [&](const Map2& m) {
        const int n = matched_holes(a.holes, b.holes, &m, 0.1, false);
        if (n > best_n) best_n = n, best = m;
    };
    if (a.holes.size() >= 2) {
        size_t i0 = 0, i1 = 1;
        double far = -1;
        for (size_t k = 1; k < a.holes.size(); ++k) {
            const double d = std::hypot(a.holes[k].x - a.holes[0].x, a.holes[k].y - a.holes[0].y);
            if (d > far) far = d, i1 = k;
        }
        const Hole& p0 = a.holes[i0];
        const Hole& p1 = a.holes[i1];
        for (double m : {1.0, -1.0})
            for (size_t j = 0; j < b.holes.size() && best_n < static_cast<int>(a.holes.size()); ++j)
                for (size_t k = 0; k < b.holes.size(); ++k) {
                    if (j == k || std::abs(b.holes[j].d - p0.d) > 0.1 || std::abs(b.holes[k].d - p1.d) > 0.1) continue;
                    const double dx = b.holes[k].x - b.holes[j].x, dy = b.holes[k].y - b.holes[j].y;
                    if (std::abs(std::hypot(dx, dy) - far) > 0.2) continue;
                    const double ax = p1.x - p0.x, ay = m * (p1.y - p0.y);
                    const double th = std::atan2(dy, dx) - std::atan2(ay, ax);
                    Map2 f{std::cos(th), std::sin(th), m, 0.0, 0.0};
                    auto [x, y] = f(p0.x, p0.y);
                    f.tx = b.holes[j].x - x;
                    f.ty = b.holes[j].y - y;
                    consider(f);
                }
    }
    if (best_n < static_cast<int>(std::min(a.holes.size(), b.holes.size())) || a.holes.size() < 2) {
        double ax, ay, bx, by;
        box(a, ax, ay);
        box(b, bx, by);
        for (double m : {1.0, -1.0})
            for (int q = 0; q < 4; ++q) {
                const double th = q * std::numbers::pi / 2;
                Map2 f{std::round(std::cos(th)), std::round(std::sin(th)), m, 0.0, 0.0};
                auto [x, y] = f(ax, ay);
                f.tx = bx - x;
                f.ty = by - y;
                consider(f);
            }
    }
    return best;
}

inline QString norm_profile(QString s) {
    s = s.toUpper();
    s.remove(u' ');
    s.replace(u'X', u'*');
    return s;
}

// The fields in which `b` differs from `a`, each with what differs.
inline std::map<QString, QString> differences(const Part& a0, const Part& b0) {
    const Part a = canonical(a0), b = canonical(b0);
    const bool plate = a.code == QLatin1String("B") && b.code == QLatin1String("B");
    std::map<QString, QString> out;
    auto num = [&](const char* key, double x, double y, double tol) {
        if (!(std::abs(x - y) <= tol)) out[QString::fromLatin1(key)] = QStringLiteral("%1 -> %2").arg(x).arg(y);
    };
    // The name of a plate or a hollow section is its dimensions, compared
    // as numbers; vendors spell them in many ways ("Tube rect. 100x50x5").
    const bool hollow = a.code == QLatin1String("M") && b.code == QLatin1String("M");
    if (!plate && !hollow && norm_profile(a.profile) != norm_profile(b.profile))
        out[QStringLiteral("profile")] = a.profile + QStringLiteral(" -> ") + b.profile;
    if (a.code != b.code) out[QStringLiteral("code")] = a.code + QStringLiteral(" -> ") + b.code;
    num("length", a.L, b.L, 0.06);
    num("height", a.h, b.h, 0.06);
    if (plate) {
        num("thickness", plate_t(a), plate_t(b), 0.06);
    } else {
        num("width", a.b, b.b, 0.06);
        num("tf", a.tf, b.tf, 0.06);
        num("tw", a.tw, b.tw, 0.06);
    }
    for (size_t k = 0; k < 4; ++k)
        if (!(std::abs(a.angles[k] - b.angles[k]) <= 0.02)) {
            out[QStringLiteral("angles")] = QStringLiteral("%1 %2 %3 %4 -> %5 %6 %7 %8")
                                                .arg(a.angles[0]).arg(a.angles[1]).arg(a.angles[2]).arg(a.angles[3])
                                                .arg(b.angles[0]).arg(b.angles[1]).arg(b.angles[2]).arg(b.angles[3]);
            break;
        }
    const Map2 fit = plate ? plate_fit(a, b) : Map2{};
    QStringList misses;
    const int n = matched_holes(a.holes, b.holes, plate ? &fit : nullptr, 0.1, !plate, &misses);
    if (n != static_cast<int>(a.holes.size()) || n != static_cast<int>(b.holes.size()))
        out[QStringLiteral("holes")] = QStringLiteral("%1 of %2 / %3 matched; missing %4")
                                           .arg(n).arg(a.holes.size()).arg(b.holes.size())
                                           .arg(misses.mid(0, 4).join(QStringLiteral(", ")));
    for (const QString& kind : {QStringLiteral("AK"), QStringLiteral("IK")}) {
        const auto fa = areas(a, kind), fb = areas(b, kind);
        std::set<QChar> faces;
        for (const auto& [f, v] : fa) faces.insert(f);
        for (const auto& [f, v] : fb) faces.insert(f);
        for (QChar f : faces) {
            // Faces of a plate may be named v or h, whichever the writer
            // reads the plate from.
            const auto ia = fa.find(f), ib = fb.find(f);
            const FaceArea za{}, &x = ia != fa.end() ? ia->second : za, &y = ib != fb.end() ? ib->second : za;
            const double tol = 1.0 + 0.05 * std::max(x.perim, y.perim);
            if (!(std::abs(x.area - y.area) <= tol) || (kind == QLatin1String("IK") && x.n != y.n))
                out[kind.toLower() + u':' + f] =
                    QStringLiteral("%1 (%2) -> %3 (%4) mm2").arg(x.area, 0, 'f', 1).arg(x.n).arg(y.area, 0, 'f', 1).arg(y.n);
        }
    }
    return out;
}

}  // namespace ncfacts
