// The geometry of flame-cut outlines (arcs of bulged segments, closed loops,
// circles and oval slots), the reader's vocabulary, and the small pure
// helpers of the part builder: unit and scale checks, NC1 contour points,
// drilling crosses and hole-diameter layers.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/ucet.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"
#include "nc1/model.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;

// ---------------------------------------------------------------------------
// Segments and arcs

Obluk _obluk(const Usek& s) {
    // The bulge is the tangent of a quarter of the sweep, so b = 1 is a half circle and a negative
    // b sweeps clockwise. From (1, 0) to (0, 1) with b = 0.4142 the sweep is 90 degrees, the
    // radius 1 and the centre (0, 0).
    const double th = 4.0 * std::atan(s.b);
    const double c = std::sqrt((s.x1 - s.x0) * (s.x1 - s.x0) + (s.y1 - s.y0) * (s.y1 - s.y0));
    // A straight piece or one whose ends coincide has no arc: no centre,
    // radius or sweep would be a number.
    if (!(s.b != 0.0) || !(c > 0.0) || !std::isfinite(th) || !std::isfinite(c))
        throw base::ValueError(std::string("oblúk bez vydutia alebo s totožnými koncami"));
    const double R = c / (2.0 * std::fabs(std::sin(th / 2.0)));
    // Signed distance from the chord's middle to the centre, measured along the chord's left
    // normal. It turns negative once a counterclockwise sweep passes 180 degrees, which puts the
    // centre on the other side without a separate case.
    const double d = (c / 2.0) / std::tan(th / 2.0);
    const double cx = (s.x0 + s.x1) / 2.0 - d * (s.y1 - s.y0) / c;
    const double cy = (s.y0 + s.y1) / 2.0 + d * (s.x1 - s.x0) / c;
    return Obluk{cx, cy, R, std::atan2(s.y0 - cy, s.x0 - cx), th};
}

// Samples a segment without its start point, so the lists of consecutive segments can be joined
// with no vertex doubled. The constructor of Slucka relies on this. A bulged segment whose ends
// coincide raises the ValueError of _obluk.
std::vector<std::pair<double, double>> _body_useku(const Usek& s, double krok) {
    if (std::fabs(s.b) < 1e-9) return {{s.x1, s.y1}};
    const Obluk o = _obluk(s);
    const double podiel = std::fabs(o.th) / krok;
    // The cap of 1e6 is applied before the conversion to int, which would be undefined for a
    // larger value. A half circle at a step of 0.1 gives 31.4, hence 32 pieces; a step of zero
    // gives 3.
    const int n = std::max(2, (std::isfinite(podiel) ? int(std::min(podiel, 1e6)) : 2) + 1);
    std::vector<std::pair<double, double>> out;
    out.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const double a = o.a0 + o.th * i / n;
        out.emplace_back(o.cx + o.R * std::cos(a), o.cy + o.R * std::sin(a));
    }
    return out;
}

std::array<double, 4> _rozsah_useku(const Usek& s) {
    double x0 = std::min(s.x0, s.x1), x1 = std::max(s.x0, s.x1);
    double y0 = std::min(s.y0, s.y1), y1 = std::max(s.y0, s.y1);
    if (std::fabs(s.b) > 1e-9) {
        const Obluk o = _obluk(s);
        // An arc reaches beyond its end points only where it crosses a multiple of 90 degrees. The
        // start angle lies within ±180 degrees and the sweep within ±360, so ±720 degrees covers
        // each possible crossing. Dividing by the signed sweep makes t run from 0 to 1 in both
        // directions. The half circle from (0, 0) to (2, 0) with b = 1 crosses at t = 0.5 and
        // extends the box down to y = -1.
        for (int k = -8; k <= 8; ++k) {
            const double u = k * std::numbers::pi / 2.0;
            const double t = (u - o.a0) / o.th;
            if (0 < t && t < 1) {
                const double x = o.cx + o.R * std::cos(u), y = o.cy + o.R * std::sin(u);
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    return {x0, y0, x1, y1};
}

// ---------------------------------------------------------------------------
// Closed loops

Slucka::Slucka(std::vector<Usek> u, QString v, std::optional<Kruh> k, QString t)
    : useky(std::move(u)), vrstva(std::move(v)), kruh(k), typ(std::move(t)) {
    if (kruh) {
        const auto [cx, cy, r] = *kruh;
        // A bare circle becomes two counterclockwise half circles, so code that walks useky or
        // body needs no circle case. Segments passed together with a circle are kept as given,
        // while the box still comes from the circle.
        if (useky.empty()) useky = {Usek{cx - r, cy, cx + r, cy, 1.0}, Usek{cx + r, cy, cx - r, cy, 1.0}};
        bbox = {cx - r, cy - r, cx + r, cy + r};
    } else {
        // The next statement reads the first segment, so an empty list must stop here.
        if (useky.empty()) throw base::ValueError(std::string("slučka bez úsekov a bez kružnice"));
        bbox = _rozsah_useku(useky.front());
        for (const Usek& s : useky) {
            const std::array<double, 4> r = _rozsah_useku(s);
            bbox = {std::min(bbox[0], r[0]), std::min(bbox[1], r[1]), std::max(bbox[2], r[2]), std::max(bbox[3], r[3])};
        }
    }
    for (const Usek& s : useky) {
        const auto b = _body_useku(s);
        body.insert(body.end(), b.begin(), b.end());
    }
    // The area is that of the polygon through the sampled points, so a circle's is slightly below
    // its true value. The sign is kept because _ak reads the drawing direction from it;
    // comparisons of size take the absolute value.
    plocha = nc1::twice_signed_area(body, [](const auto& p) { return std::pair<double, double>(p); }) / 2.0;
}

std::optional<drawing::diery::NatocenieObrysu> _natocenie(const Slucka& s) {
    std::vector<drawing::diery::HranaObrysu> hrany;
    std::vector<drawing::diery::OblukObrysu> obluky;
    for (const Usek& u : s.useky) {
        if (std::fabs(u.b) >= 1e-9) try {
                const Obluk o = _obluk(u);
                obluky.push_back({o.cx, o.cy, o.R, o.a0, o.th});
                // Leaves the loop body so that an arc is not also added to the straight edges as
                // its chord.
                continue;
            } catch (const base::ValueError&) {
                // a bulge without an arc is its chord
            }
        hrany.push_back({u.x0, u.y0, u.x1, u.y1});
    }
    return drawing::diery::natocenie_obrysu(hrany, obluky);
}

// Turns a loop about the origin by an angle in radians, counterclockwise when positive. The bulge
// carries over unchanged because a rotation keeps sweeps. The result goes through the constructor,
// so its box, sampled points and area belong to the turned shape; turning the old box would give
// one that is too large.
Slucka _otocena(const Slucka& s, double uhol) {
    const double c = std::cos(uhol), n = std::sin(uhol);
    const auto bod = [&](double x, double y) { return std::pair{x * c - y * n, x * n + y * c}; };
    std::vector<Usek> useky;
    useky.reserve(s.useky.size());
    for (const Usek& u : s.useky) {
        const auto [x0, y0] = bod(u.x0, u.y0);
        const auto [x1, y1] = bod(u.x1, u.y1);
        useky.push_back({x0, y0, x1, y1, u.b});
    }
    std::optional<Kruh> kruh;
    if (s.kruh) {
        const auto [x, y] = bod(s.kruh->cx, s.kruh->cy);
        kruh = Kruh{x, y, s.kruh->r};
    }
    return Slucka(std::move(useky), s.vrstva, kruh, s.typ);
}

bool obsahuje(const Slucka& s, double x, double y) {
    const double m = 1e-6;
    // A cheap rejection by the box before the walk over the points. The small margin only keeps
    // rounding from rejecting points at the edge; the polygon test still decides.
    if (!(s.bbox[0] - m <= x && x <= s.bbox[2] + m && s.bbox[1] - m <= y && y <= s.bbox[3] + m)) return false;
    bool dnu = false;
    const size_t n = s.body.size();
    for (size_t i = 0; i < n; ++i) {
        // Even-odd rule: each edge crossed to the right of the point flips the answer. The
        // previous point wraps around at i = 0, which closes the polygon. Comparing both ends with
        // the same strict > counts a vertex shared by two edges once and skips horizontal edges,
        // so the division is never by zero.
        const auto& a = s.body[(i + n - 1) % n];
        const auto& b = s.body[i];
        if ((a.second > y) != (b.second > y) &&
            x < a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second))
            dnu = !dnu;
    }
    return dnu;
}

// Tells whether s lies in ina, going from cheap tests to costly ones: boxes, areas, then points.
// spracuj builds its tree of parents from the answers.
bool v_nej(const Slucka& s, const Slucka& ina) {
    const double m = 1e-6;
    if (!(ina.bbox[0] - m <= s.bbox[0] && s.bbox[2] <= ina.bbox[2] + m && ina.bbox[1] - m <= s.bbox[1] &&
          s.bbox[3] <= ina.bbox[3] + m))
        return false;
    // The strict comparison keeps two equal loops from containing each other. A parent therefore
    // has a larger area than its child, and the tree in spracuj cannot form a cycle.
    if (std::fabs(s.plocha) >= std::fabs(ina.plocha)) return false;
    double tx, ty;
    if (s.kruh) {
        tx = s.kruh->cx;
        ty = s.kruh->cy;
    } else {
        if (s.body.empty()) return false;
        tx = s.body.front().first;
        ty = s.body.front().second;
    }
    if (obsahuje(ina, tx, ty)) return true;
    const size_t n = s.body.size();
    // The first point may lie on the edge of ina, where the test can go either way, so points
    // spread around the loop get a say too; one inside is enough. With 100 points the step is 12
    // and 9 points are tried.
    const size_t k = std::max<size_t>(1, n / 8);
    for (size_t i = 0; i < n; i += k)
        if (obsahuje(ina, s.body[i].first, s.body[i].second)) return true;
    return false;
}

// Recognises a circle drawn as a chain of arcs. Each segment must be bulged and share the first
// one's centre and radius within 0.01, and the first arc's values are returned, not an average.
std::optional<Kruh> _kruh_zo_slucky(const std::vector<Usek>& useky) {
    if (useky.empty()) return std::nullopt;
    for (const Usek& s : useky)
        if (std::fabs(s.b) < 1e-9) return std::nullopt;
    const Obluk prvy = _obluk(useky.front());
    double suma = 0.0;
    for (const Usek& s : useky) {
        const Obluk o = _obluk(s);
        if (std::fabs(o.cx - prvy.cx) > 0.01 || std::fabs(o.cy - prvy.cy) > 0.01 || std::fabs(o.R - prvy.R) > 0.01)
            return std::nullopt;
        suma += o.th;
    }
    // Signed sweeps must add up to one full turn in either direction. Two half circles of b = 1
    // give 360 degrees, while an arc traced forth and back adds up to 0 and is refused. The
    // negated comparison also refuses a sum that is not a number.
    if (!(std::fabs(std::fabs(suma) - 2.0 * std::numbers::pi) <= 0.001)) return std::nullopt;
    return Kruh{prvy.cx, prvy.cy, prvy.R};
}

// Recognises an oval slot: two half circles joined by two straight flanks, in exactly four
// segments.
std::optional<Stadion> _stadion(const Slucka& sl) {
    const std::vector<Usek>& u = sl.useky;
    if (u.size() != 4) return std::nullopt;
    // The loop may start with an arc or with a flank. Two offsets are enough because the pattern
    // arc, flank, arc, flank repeats after two segments.
    for (int k = 0; k < 2; ++k) {
        const Usek& a1 = u[size_t(k)];
        const Usek& l1 = u[size_t(k + 1)];
        const Usek& a2 = u[size_t((k + 2) % 4)];
        const Usek& l2 = u[size_t((k + 3) % 4)];
        const bool oblky = std::fabs(std::fabs(a1.b) - 1.0) < 0.001 && std::fabs(std::fabs(a2.b) - 1.0) < 0.001;
        const bool rovne = std::fabs(l1.b) < 1e-9 && std::fabs(l2.b) < 1e-9;
        if (!oblky || !rovne) continue;
        const Obluk o1 = _obluk(a1), o2 = _obluk(a2);
        if (std::fabs(o1.R - o2.R) > 0.01) return std::nullopt;
        const double d1 = std::hypot(l1.x1 - l1.x0, l1.y1 - l1.y0), d2 = std::hypot(l2.x1 - l2.x0, l2.y1 - l2.y0);
        const double stredy = std::hypot(o2.cx - o1.cx, o2.cy - o1.cy);
        // Equal flanks as long as the distance between the centres rule out skewed shapes whose
        // four segments have the right kinds.
        if (std::fabs(d1 - d2) > 0.02 || std::fabs(stredy - d1) > 0.02) return std::nullopt;
        // Checks that a half circle bulges away from the other one. With radius 5 and centres 20
        // apart, the middle of an outward arc is 25 from the other centre, while that of an inward
        // arc is 15 and fails.
        auto von = [](const Obluk& o, const Obluk& ine) {
            const double a = o.a0 + o.th / 2.0;
            const double vx = o.cx + o.R * std::cos(a), vy = o.cy + o.R * std::sin(a);
            return std::hypot(vx - ine.cx, vy - ine.cy) > std::hypot(o.cx - ine.cx, o.cy - ine.cy);
        };
        if (!von(o1, o2) || !von(o2, o1)) return std::nullopt;
        return Stadion{{o1.cx, o1.cy}, {o2.cx, o2.cy}, o1.R};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Vocabulary

const QStringList& _POVOLENE() {
    static const QStringList s{QStringLiteral("ARC"),   QStringLiteral("CIRCLE"),   QStringLiteral("ELLIPSE"),
                               QStringLiteral("LINE"),  QStringLiteral("LWPOLYLINE"), QStringLiteral("MTEXT"),
                               QStringLiteral("POINT"), QStringLiteral("POLYLINE"), QStringLiteral("SPLINE"),
                               QStringLiteral("TEXT")};
    return s;
}

// Both macros define a function holding one compiled pattern, built on the first call and then
// shared. The text goes through fromUtf8 because some patterns hold accented letters. VZOR_I
// ignores case, VZOR does not.
#define VZOR_I(meno, text)                                       \
    const py::Re& meno() {                                       \
        static const py::Re re(QString::fromUtf8(text), py::RE_I); \
        return re;                                               \
    }
#define VZOR(meno, text)                                   \
    const py::Re& meno() {                                 \
        static const py::Re re(QString::fromUtf8(text));   \
        return re;                                         \
    }

// Patterns without anchors find their word anywhere in a searched layer name, so DIM also hits
// "DIMENSIONS"; those framed by ^ and $ describe the whole name. Among the hole layers a plain
// number such as "17,5" counts, but the lookahead excludes "0", the default layer of a DXF file.
VZOR_I(_HLADINY_VYKRESU,
       "DIM|K[OÓ]T|BEMA|COTE|COTA|TITLE|TITEL|RAHMEN|FRAME|BORDER|HATCH|SCHRAF|WELD|SCHWEI|VIEWPORT|ACHS|AXIS|CENTER|"
       "HIDDEN|VERDECK|SYMBOL|NOTE|LEGEND")
VZOR_I(_HLADINY_ZNACENIA, "SCRIBE|MARK|PUNCH|SLOV|NUMB|NUMMER|NUMERAT|^TEXT|POPIS|LABEL|GRAV|SIGN|K[ÖO]RN")
VZOR_I(_HLADINY_DIER,
       R"(^(?:CUTOUT|LAYOUT|OVERSIZE|UNDERSIZE|INNER|CONTOUR_INNER|INNER_CONTOUR|HOLE.*|SLOT.*|(?!0$)\d+(?:[.,]\d+)?)$)")
VZOR_I(_VYPAL, R"(^(?:CUTOUT|OVERSIZE|INNER|CONTOUR_INNER|INNER_CONTOUR|HOLE.*|SLOT.*)$)")
VZOR_I(_HLADINY_OHYBU, "OHN|OHYB|BEND|BIEG|FOLD|PLIAGE|KANTUNG")
VZOR_I(_STREDOVA_HLADINA, "^CENT(?:ER|RE)[ _]?(?:MARK|LINE)")
VZOR_I(_HLADINY_OSI, "ACHS|AXIS|AXES|CENT(?:ER|RE)|MITTELLIN|SYMMETR")
VZOR_I(_PLNA_MENO,
       R"(^(?:PLN[AÁ]?|CONTINU\w*|TRAIT CONTINU|SOLID|VOLL\w*|DURCHGEZOGEN|CIAG[LŁ]A|CIĄG[LŁ]A|CONTINUA|CONTINUO|JATKUVA|CONTINUE|SPOJIT[AÁ]|NEPRETR[GŽ]ANA)$)")
VZOR(_N_PROFIL_AKOST, R"(^\s*(\d+)\s*\+\s*([^+\s]+)\s*(?:\+\s*(.*?))?[\s,;]*$)")
VZOR(_N_PROFIL_AKOST_INY_POCET, R"(^\s*([^+]*?[^\s+])\s*\+\s*([^+]*?[^\s+])\s*(?:\+\s*(.*?))?[\s,;]*$)")
VZOR(_KLUC_HODNOTA, R"(^\s*([^\W\d_][\w .\-]*?)\s*[:=]\s*(.*?)\s*$)")
VZOR(_KLUC_MEDZERA_HODNOTA, R"(^\s*([^\W\d_](?:[\w.\-]|\s(?=[^\W\d_]))*?|#)(?:\.\s*|\s+)(#?[-+−]?\d\S*(?:\s+mm)?)\s*$)")
VZOR(_ZNACKA, R"(^[\w./\\\-()#]{1,40}$)")
VZOR(_CISLO, R"(\d+(?:[.,]\d+)?)")

#undef VZOR_I
#undef VZOR

const std::vector<std::pair<QString, QStringList>>& _KLUCE() {
    // Pairs each field with its captions, kept in the order written. The words stand in lower case
    // and without accents, as in "stuck" or "epaisseur".
    static const std::vector<std::pair<QString, QStringList>> k{
        // (A mark's captions are every reader's list, base::figury; a
        // flame-cut file's own field names beside them.)
        {QStringLiteral("poz"), {"part", "piece"}},
        {QStringLiteral("pocet"),
         {"quantity", "qty", "aantal", "anzahl", "anz", "pocet", "pcs", "ks", "stuck", "stk", "stuckzahl", "nombre",
          "quantite", "menge"}},
        {QStringLiteral("profil"), {"profile", "profil", "section"}},
        {QStringLiteral("hrubka"),
         {"dikte", "thickness", "dicke", "blechdicke", "blechstarke", "starke", "hrubka", "epaisseur", "thk", "t"}}};
    return k;
}

// ---------------------------------------------------------------------------
// Units and scale

bool hlavicka_klame_mm(int ins, double najvacsi) {
    const auto it = flat::plochy::JEDNOTKY_MM().find(ins);
    if (it == flat::plochy::JEDNOTKY_MM().end() || !(it->second > 1.0)) return false;
    const double f = it->second;
    // The header is disbelieved only when both signs agree: its unit makes the part impossibly
    // large, and the bare number is a plausible size in millimetres. With an inch header a loop of
    // 2000 would be 50800 mm. Unknown units and units no larger than a millimetre have already
    // returned false.
    return najvacsi * f > MAX_DIEL_MM && MIN_DIEL_MM <= najvacsi && najvacsi <= MAX_VYPALOK_MM;
}

double mm_hlavicky_vypalku(const dxf::entities::Document& doc) {
    // A copy scaled already is in millimetres, whatever its header says.
    if (flat::plochy::mm_suboru(doc, 1.0) != 1.0) return 1.0;
    const flat::kresba::JednotkyHlavicky jh = flat::kresba::jednotky_hlavicky(doc);
    // The factor 1.0 stands for millimetres as well as for a header with no usable unit. A caller
    // that must tell them apart has to look at the header itself, as spracuj does at its end.
    if (!jh.mm || !std::isfinite(*jh.mm) || !(*jh.mm > 0) || *jh.mm == 1.0) return 1.0;
    return *jh.mm;
}

namespace {

// Takes the longest box side of any single loop, not the extent of the drawing, so small parts
// spread over a large sheet do not pass for one oversized part. Without loops it is 0.
double najvacsia_slucka(const RozborVypalku& rb) {
    double najvacsi = 0.0;
    for (const Slucka& s : rb.slucky) najvacsi = std::max({najvacsi, s.bbox[2] - s.bbox[0], s.bbox[3] - s.bbox[1]});
    return najvacsi;
}

}  // namespace

// rb must have been read from doc in the file's own units, because the check multiplies its sizes
// by the header's factor.
double mm_vypalku(const dxf::entities::Document& doc, const RozborVypalku& rb) {
    const double f = mm_hlavicky_vypalku(doc);
    if (f == 1.0) return 1.0;
    if (hlavicka_klame_mm(static_cast<int>(flat::kresba::jednotky_hlavicky(doc).kod), najvacsia_slucka(rb))) return 1.0;
    return f;
}

std::optional<RozborVypalku> rozbor_suboru_v_mm(
    const QString& path, const dxf::entities::Document& doc, double f,
    const std::function<std::optional<RozborVypalku>(const dxf::entities::Document&)>& citaj,
    drawing::diely::Dokument& kopia) {
    // A factor of 1 would only repeat the reading the caller already has. On success kopia keeps
    // the scaled document for the caller; once loading has been tried, a result of none leaves it
    // empty.
    if (f == 1.0) return std::nullopt;
    try {
        kopia = flat::kresba::v_mm(path, f);
    } catch (const drawing::ChybaZlozitosti&) {
        // This handler stands before the general one so that the error reaches the caller instead
        // of turning into a file without a reading.
        throw;
    } catch (const std::exception&) {
        kopia.reset();
        return std::nullopt;
    }
    std::lock_guard<std::recursive_mutex> z(drawing::diely::zamok_dokumentu(*kopia));
    // Loops read here are f times their drawn size, so the test below divides by f first. A loop
    // of 1000 in an inch file measures 25400 in the copy and goes into the test as 1000 again.
    std::optional<RozborVypalku> a = citaj(*kopia);
    // The loops in the file's own units are as large as the header's unit
    // makes a part; sizes only millimetres give leave the file as drawn.
    if (a && hlavicka_klame_mm(static_cast<int>(flat::kresba::jednotky_hlavicky(doc).kod), najvacsia_slucka(*a) / f))
        a.reset();
    if (!a) kopia.reset();
    return a;
}

// Reads the file as drawn first and turns to a scaled copy in two cases: when that reading fails,
// or when it succeeds and the header's unit is believed. The factor used is reported through mm,
// which may be null.
std::optional<RozborVypalku> rozbor_v_mm(
    const QString& path, const dxf::entities::Document& doc,
    const std::function<std::optional<RozborVypalku>(const dxf::entities::Document&)>& citaj, double* mm) {
    if (mm) *mm = 1.0;
    std::optional<RozborVypalku> a = citaj(doc);
    if (!a) {
        // A file in other units whose parts table, captions or loops the
        // reading takes only at the sizes they have in millimetres.
        const double f = mm_hlavicky_vypalku(doc);
        drawing::diely::Dokument kopia;
        std::optional<RozborVypalku> b = rozbor_suboru_v_mm(path, doc, f, citaj, kopia);
        if (b && mm) *mm = f;
        return b;
    }
    const double f = mm_vypalku(doc, *a);
    if (f == 1.0) return a;
    // Unlike the fallback above, a failure to load the copy is passed on to the caller here. The
    // copy is declared before the lock, so the lock is released before the document is let go.
    const drawing::diely::Dokument kopia = flat::kresba::v_mm(path, f);
    std::lock_guard<std::recursive_mutex> z(drawing::diely::zamok_dokumentu(*kopia));
    if (mm) *mm = f;
    // The copy is read anew instead of multiplying the first result, so the sizes the reader tests
    // are in millimetres.
    return citaj(*kopia);
}

QString _mierka_v(double k_od, double k_do) {
    // The first scale in the order of MIERKY that fits the range wins, and a reduction is tried
    // before the matching enlargement. For k = 1 this gives "1 : 1". No fit gives an empty text.
    for (double k : MIERKY) {
        const QString t = py::qfmt_g(k);
        if (k_od <= k && k <= k_do) return QStringLiteral("1 : ") + t;
        if (k_od <= 1.0 / k && 1.0 / k <= k_do) return t + QStringLiteral(" : 1");
    }
    return {};
}

QString _mierka(double kresba, double skutocne) {
    if (!(kresba > 0) || !(skutocne > 0)) return {};
    const double k = skutocne / kresba;
    // Allows one percent either way for measuring error. A length of 50 drawn for 502 real gives
    // 10.04 and the range 9.94 to 10.14, which contains 10. Zero or negative lengths have already
    // returned an empty text.
    return _mierka_v(k / 1.01, k * 1.01);
}

// ---------------------------------------------------------------------------
// Contours

namespace {

// Writes one point per segment: its start relative to (x0, y0), together with the radius of the
// arc that leaves it. A straight segment has radius 0 and a clockwise arc a negative one, so a
// half circle of b = -1 over a chord of 10 gives -5. The closing point is not repeated.
drawing::diery::Obrys body_obrysu(const std::vector<Usek>& useky, double x0, double y0) {
    drawing::diery::Obrys out;
    out.reserve(useky.size());
    for (const Usek& s : useky) {
        double r = 0.0;
        if (std::fabs(s.b) > 1e-9) r = py::round(_obluk(s).R, 2) * (s.b > 0 ? 1.0 : -1.0);
        out.push_back(drawing::diery::bod(py::round(s.x0 - x0, 3), py::round(s.y0 - y0, 3), r));
    }
    return out;
}

}  // namespace

drawing::diery::Obrys _ak(const Slucka& sl, double x0, double y0) {
    if (sl.plocha >= 0) return body_obrysu(sl.useky, x0, y0);
    // A loop with negative area is turned around. The segments are taken from last to first and
    // each is reversed as well, because body_obrysu uses a segment's start as the contour point.
    std::vector<Usek> obratene;
    obratene.reserve(sl.useky.size());
    for (auto it = sl.useky.rbegin(); it != sl.useky.rend(); ++it) obratene.push_back(obrat(*it));
    return body_obrysu(obratene, x0, y0);
}

// Keeps the direction as drawn whatever the sign of the area, where _ak would turn the loop.
drawing::diery::Obrys _ik(const Slucka& sl, double x0, double y0) { return body_obrysu(sl.useky, x0, y0); }

// ---------------------------------------------------------------------------
// Drilling crosses

std::pair<std::vector<BodVypalku>, std::vector<Retaz>> _krizik(const std::vector<Retaz>& otvorene) {
    // Only chains of a single straight segment can form a cross; the rest pass through untouched.
    std::vector<std::pair<Usek, QString>> single;
    std::vector<Retaz> ine;
    for (const Retaz& r : otvorene) {
        if (r.first.size() == 1 && std::fabs(r.first.front().b) < 1e-9)
            single.emplace_back(r.first.front(), r.second);
        else
            ine.push_back(r);
    }
    std::vector<BodVypalku> kriz;
    std::vector<char> pouzite(single.size(), 0);
    // The search compares pairs, about 180000 of them at 600 lines. Above that limit no cross is
    // looked for and the lines stay in the remainder.
    if (single.size() <= 600) {
        for (size_t i = 0; i < single.size(); ++i) {
            if (pouzite[i]) continue;
            const Usek& a = single[i].first;
            const double uax = a.x1 - a.x0, uay = a.y1 - a.y0, na = std::hypot(uax, uay);
            for (size_t j = i + 1; j < single.size(); ++j) {
                if (pouzite[j] || single[j].second != single[i].second) continue;
                const Usek& b = single[j].first;
                const double ubx = b.x1 - b.x0, uby = b.y1 - b.y0, nb = std::hypot(ubx, uby);
                if (na < 1e-9 || nb < 1e-9) continue;
                // The dot product over both lengths is the cosine of the angle, so the lines may
                // be about 0.06 degrees off a right angle. Lines of no length are skipped above,
                // which also protects the ratio below.
                if (std::fabs(uax * ubx + uay * uby) > 0.001 * na * nb) continue;
                const double pomer = na / nb;
                if (!(0.5 <= pomer && pomer <= 2.0)) continue;
                const double det = uax * (-uby) - uay * (-ubx);
                if (std::fabs(det) < 1e-12) continue;
                const double dx = b.x0 - a.x0, dy = b.y0 - a.y0;
                // Solves for the crossing as fractions t and u along the two lines. For (0, 0) to
                // (10, 0) and (5, -5) to (5, 5) both are 0.5 and the point is (5, 0). Keeping them
                // between 0.15 and 0.85 refuses corners and T-joints, which meet near an end.
                const double t = (dx * (-uby) - dy * (-ubx)) / det;
                const double u = (uax * dy - uay * dx) / det;
                if (0.15 <= t && t <= 0.85 && 0.15 <= u && u <= 0.85) {
                    kriz.push_back({a.x0 + t * uax, a.y0 + t * uay, single[i].second});
                    // Each line serves one cross at most, so a third line through the same point
                    // stays in the remainder.
                    pouzite[i] = pouzite[j] = 1;
                    break;
                }
            }
        }
    }
    // Unused lines come first and the other chains after them, so the input's order is not kept.
    std::vector<Retaz> zvysok;
    for (size_t i = 0; i < single.size(); ++i)
        if (!pouzite[i]) zvysok.emplace_back(std::vector<Usek>{single[i].first}, single[i].second);
    zvysok.insert(zvysok.end(), ine.begin(), ine.end());
    return {kriz, zvysok};
}

// ---------------------------------------------------------------------------
// Hole-diameter layers

std::optional<double> _priemer_vrstvy(const QString& ly) {
    // The whole name must be a number: "17,5" gives 17.5 and "M12" gives none. The name "0" gives
    // 0, so the callers below check for zero before taking it as a diameter.
    const QString t = py::strip(ly);
    if (!_CISLO().cely(t)) return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(c);
}

std::optional<std::pair<double, double>> _rozsah_vrstvy(const QString& ly) {
    // A plain diameter is a range of one value, "22" giving (22, 22). Otherwise "HOLE_10-14,5"
    // gives (10, 14.5), and bounds written the other way round are put in order at the end.
    if (const std::optional<double> d = _priemer_vrstvy(ly); d && *d != 0) return std::make_pair(*d, *d);
    static const py::Re re(QStringLiteral(R"(\s*(?:HOLE|SLOT)_(\d+(?:[.,]\d+)?)-(\d+(?:[.,]\d+)?)\s*)"), py::RE_I);
    const QRegularExpressionMatch m = re.fullmatch(ly);
    if (!m.hasMatch()) return std::nullopt;
    auto cislo = [](QString s) {
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return py::parse_finite(s);
    };
    const std::optional<double> a = cislo(m.captured(1)), b = cislo(m.captured(2));
    if (!a || !b || !(*a > 0) || !(*b > 0)) return std::nullopt;
    return std::make_pair(std::min(*a, *b), std::max(*a, *b));
}

std::optional<std::pair<double, QString>> _znacka_pod_kruznicou(const Slucka& s, const std::vector<BodVypalku>& znacky) {
    if (!s.kruh) return std::nullopt;
    const std::optional<double> kd = _priemer_vrstvy(s.vrstva);
    if (!kd || *kd == 0) return std::nullopt;
    const auto [cx, cy, r] = *s.kruh;
    // The layer's number counts as a diameter only if it agrees with the drawn circle to less than
    // 1.
    if (!(std::fabs(*kd - 2.0 * r) < 1.0)) return std::nullopt;
    std::vector<std::pair<double, QString>> pary;
    for (const BodVypalku& z : znacky) {
        if (z.vrstva == s.vrstva) continue;
        const std::optional<double> m = _priemer_vrstvy(z.vrstva);
        if (!m || *m == 0) continue;
        if (!(std::hypot(z.x - cx, z.y - cy) < TOL)) continue;
        const std::pair<double, QString> p{*m, z.vrstva};
        // Marks that repeat the same diameter and layer count once; differing ones leave the
        // choice open and give none.
        if (std::find(pary.begin(), pary.end(), p) == pary.end()) pary.push_back(p);
    }
    if (pary.size() != 1) return std::nullopt;
    // The mark must be at least 1 smaller than the circle. A circle of radius 11 on layer "22"
    // with a point on layer "17.5" at its centre returns 17.5 and that layer's name.
    if (pary.front().first + 1.0 <= 2.0 * r) return pary.front();
    return std::nullopt;
}

}  // namespace order::vypalky_dxf
