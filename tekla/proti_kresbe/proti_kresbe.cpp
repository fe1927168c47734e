#include "tekla/proti_kresbe/proti_kresbe.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "base/py/pynum.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/retaz_kot.hpp"
#include "nc1/side_view.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::proti_kresbe {

namespace {

using namespace Qt::StringLiterals;

struct Bod {
    double x = 0.0, y = 0.0;
};
struct Usecka {
    Bod a, b;
};

double vzdialenost(const Bod& p, const Usecka& u) {
    const double dx = u.b.x - u.a.x, dy = u.b.y - u.a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - u.a.x) * dx + (p.y - u.a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(u.a.x + t * dx - p.x, u.a.y + t * dy - p.y);
}

// The distance of p from the line through the piece (its length aside).
double na_priamke(const Bod& p, const Usecka& u) {
    const double dx = u.b.x - u.a.x, dy = u.b.y - u.a.y, l = std::hypot(dx, dy);
    if (l <= 0) return std::hypot(p.x - u.a.x, p.y - u.a.y);
    return std::fabs((p.x - u.a.x) * dy - (p.y - u.a.y) * dx) / l;
}

// How far a hole's edge drawn in a view may lie from the edge of the hole
// the part was written with, in real mm: the hole's place is its
// dimension's figure, which lies half its last digit off the drawn place at
// most (0.5 on a sheet of whole millimetres), and the drawn lines are exact
// to a few thousandths of a drawn unit. A hole's edges drawn 1 mm off the
// hole of the other views are the drawing contradicting itself, never its
// rounding. Never more than the tolerance of the view's other lines `tol`.
double tol_hran_dier(const TPohlad& tv, double s, double tol) {
    int des = 0;
    for (const drawing::diely::Kota& k : tv.koty) des = std::max(des, drawing::diery::pocet_desatinnych(k.hodnota));
    const double pol = 0.5 * std::pow(10.0, -std::clamp(des, 0, 2));
    return std::min(tol, pol + 0.05 + 0.005 * s);
}

// Pieces in a grid of square cells, for the nearest piece to a point.
class Mriezka {
public:
    explicit Mriezka(double bunka) : c_(bunka) {}
    void pridaj(const Usecka& u, double tol) {
        const std::size_t i = kusy_.size();
        kusy_.push_back(u);
        const long x0 = bunka(std::min(u.a.x, u.b.x) - tol), x1 = bunka(std::max(u.a.x, u.b.x) + tol);
        const long y0 = bunka(std::min(u.a.y, u.b.y) - tol), y1 = bunka(std::max(u.a.y, u.b.y) + tol);
        // A piece that would fill more cells than any drawing has stays out
        // of the grid and is tried with every point.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 20000) {
            dlhe_.push_back(i);
            return;
        }
        for (long x = x0; x <= x1; ++x)
            for (long y = y0; y <= y1; ++y) bunky_[kluc(x, y)].push_back(i);
    }
    // Whether some piece lies within tol of p.
    bool blizko(const Bod& p, double tol) const {
        const auto it = bunky_.find(kluc(bunka(p.x), bunka(p.y)));
        if (it != bunky_.end())
            for (const std::size_t i : it->second)
                if (vzdialenost(p, kusy_[i]) <= tol) return true;
        for (const std::size_t i : dlhe_)
            if (vzdialenost(p, kusy_[i]) <= tol) return true;
        return false;
    }
    // Whether f holds for the number of some piece that may lie within the
    // reach it was added with of p (each tried once at most).
    template <class F>
    bool niektory(const Bod& p, F&& f) const {
        const auto it = bunky_.find(kluc(bunka(p.x), bunka(p.y)));
        if (it != bunky_.end())
            for (const std::size_t i : it->second)
                if (f(i)) return true;
        for (const std::size_t i : dlhe_)
            if (f(i)) return true;
        return false;
    }
    bool prazdna() const { return kusy_.empty(); }
    const Usecka& kus(std::size_t i) const { return kusy_[i]; }

private:
    long bunka(double v) const { return static_cast<long>(std::floor(v / c_)); }
    static long long kluc(long x, long y) {
        return (static_cast<long long>(x) << 32) ^ static_cast<long long>(y & 0xffffffff);
    }
    double c_;
    std::vector<Usecka> kusy_;
    std::vector<std::size_t> dlhe_;
    std::unordered_map<long long, std::vector<std::size_t>> bunky_;
};

// The view map both ways: real x, y of the face to drawn x, y and back.
struct Mapa {
    struct Usek {
        double a, b, posun;
    };
    std::vector<Usek> useky;
    double X0 = 0, s = 1, Y0 = 0, Y1 = 0;
    bool hore = false;
    std::optional<double> obrat;
    // A developed view's drawn view: its bands of heights shown at true
    // size, each with the heights they took in the view read (drawn ya..yb
    // to wa..wb); none: the drawn view is the view read.
    struct Pas {
        double ya, yb, wa, wb;
    };
    std::vector<Pas> pasy;

    static std::optional<Mapa> z(const base::Json& m) {
        if (!m.is_object() || !m.contains("segs") || !m.contains("s") || !m.contains("X0")) return std::nullopt;
        Mapa out;
        out.s = m.at("s").get<double>();
        out.X0 = m.at("X0").get<double>();
        out.Y0 = m.value("Y0", 0.0);
        out.Y1 = m.value("Y1", 0.0);
        const auto ref = m.find("ref");
        out.hore = ref != m.end() && ref->is_string() && ref->get<std::string>() == "hore";
        if (const auto ob = m.find("obrat_x"); ob != m.end() && ob->is_number()) out.obrat = ob->get<double>();
        if (const auto pa = m.find("pasy"); pa != m.end() && pa->is_array())
            for (const base::Json& t : *pa)
                if (t.is_array() && t.size() >= 4) {
                    const Pas p{t.at(0).get<double>(), t.at(1).get<double>(), t.at(2).get<double>(),
                                t.at(3).get<double>()};
                    if (std::isfinite(p.ya) && std::isfinite(p.yb) && std::isfinite(p.wa) && std::isfinite(p.wb))
                        out.pasy.push_back(p);
                }
        for (const base::Json& t : m.at("segs"))
            if (t.is_array() && t.size() >= 3)
                out.useky.push_back({t.at(0).get<double>(), t.at(1).get<double>(), t.at(2).get<double>()});
        if (!(out.s > 0) || !std::isfinite(out.s) || out.useky.empty()) return std::nullopt;
        return out;
    }
    // The segment a drawn x lies in (the map's own reach, 1 mm past each
    // end), none in a break.
    std::optional<std::size_t> usek(double xd) const {
        const double u = (xd - X0) * s;
        for (std::size_t i = 0; i < useky.size(); ++i)
            if (useky[i].a - 1.0 <= u && u <= useky[i].b + 1.0) return i;
        return std::nullopt;
    }
    double x_real(double xd, std::size_t i) const {
        const double x = (xd - X0) * s + useky[i].posun;
        return obrat ? *obrat - x : x;
    }
    double y_real(double yd) const { return hore ? (Y1 - yd) * s : (yd - Y0) * s; }
    // A drawn height in the view read: through the band that holds it (a
    // hair past its edges), none outside every band.
    std::optional<double> y_citanej(double yd) const {
        if (pasy.empty()) return yd;
        for (const Pas& p : pasy)
            if (std::min(p.ya, p.yb) - PRESAH_PASU <= yd && yd <= std::max(p.ya, p.yb) + PRESAH_PASU)
                return p.yb == p.ya ? p.wa : p.wa + (yd - p.ya) / (p.yb - p.ya) * (p.wb - p.wa);
        return std::nullopt;
    }
    // Whether a real height lies in a band's image (within tol).
    bool v_pasoch(double y, double tol) const {
        if (pasy.empty()) return true;
        return std::any_of(pasy.begin(), pasy.end(), [&](const Pas& p) {
            const double a = y_real(p.wa), b = y_real(p.wb);
            return std::min(a, b) - tol <= y && y <= std::max(a, b) + tol;
        });
    }
    static constexpr double PRESAH_PASU = 0.02;
    std::optional<double> x_kresba(double x) const {
        if (obrat) x = *obrat - x;
        for (const Usek& u : useky)
            if (u.a - 1.0 <= x - u.posun && x - u.posun <= u.b + 1.0) return X0 + (x - u.posun) / s;
        return std::nullopt;
    }
};

// A line of the view read in the face's real coordinates, split at the
// view's breaks (nothing of it that lies in a break).
std::vector<Usecka> citana_do_realnych(const Mapa& m, double x1, double y1, double x2, double y2) {
    std::vector<Usecka> out;
    const double ya = m.y_real(y1), yb = m.y_real(y2);
    const std::optional<std::size_t> ia = m.usek(x1), ib = m.usek(x2);
    if (ia && ib && *ia == *ib) {
        out.push_back({{m.x_real(x1, *ia), ya}, {m.x_real(x2, *ib), yb}});
        return out;
    }
    // Across a break: each segment's part of it.
    for (std::size_t i = 0; i < m.useky.size(); ++i) {
        const double a = m.X0 + m.useky[i].a / m.s, b = m.X0 + m.useky[i].b / m.s;
        const double lo = std::max(std::min(x1, x2), a), hi = std::min(std::max(x1, x2), b);
        if (hi - lo <= 1e-9) continue;
        const auto y_pri = [&](double x) {
            return std::fabs(x2 - x1) < 1e-12 ? y1 : y1 + (y2 - y1) * (x - x1) / (x2 - x1);
        };
        out.push_back({{m.x_real(lo, i), m.y_real(y_pri(lo))}, {m.x_real(hi, i), m.y_real(y_pri(hi))}});
    }
    return out;
}

// A drawn line in the face's real coordinates: of a developed view's drawn
// view its pieces in the bands shown at true size, each carried as its band
// is.
std::vector<Usecka> do_realnych(const Mapa& m, double x1, double y1, double x2, double y2) {
    if (m.pasy.empty()) return citana_do_realnych(m, x1, y1, x2, y2);
    std::vector<Usecka> out;
    for (const Mapa::Pas& p : m.pasy) {
        const double lo = std::min(p.ya, p.yb) - Mapa::PRESAH_PASU, hi = std::max(p.ya, p.yb) + Mapa::PRESAH_PASU;
        double t0 = 0.0, t1 = 1.0;
        if (std::fabs(y2 - y1) < 1e-12) {
            if (y1 < lo || y1 > hi) continue;
        } else {
            const double ta = (lo - y1) / (y2 - y1), tb = (hi - y1) / (y2 - y1);
            t0 = std::max(t0, std::min(ta, tb)), t1 = std::min(t1, std::max(ta, tb));
            if (t1 - t0 <= 1e-12) continue;
        }
        const double xa = x1 + t0 * (x2 - x1), ya = y1 + t0 * (y2 - y1);
        const double xb = x1 + t1 * (x2 - x1), yb = y1 + t1 * (y2 - y1);
        const std::optional<double> wa = m.y_citanej(std::clamp(ya, lo, hi)), wb = m.y_citanej(std::clamp(yb, lo, hi));
        if (!wa || !wb) continue;
        for (const Usecka& u : citana_do_realnych(m, xa, *wa, xb, *wb)) out.push_back(u);
    }
    return out;
}

// A face of a part of section code `kod` as a record names it (genitive).
QString nazov_plochy(const QString& kod, const QString& f) {
    if (kod == u"B"_s) return u"plechu"_s;
    if (kod == u"RO"_s || kod == u"RU"_s) return u"rúry"_s;
    if (kod == u"L"_s) return u"ramena "_s + f;
    if (kod == u"M"_s) return u"steny "_s + f;
    if (f == u"v"_s || f == u"h"_s) return u"stojiny"_s;
    return u"pásnice "_s + f;
}

QString cislo(double v) { return base::py::qfmt_g(base::py::round(v, 1) + 0.0); }

QString miesto(double xa, double xb, double y) {
    const QString x =
        std::fabs(xa - xb) < 0.5 ? cislo((xa + xb) / 2) : cislo(std::min(xa, xb)) + u"–"_s + cislo(std::max(xa, xb));
    return u"x "_s + x + u", y "_s + cislo(y);
}

// The points of a piece every `krok` mm, its ends `okraj` in, each with the
// tolerance it is held to: `tol`, and on a piece at a slant to the part's
// axes 1 % of its length more (a slope drawn a fraction of a degree off the
// angle its text states is written at that angle).
struct BodUseku {
    double x = 0.0, y = 0.0, tol = 0.0;
};
std::vector<BodUseku> body_useku(const Usecka& u, double krok, double okraj, double tol) {
    std::vector<BodUseku> out;
    const double l = std::hypot(u.b.x - u.a.x, u.b.y - u.a.y);
    const bool sikmo = std::fabs(u.b.x - u.a.x) > 0.02 * l && std::fabs(u.b.y - u.a.y) > 0.02 * l;
    const auto bod = [&](double t) {
        const double k = sikmo ? 0.01 * l : 0.0;
        return BodUseku{u.a.x + t * (u.b.x - u.a.x), u.a.y + t * (u.b.y - u.a.y), tol + k};
    };
    if (l <= 2 * okraj) {
        if (l > 0) out.push_back(bod(0.5));
        return out;
    }
    // At least its middle besides its ends: a short line across a thin wall
    // is sampled where it leaves the wall's faces.
    const int n = std::max(2, static_cast<int>(std::ceil((l - 2 * okraj) / krok)));
    for (int k = 0; k <= n; ++k) out.push_back(bod((okraj + (l - 2 * okraj) * k / n) / l));
    return out;
}

// The runs of a piece's points that `pokryty` does not cover: (first, last).
template <class F>
std::vector<std::pair<Bod, Bod>> nepokryte(const std::vector<BodUseku>& body, F pokryty) {
    std::vector<std::pair<Bod, Bod>> out;
    std::optional<std::pair<Bod, Bod>> beh;
    for (const BodUseku& b : body) {
        const Bod q{b.x, b.y};
        if (pokryty(q, b.tol)) {
            if (beh) out.push_back(*beh), beh.reset();
            continue;
        }
        if (beh) beh->second = q;
        else
            beh = std::pair{q, q};
    }
    if (beh) out.push_back(*beh);
    return out;
}

struct Kruznica {
    Bod c;
    double r = 0.0;
    bool plna = true;  // a circle drawn solid (a hole seen), else hidden
    bool ineho = false;  // drawn inside a part welded on
};

// The drawn circles and arcs of an arc list as (centre, radius), real.
std::optional<Kruznica> kruh_realny(const Mapa& m, double cx, double cy, double r) {
    const std::optional<std::size_t> i = m.usek(cx);
    const std::optional<double> w = m.y_citanej(cy);
    if (!i || !w) return std::nullopt;
    return Kruznica{{m.x_real(cx, *i), m.y_real(*w)}, r * m.s};
}

}  // namespace

QString plocha_mapy(const base::Json& mapa, const QString& kod) {
    if (!mapa.is_object()) return {};
    const auto pl = mapa.find("plocha");
    if (pl == mapa.end() || !pl->is_string()) return {};
    const QString p = QString::fromStdString(pl->get<std::string>());
    if (p == u"f"_s) return u"v"_s;
    if (p == u"p"_s) {
        const auto z = mapa.find("zhora");
        const bool zhora = z == mapa.end() || !z->is_boolean() || z->get<bool>();
        return zhora ? u"o"_s : u"u"_s;
    }
    if (p == u"x"_s && kod == u"RO"_s) {
        const auto z = mapa.find("zhora");
        if (z == mapa.end() || !z->is_boolean()) return {};
        return z->get<bool>() ? u"o"_s : u"u"_s;
    }
    if (p == u"v"_s || p == u"u"_s || p == u"o"_s || p == u"h"_s) return nc1::has_side_view(kod, p) ? p : QString();
    return {};
}

base::Json mapa_podla(const base::Json& zarovnana, double Y0, double Y1, const QString& plocha, const QString& ref,
                      std::optional<bool> zhora) {
    base::Json m = base::Json::object();
    if (!zarovnana.is_object()) return m;
    for (const char* k : {"segs", "X0", "s", "obrat_x"})
        if (const auto it = zarovnana.find(k); it != zarovnana.end()) m[k] = *it;
    m["Y0"] = Y0;
    m["Y1"] = Y1;
    m["plocha"] = plocha.toStdString();
    m["ref"] = ref.toStdString();
    if (zhora) m["zhora"] = *zhora;
    return m;
}

namespace {

// The differences of the part from one view as its map carries the view
// onto the face it shows: each a place where the view draws what the part
// does not show there, or the part shows what the view does not draw.
QStringList rozdiely_pohladu(const nc1::Part& diel, const PouzityPohlad& pp) {
    const QString kod = diel.header.type_code;
    if (!pp.tv || !pp.p) return {};
    const QString plocha = plocha_mapy(pp.mapa, kod);
    if (plocha.isEmpty()) return {};
    const std::optional<Mapa> mm = Mapa::z(pp.mapa);
    if (!mm) return {};
    const Mapa& m = *mm;
    const TPohlad& tv = *pp.tv;
    const double tol = 1.0 + 0.02 * m.s;  // real mm
    const double tol_hrany = tol_hran_dier(tv, m.s, tol);
    const double krok = std::max(2.0 * tol, 4.0);
    const double L = diel.header.length;
    // An angle's leg u seen from its inner face: leg v's inner face, at
    // the leg's thickness from the heel, drawn solid along the part
    // (seen from outside it lies behind leg u).
    bool zvnutra = false;
    if (kod == u"L"_s && plocha == u"u"_s) {
        const nc1::Header& hl = diel.header;
        const double t = hl.flange_thickness != 0.0 ? hl.flange_thickness : hl.web_thickness;
        double dlzka = 0;
        for (const Ciara& c : tv.segs) {
            if (tekla::_os(c.lt) || !tekla::zahlbenia::_plna(c.lt)) continue;
            for (const Usecka& u : do_realnych(m, c.x1, c.y1, c.x2, c.y2))
                if (std::fabs(u.a.y - t) <= tol && std::fabs(u.b.y - t) <= tol) dlzka += std::fabs(u.b.x - u.a.x);
        }
        zvnutra = dlzka >= 0.5 * L;
    }
    // The differences of the view from the part seen as `sv` shows it.
    const auto rozdiely_od = [&](const nc1::SideView& sv) {
        // What the part shows in this view, and what the view draws, both
        // in the face's real coordinates.
        Mriezka ocakavane(std::max(10.0, 4 * tol)), kreslene(std::max(10.0, 4 * tol)),
            hrany_dier(std::max(10.0, 4 * tol));
        for (const nc1::SideLine& l : sv.lines) {
            const Usecka u{{l.a.x, l.a.y}, {l.b.x, l.b.y}};
            ocakavane.pridaj(u, tol);
            if (l.kind == u"hole_edge"_s) hrany_dier.pridaj(u, tol);
        }
        // A developed view's drawn view: the edges of its bands where the
        // plate runs on into a bend, the lines an export draws at a bend's
        // ends, along the part.
        for (const Mapa::Pas& p : m.pasy)
            for (const double w : {p.wa, p.wb}) ocakavane.pridaj({{0.0, m.y_real(w)}, {L, m.y_real(w)}}, tol);
        // A plate's bend lines (x, y, x, y of each, real): a face view
        // drawn developed draws them across the plate.
        if (const auto oh = pp.mapa.find("ohyby"); oh != pp.mapa.end() && oh->is_array())
            for (const base::Json& c : *oh)
                if (c.is_array() && c.size() >= 4 && c.at(0).is_number() && c.at(1).is_number() &&
                    c.at(2).is_number() && c.at(3).is_number())
                    ocakavane.pridaj({{c.at(0).get<double>(), c.at(1).get<double>()},
                                      {c.at(2).get<double>(), c.at(3).get<double>()}},
                                     tol);
        // A bent tube's: its lines across the tube at each bend's ends.
        if (const auto oh = pp.mapa.find("ohyby_x"); oh != pp.mapa.end() && oh->is_array())
            for (const base::Json& x : *oh)
                if (x.is_number())
                    ocakavane.pridaj({{x.get<double>(), 0.0}, {x.get<double>(), diel.header.height}}, tol);
        // A slot's sides.
        for (const nc1::SideHole& h : sv.holes) {
            if (!h.hole.slot) continue;
            // Its sides lie the radius beside its axis, whichever way it runs.
            const nc1::Point2 e = nc1::slot_axis(h.hole);
            const double dx = e.x / 2, dy = e.y / 2, r = h.hole.diameter / 2, dlzka = std::hypot(e.x, e.y);
            const double nx = dlzka > 1e-9 ? -e.y / dlzka * r : 0, ny = dlzka > 1e-9 ? e.x / dlzka * r : r;
            for (const double z : {-1.0, 1.0})
                hrany_dier.pridaj({{h.x - dx + z * nx, h.y - dy + z * ny}, {h.x + dx + z * nx, h.y + dy + z * ny}},
                                  tol);
        }

        // The view's own lines (without axis lines and the break symbols)
        // and arcs.
        std::vector<std::pair<Usecka, bool>> ciary;  // real piece, solid
        const auto v_zlome = [&](double x) {
            for (const double z : pp.p->zlomy_k)
                if (std::fabs(x - z) <= 0.6 + 2 * tol / m.s) return true;
            return false;
        };
        for (const Ciara& c : tv.segs) {
            if (tekla::_os(c.lt)) continue;
            if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) < 1e-9) continue;
            // A break's lines: its ends' verticals and its teeth.
            if (!pp.p->zlomy_k.empty() && (v_zlome(c.x1) || v_zlome(c.x2)) &&
                (std::fabs(c.x1 - c.x2) < 1e-6 || std::fabs(c.y1 - c.y2) > 1e-6))
                continue;
            for (const Usecka& u : do_realnych(m, c.x1, c.y1, c.x2, c.y2)) {
                ciary.push_back({u, tekla::zahlbenia::_plna(c.lt)});
                kreslene.pridaj(u, tol);
            }
        }
        std::vector<Kruznica> obluky_dielu;
        // The arcs as chords of at most 5 degrees, each with its arc.
        std::vector<std::pair<Usecka, std::size_t>> tetivy;
        for (const Obluk& o : tv.arcs) {
            double a0 = o.a0, a1 = o.a1;
            if (!std::isfinite(a0) || !std::isfinite(a1)) continue;
            a0 = std::fmod(a0, 360.0), a1 = std::fmod(a1, 360.0);
            while (a1 <= a0) a1 += 360;
            std::optional<Kruznica> k = kruh_realny(m, o.cx, o.cy, o.r);
            // An edge of a large radius has its centre beyond the view: its
            // circle is carried through the segment its middle lies in.
            if (const double u = (a0 + a1) / 2 * std::numbers::pi / 180; !k)
                if (const std::optional<std::size_t> i = m.usek(o.cx + o.r * std::cos(u)))
                    if (const std::optional<double> w = m.y_citanej(o.cy))
                        k = Kruznica{{m.x_real(o.cx, *i), m.y_real(*w)}, o.r * m.s};
            if (!k) continue;
            obluky_dielu.push_back(*k);
            const int n = std::max(1, static_cast<int>(std::ceil((a1 - a0) / 5)));
            for (int j = 0; j < n; ++j) {
                const double u0 = (a0 + (a1 - a0) * j / n) * std::numbers::pi / 180;
                const double u1 = (a0 + (a1 - a0) * (j + 1) / n) * std::numbers::pi / 180;
                for (const Usecka& u : do_realnych(m, o.cx + o.r * std::cos(u0), o.cy + o.r * std::sin(u0),
                                                   o.cx + o.r * std::cos(u1), o.cy + o.r * std::sin(u1))) {
                    kreslene.pridaj(u, tol);
                    tetivy.push_back({u, obluky_dielu.size() - 1});
                }
            }
        }
        // The holes the view draws inside a part welded on (a gusset's
        // bolt holes) are that part's: a hole of this part may be drawn
        // there, none is asked of it.
        std::vector<Kruznica> kruhy, obluky_dier;
        Mriezka ciary_dier(std::max(10.0, 4 * tol));
        std::vector<Usecka> ciary_dier_v;
        std::vector<char> ciary_dier_ineho;
        for (const Bolt& b : tv.bolty) {
            for (const Kruh& k : b.kruhy)
                if (auto r = kruh_realny(m, k.cx, k.cy, k.r)) {
                    r->plna = tekla::zahlbenia::_plna(k.lt);
                    r->ineho = v_inom_diele(tv, k.cx, k.cy);
                    kruhy.push_back(*r);
                }
            for (const KruhG& k : b.oblukyg)
                if (auto r = kruh_realny(m, k.cx, k.cy, k.r)) {
                    r->ineho = v_inom_diele(tv, k.cx, k.cy);
                    obluky_dier.push_back(*r);
                }
            for (const tekla::Usecka& c : b.ciary) {
                const bool ineho = v_inom_diele(tv, (c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
                for (const Usecka& u : do_realnych(m, c.x1, c.y1, c.x2, c.y2))
                    ciary_dier.pridaj(u, tol), ciary_dier_v.push_back(u), ciary_dier_ineho.push_back(ineho);
            }
        }

        QStringList rozdiely;
        const auto pridaj = [&](const QString& t) {
            if (!rozdiely.contains(t)) rozdiely << t;
        };
        const auto na_diele = [&](const Bod& b) {
            if (b.x < -tol || b.x > L + tol) return false;
            // A hollow section's rounded corner: drawn as the export rounds it.
            for (const nc1::SideCorner& c : sv.corners)
                if (std::hypot(b.x - c.at.x, b.y - c.at.y) <= c.reach + tol) return false;
            return true;
        };

        // Drawn, not shown by the part: lines.
        for (const auto& [u, plna] : ciary) {
            (void)plna;
            for (const auto& [a, b] : nepokryte(body_useku(u, krok, tol, tol), [&](const Bod&q, double t) {
                     return !na_diele(q) || ocakavane.blizko(q, t);
                 }))
                pridaj(u"v kresbe hrana pri "_s + miesto(a.x, b.x, (a.y + b.y) / 2) + u", zapísaný diel ju nemá"_s);
        }
        // A hollow section's walls, a round tube's bore: the hidden line of
        // a wall's inner face drawn along the part where the stated wall
        // puts it, to the drawing's precision. A wall a millimetre off is a
        // tenth of a millimetre on paper at 1:10, well inside an edge's
        // tolerance.
        if (kod == u"M"_s || kod == u"RO"_s) {
            const double tol_steny = 0.2 + 0.01 * m.s;  // real mm
            // A wall's thickness from the line of its inner face: from the
            // nearer outer face.
            const auto stena = [&](double y) { return std::min(y, sv.width - y); };
            // A tube's bore is the hidden line at its wall from either
            // silhouette; the inner edges of its cut-outs stand elsewhere.
            const double t_ro =
                diel.header.web_thickness > 0 ? diel.header.web_thickness : diel.header.flange_thickness;
            Mriezka steny(std::max(10.0, 4 * tol));
            std::vector<double> y_steny;
            for (const nc1::SideLine& l : sv.lines)
                if (l.kind == u"thickness"_s && l.hidden && std::fabs(l.a.y - l.b.y) < 1e-6 &&
                    (kod != u"RO"_s || std::fabs(stena(l.a.y) - t_ro) < 1e-6)) {
                    steny.pridaj({{l.a.x, l.a.y}, {l.b.x, l.b.y}}, tol);
                    y_steny.push_back(l.a.y);
                }
            for (const auto& [u, plna] : ciary) {
                if (plna || std::fabs(u.a.y - u.b.y) > 1e-3 * std::max(1.0, std::fabs(u.b.x - u.a.x))) continue;
                const Bod q{(u.a.x + u.b.x) / 2, (u.a.y + u.b.y) / 2};
                if (!na_diele(q) || ocakavane.blizko(q, tol_steny)) continue;
                std::optional<double> najblizsia;
                steny.niektory(q, [&](std::size_t i) {
                    if (vzdialenost(q, {{0.0, y_steny[i]}, {L, y_steny[i]}}) <= tol &&
                        (!najblizsia || std::fabs(q.y - y_steny[i]) < std::fabs(q.y - *najblizsia)))
                        najblizsia = y_steny[i];
                    return false;
                });
                if (!najblizsia) continue;
                pridaj(u"v kresbe skrytá hrana steny pri "_s +
                       miesto(std::min(u.a.x, u.b.x), std::max(u.a.x, u.b.x), q.y) + u" (stena "_s + cislo(stena(q.y)) +
                       u"), zapísaný diel má stenu "_s + cislo(stena(*najblizsia)) + u" (hrana pri y "_s +
                       cislo(*najblizsia) + u")"_s);
            }
        }
        // Drawn holes, not in the part: circles (a concentric ring of a
        // countersink or a larger hole behind belongs to its hole), hole
        // arcs and hole lines.
        // The part's holes by place, each with the reach its marks and
        // edges are looked for in (its size and a cross's arms past it).
        Mriezka diery_m(std::max(10.0, 4 * tol));
        // A slot's axis as its dx and dy turned by its angle give it.
        const auto os_diery = [&](const nc1::SideHole& h) {
            const nc1::Point2 e = nc1::slot_axis(h.hole);
            return Usecka{{h.x - e.x / 2, h.y - e.y / 2}, {h.x + e.x / 2, h.y + e.y / 2}};
        };
        for (const nc1::SideHole& h : sv.holes) {
            const nc1::Point2 e = nc1::slot_axis(h.hole);
            diery_m.pridaj(os_diery(h), h.hole.diameter + std::fabs(e.x) + std::fabs(e.y) + 2 * tol);
        }
        const auto diera_pri = [&](const Bod& c) {
            return diery_m.niektory(c, [&](std::size_t i) {
                const nc1::SideHole& h = sv.holes[i];
                if (!h.hole.slot) return std::hypot(h.x - c.x, h.y - c.y) <= tol;
                return vzdialenost(c, os_diery(h)) <= tol;
            });
        };
        // A solid circle is a hole of the face toward the viewer.
        const auto viditelna_pri = [&](const Bod& c) {
            return diery_m.niektory(
                c, [&](std::size_t i) { return !sv.holes[i].hidden && vzdialenost(c, os_diery(sv.holes[i])) <= tol; });
        };
        for (const Kruznica& k : kruhy) {
            if (k.ineho || !na_diele(k.c)) continue;
            if (!diera_pri(k.c))
                pridaj(u"v kresbe diera Ø"_s + cislo(2 * k.r) + u" pri "_s + miesto(k.c.x, k.c.x, k.c.y) +
                       u", zapísaný diel ju nemá"_s);
            else if (k.plna && !viditelna_pri(k.c))
                pridaj(u"v kresbe viditeľná diera Ø"_s + cislo(2 * k.r) + u" pri "_s + miesto(k.c.x, k.c.x, k.c.y) +
                       u", zapísaný diel ju má len v zadnej ploche"_s);
        }
        for (const Kruznica& k : obluky_dier)
            if (!k.ineho && na_diele(k.c) && !diera_pri(k.c))
                pridaj(u"v kresbe oblúk diery R"_s + cislo(k.r) + u" pri "_s + miesto(k.c.x, k.c.x, k.c.y) +
                       u", zapísaný diel ho nemá"_s);
        // A hole's outline as the boundary of its circle or slot.
        const auto na_okraji_diery = [&](const Bod& q, double t) {
            return diery_m.niektory(q, [&](std::size_t i) {
                const nc1::SideHole& h = sv.holes[i];
                return std::fabs(vzdialenost(q, os_diery(h)) - h.hole.diameter / 2) <= t;
            });
        };
        // Drawn arcs of the part's lines, on none of its outlines, cut-outs
        // and holes: each arc once, at the run its chords leave uncovered
        // (two half circles of a cut-out the reading passed over).
        {
            std::vector<char> pomenovany(obluky_dielu.size(), 0);
            for (const auto& [u, k] : tetivy) {
                if (pomenovany[k]) continue;
                const auto zle = nepokryte(body_useku(u, krok, tol, tol), [&](const Bod& q, double t) {
                    return !na_diele(q) || ocakavane.blizko(q, t) || na_okraji_diery(q, t);
                });
                if (zle.empty()) continue;
                pomenovany[k] = 1;
                const Kruznica& o = obluky_dielu[k];
                pridaj(u"v kresbe oblúk R"_s + cislo(o.r) + u" so stredom "_s + miesto(o.c.x, o.c.x, o.c.y) +
                       u", zapísaný diel ho nemá"_s);
            }
        }
        // The written round holes by the x of their edges across the part
        // (in thousandths of a mm), made when a drawn edge is first named.
        std::multimap<long long, const nc1::Hole*> hrany_podla_x;
        for (std::size_t j = 0; j < ciary_dier_v.size(); ++j) {
            const Usecka& u = ciary_dier_v[j];
            const Bod stred{(u.a.x + u.b.x) / 2, (u.a.y + u.b.y) / 2};
            if (ciary_dier_ineho[j] || !na_diele(stred)) continue;
            // A cross or plus mark on a hole: along a line through its
            // middle, not beyond its reach.
            const bool kriz = diery_m.niektory(stred, [&](std::size_t i) {
                const nc1::SideHole& h = sv.holes[i];
                const nc1::Point2 e = nc1::slot_axis(h.hole);
                const double dosah = h.hole.diameter + std::fabs(e.x) + std::fabs(e.y) + tol;
                return na_priamke({h.x, h.y}, u) <= tol && std::hypot(stred.x - h.x, stred.y - h.y) <= dosah;
            });
            if (kriz) continue;
            // An edge across a wall is held to the hole's place; a hole's
            // outline seen square on (its arcs drawn as chords) to the
            // view's lines.
            const auto zle = nepokryte(body_useku(u, krok, tol, tol), [&](const Bod& q, double t) {
                return hrany_dier.blizko(q, t - tol + tol_hrany) || na_okraji_diery(q, t);
            });
            // The written hole's edge that lies nearest, within the view's
            // tolerance of its other lines, named beside the drawn one: the
            // drawing against the part.
            if (!zle.empty() && hrany_podla_x.empty())
                for (const nc1::Hole& o : diel.holes)
                    if (!o.slot && std::isfinite(o.x) && std::isfinite(o.diameter))
                        for (const double x : {o.x - o.diameter / 2, o.x + o.diameter / 2})
                            hrany_podla_x.emplace(std::llround(x * 1000.0), &o);
            const auto najblizsia_hrana = [&](const Bod& q) -> QString {
                std::optional<std::size_t> naj;
                double od = 0;
                hrany_dier.niektory(q, [&](std::size_t i) {
                    const double d = vzdialenost(q, hrany_dier.kus(i));
                    if (d <= tol && (!naj || d < od)) naj = i, od = d;
                    return false;
                });
                if (!naj) return {};
                const Usecka& h = hrany_dier.kus(*naj);
                const bool zvisla = std::fabs(h.b.x - h.a.x) <= std::fabs(h.b.y - h.a.y);
                if (!zvisla) return u" (zapísaný diel ju má pri y "_s + cislo((h.a.y + h.b.y) / 2) + u")"_s;
                // Across the part: the round hole along it whose edge it is.
                const double x = (h.a.x + h.b.x) / 2;
                if (std::isfinite(x)) {
                    const long long k = std::llround(x * 1000.0);
                    if (const auto it = hrany_podla_x.lower_bound(k - 1);
                        it != hrany_podla_x.end() && it->first <= k + 1)
                        return u" (zapísaná diera Ø"_s + cislo(it->second->diameter) + u" pri x "_s +
                               cislo(it->second->x) + u" má hranu pri x "_s + cislo(x) + u")"_s;
                }
                return u" (zapísaný diel ju má pri x "_s + cislo(x) + u")"_s;
            };
            for (const auto& [a, b] : zle)
                pridaj(u"v kresbe hrana diery pri "_s + miesto(a.x, b.x, (a.y + b.y) / 2) +
                       u", zapísaný diel ju nemá"_s + najblizsia_hrana({(a.x + b.x) / 2, (a.y + b.y) / 2}));
        }

        // Shown by the part, not drawn: the near face's outlines and
        // cut-outs, the faces behind and the edges seen edge-on.
        // Only what is seen: a hidden line the export may leave out. Each
        // named as the line the export draws there, so that the record says
        // whether the drawing leaves out what an export draws or the part
        // was read with an edge the drawing does not have.
        std::vector<std::vector<nc1::Point2>> vyrezy;
        for (const nc1::Contour* c : diel.contours_on(plocha, u"IK"_s)) vyrezy.push_back(nc1::contour_polyline(*c));
        const auto na_vyreze = [&](const nc1::SideLine& l) {
            return std::any_of(vyrezy.begin(), vyrezy.end(), [&](const std::vector<nc1::Point2>& r) {
                const auto na = [&](const nc1::Point2& p) {
                    for (std::size_t i = 0; i + 1 < r.size(); ++i)
                        if (vzdialenost({p.x, p.y}, {{r[i].x, r[i].y}, {r[i + 1].x, r[i + 1].y}}) < 1e-6) return true;
                    return false;
                };
                return na(l.a) && na(l.b);
            });
        };
        const auto ktora_ciara = [&](const nc1::SideLine& l) {
            const QString f = nazov_plochy(kod, l.face.isEmpty() ? plocha : l.face);
            if (l.kind == u"behind"_s) return u"hranu "_s + f + u" viditeľnú mimo "_s + nazov_plochy(kod, plocha);
            if (l.kind == u"edge"_s) return u"čiaru cez hrúbku "_s + f + u" pri rohu obrysu"_s;
            if (l.kind == u"bevel"_s) return u"hranu druhej strany úkosu "_s + f;
            return (na_vyreze(l) ? u"hranu výrezu "_s : u"hranu obrysu "_s) + f;
        };
        const auto v_pohlade = [&](const Bod& q) {
            return m.x_kresba(q.x).has_value() && m.v_pasoch(q.y, 0.05) && na_diele(q);
        };
        for (const nc1::SideLine& l : sv.lines) {
            if (l.hidden ||
                !(l.kind == u"outline"_s || l.kind == u"behind"_s || l.kind == u"edge"_s || l.kind == u"bevel"_s))
                continue;
            const Usecka u{{l.a.x, l.a.y}, {l.b.x, l.b.y}};
            const double n = std::hypot(l.b.x - l.a.x, l.b.y - l.a.y);
            const Bod o{n > 0 ? -(l.b.y - l.a.y) / n * l.offset : 0.0, n > 0 ? (l.b.x - l.a.x) / n * l.offset : 0.0};
            for (const auto& [a, b] : nepokryte(body_useku(u, krok, tol, tol), [&](const Bod&q, double t) {
                     return !v_pohlade(q) || kreslene.blizko(q, t) ||
                            (l.offset > 0 && (kreslene.blizko({q.x + o.x, q.y + o.y}, t) ||
                                              kreslene.blizko({q.x - o.x, q.y - o.y}, t)));
                 }))
                pridaj(u"zapísaný diel má "_s + ktora_ciara(l) + u" pri "_s + miesto(a.x, b.x, (a.y + b.y) / 2) +
                       u", pohľad ju nekreslí"_s);
        }
        // The near face's holes, each drawn as a circle of its size, a slot,
        // a cross or arcs of the part's outline.
        // Each hole's circles (solid, hidden) and the hole lines round it,
        // from the drawn circles and lines near it.
        struct Kreslenie {
            bool plna = false, skryta = false;
            int ramena = 0, okraj = 0;
        };
        std::vector<Kreslenie> kreslenie(sv.holes.size());
        const auto kruh_diery = [&](const Kruznica& k, bool obluk_dielu) {
            diery_m.niektory(k.c, [&](std::size_t i) {
                const nc1::SideHole& h = sv.holes[i];
                const double d = h.hole.diameter, tol_d = std::max(1.0, 0.05 * d) + 0.02 * m.s;
                if (h.hole.slot && obluk_dielu) return false;
                const double od = h.hole.slot ? vzdialenost(k.c, os_diery(h)) : std::hypot(k.c.x - h.x, k.c.y - h.y);
                if (od <= tol && std::fabs(2 * k.r - d) <= tol_d)
                    (k.plna ? kreslenie[i].plna : kreslenie[i].skryta) = true;
                return false;
            });
        };
        for (const Kruznica& k : kruhy) kruh_diery(k, false);
        for (const Kruznica& k : obluky_dier) kruh_diery(k, false);
        for (const Kruznica& k : obluky_dielu) kruh_diery(k, true);
        // A slot's lines round it lie about its axis (its half circles drawn
        // as chords, as the export to DWG draws them), a hole's about its
        // centre.
        for (const Usecka& u : ciary_dier_v) {
            const Bod st{(u.a.x + u.b.x) / 2, (u.a.y + u.b.y) / 2};
            diery_m.niektory(st, [&](std::size_t i) {
                const nc1::SideHole& h = sv.holes[i];
                const double d = h.hole.diameter, od = vzdialenost(st, os_diery(h));
                if (od > d + tol) return false;
                if (na_priamke({h.x, h.y}, u) <= tol) ++kreslenie[i].ramena;
                else if (std::fabs(od - d / 2) <= tol + d / 4)
                    ++kreslenie[i].okraj;
                return false;
            });
        }
        for (std::size_t i = 0; i < sv.holes.size(); ++i) {
            const nc1::SideHole& h = sv.holes[i];
            if (h.hidden || !v_pohlade({h.x, h.y})) continue;
            const double d = h.hole.diameter;
            bool kreslena = kreslenie[i].plna;
            const bool skryta = kreslenie[i].skryta;  // drawn only as a hidden circle
            // A hole drawn as a cross alone, or by lines round it.
            if (!kreslena && !skryta) kreslena = kreslenie[i].ramena >= 2 || kreslenie[i].okraj >= 4;
            if (!kreslena)
                pridaj(u"zapísaný diel má dieru Ø"_s + cislo(d) + u" pri "_s + miesto(h.x, h.x, h.y) +
                       (skryta ? u", pohľad ju kreslí skrytú (v zadnej ploche)"_s : u", pohľad ju nekreslí"_s));
        }

        return rozdiely;
    };
    QStringList rozdiely = rozdiely_od(nc1::build_side_view(diel, plocha, zvnutra));
    // A plate seen from its edge: which of its sides faces face v's
    // viewer the view's place tells only with the projection, which the
    // drawing need not state; its sides differ only where an edge is
    // cut through the thickness at an angle. Either side will do.
    if (kod == u"B"_s && plocha != u"v"_s && !rozdiely.isEmpty()) {
        QStringList druha = rozdiely_od(nc1::build_side_view(diel, plocha, true));
        if (druha.size() < rozdiely.size()) rozdiely = std::move(druha);
    }
    return rozdiely;
}

}  // namespace

QStringList porovnaj(const nc1::Part& diel, const std::vector<PouzityPohlad>& pohlady) {
    QStringList out;
    for (const PouzityPohlad& pp : pohlady) {
        const QStringList rozdiely = rozdiely_pohladu(diel, pp);
        if (rozdiely.isEmpty()) continue;
        const qsizetype n = rozdiely.size();
        out << u"pohľad "_s + pp.tv->vid + u" nesedí so zapísaným dielom: "_s + rozdiely.mid(0, 4).join(u"; "_s) +
                   (n > 4 ? u" … (spolu "_s + QString::number(n) + u")"_s : QString()) + u" — ručne"_s;
    }
    return out;
}

std::optional<QStringList> porovnaj_koniec(const nc1::Part& diel, const TPohlad& tv, const Pohlad11& p) {
    const nc1::SideView sv = nc1::build_end_view(diel);
    if (sv.lines.empty() || !(p.s > 0) || !std::isfinite(p.s)) return std::nullopt;
    const double s = p.s, W = sv.width, H = diel.header.height;
    const double tol = 1.0 + 0.02 * s, krok = std::max(2.0 * tol, 4.0), tol_hrany = tol_hran_dier(tv, s, tol);
    // The view's solid lines and its extent, drawn.
    std::vector<const Ciara*> plne;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const Ciara& c : tv.segs) {
        if (tekla::_os(c.lt) || !tekla::zahlbenia::_plna(c.lt) || std::hypot(c.x2 - c.x1, c.y2 - c.y1) < 1e-9) continue;
        if (plne.empty()) x0 = x1 = c.x1, y0 = y1 = c.y1;
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}})
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        plne.push_back(&c);
    }
    if (plne.empty()) return std::nullopt;
    const double sirka = (x1 - x0) * s, vyska = (y1 - y0) * s;
    Mriezka obrys(std::max(10.0, 4 * tol)), hrany(std::max(10.0, 4 * tol));
    for (const nc1::SideLine& l : sv.lines)
        (l.kind == u"hole_edge"_s ? hrany : obrys).pridaj({{l.a.x, l.a.y}, {l.b.x, l.b.y}}, tol);
    std::vector<Usecka> ciary_dier;
    std::vector<Kruh> kruhy;
    for (const Bolt& b : tv.bolty) {
        for (const tekla::Usecka& c : b.ciary) ciary_dier.push_back({{c.x1, c.y1}, {c.x2, c.y2}});
        kruhy.insert(kruhy.end(), b.kruhy.begin(), b.kruhy.end());
    }

    // A pose: lying (the view's x up the section), each axis turned.
    struct Poloha {
        bool lezi, obrat_x, obrat_y;
    };
    const auto do_rezu = [&](const Poloha& o, double xd, double yd) {
        double u = (xd - x0) * s, v = (yd - y0) * s;
        if (o.obrat_x) u = sirka - u;
        if (o.obrat_y) v = vyska - v;
        return o.lezi ? Bod{v, u} : Bod{u, v};
    };
    const auto blizko = [](double a, double b) { return std::fabs(a - b) <= 1.5; };
    struct Pokus {
        double podiel = 0;
        QStringList rozdiely;
    };
    std::vector<Pokus> vysledky;
    double najlepsi = 0;
    for (const bool lezi : {false, true}) {
        if (!(lezi ? blizko(sirka, H) && blizko(vyska, W) : blizko(sirka, W) && blizko(vyska, H))) continue;
        for (const bool ox : {false, true})
            for (const bool oy : {false, true}) {
                const Poloha o{lezi, ox, oy};
                // How much of the drawn outline lies on the section's.
                double spolu = 0, na_obryse = 0;
                for (const Ciara* c : plne) {
                    const Usecka u{do_rezu(o, c->x1, c->y1), do_rezu(o, c->x2, c->y2)};
                    for (const BodUseku& b : body_useku(u, krok, 0, tol)) {
                        spolu += 1;
                        if (obrys.blizko({b.x, b.y}, b.tol)) na_obryse += 1;
                    }
                }
                Pokus v;
                v.podiel = spolu > 0 ? na_obryse / spolu : 0;
                najlepsi = std::max(najlepsi, v.podiel);
                // The hole edges both ways, and no hole seen along its axis.
                const auto pridaj = [&](const QString& t) {
                    if (!v.rozdiely.contains(t)) v.rozdiely << t;
                };
                const auto miesto_rezu = [](const Bod& a, const Bod& b) {
                    return u"z "_s + cislo((a.x + b.x) / 2) + u", y "_s + cislo((a.y + b.y) / 2);
                };
                Mriezka kreslene(std::max(10.0, 4 * tol));
                for (const Usecka& c : ciary_dier) {
                    const Usecka u{do_rezu(o, c.a.x, c.a.y), do_rezu(o, c.b.x, c.b.y)};
                    kreslene.pridaj(u, tol);
                    for (const auto& [a, b] : nepokryte(body_useku(u, krok, tol, tol_hrany),
                                                        [&](const Bod&q, double t) { return hrany.blizko(q, t); }))
                        pridaj(u"v kresbe hrana diery pri "_s + miesto_rezu(a, b) + u", zapísaný diel ju nemá"_s);
                }
                for (const Kruh& k : kruhy) {
                    const Bod c = do_rezu(o, k.cx, k.cy);
                    pridaj(u"v kresbe diera Ø"_s + cislo(2 * k.r * s) + u" pri "_s + miesto_rezu(c, c) +
                           u", zapísaný diel ju nemá"_s);
                }
                if (!ciary_dier.empty())
                    for (const nc1::SideLine& l : sv.lines) {
                        if (l.kind != u"hole_edge"_s) continue;
                        for (const auto& [a, b] :
                             nepokryte(body_useku({{l.a.x, l.a.y}, {l.b.x, l.b.y}}, krok, tol, tol),
                                       [&](const Bod&q, double t) { return kreslene.blizko(q, t); }))
                            pridaj(u"zapísaný diel má hranu diery pri "_s + miesto_rezu(a, b) +
                                   u", pohľad ju nekreslí"_s);
                    }
                vysledky.push_back(std::move(v));
            }
    }
    // The poses whose outline is the section's: of a symmetric section
    // several, of a channel or an angle the one that puts its web (leg)
    // where the view draws it.
    const Pokus* naj = nullptr;
    for (const Pokus& v : vysledky) {
        if (v.podiel < std::max(0.5, najlepsi - 0.05)) continue;
        if (!naj || v.rozdiely.size() < naj->rozdiely.size()) naj = &v;
    }
    if (!naj) return std::nullopt;
    if (naj->rozdiely.isEmpty()) return QStringList{};
    const qsizetype n = naj->rozdiely.size();
    return QStringList{u"pohľad "_s + tv.vid + u" (pohľad na koniec) nesedí so zapísaným dielom: "_s +
                       naj->rozdiely.mid(0, 4).join(u"; "_s) +
                       (n > 4 ? u" … (spolu "_s + QString::number(n) + u")"_s : QString()) + u" — ručne"_s};
}

std::optional<ZhodaDetailu> porovnaj_detail(const nc1::Part& diel, const TPohlad& tv, const Pohlad11& p,
                                            const std::vector<PouzityPohlad>& pohlady) {
    const double s = p.s;
    if (!(s > 0) || !std::isfinite(s)) return std::nullopt;
    const QString kod = diel.header.type_code;
    // The detail's drawn extent (its lines, arcs and hole circles) and its
    // solid circles, the first of which places it.
    std::optional<std::array<double, 4>> okno;
    const auto pridaj_bod = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!okno) okno = std::array<double, 4>{x, y, x, y};
        auto& o = *okno;
        o[0] = std::min(o[0], x), o[1] = std::min(o[1], y), o[2] = std::max(o[2], x), o[3] = std::max(o[3], y);
    };
    for (const Ciara& c : tv.segs)
        if (!tekla::_os(c.lt)) pridaj_bod(c.x1, c.y1), pridaj_bod(c.x2, c.y2);
    for (const Obluk& o : tv.arcs) pridaj_bod(o.cx - o.r, o.cy - o.r), pridaj_bod(o.cx + o.r, o.cy + o.r);
    std::vector<Kruh> kruhy;
    for (const Bolt& b : tv.bolty)
        for (const Kruh& k : b.kruhy) {
            pridaj_bod(k.cx - k.r, k.cy - k.r), pridaj_bod(k.cx + k.r, k.cy + k.r);
            if (tekla::zahlbenia::_plna(k.lt) && k.r > 0 && std::isfinite(k.r)) kruhy.push_back(k);
        }
    if (!okno || kruhy.empty()) return std::nullopt;
    const double X0 = (*okno)[0], Y0 = (*okno)[1], X1 = (*okno)[2], Y1 = (*okno)[3];
    const Kruh kotva = kruhy.front();
    const double tol = 1.0 + 0.02 * s, krok = std::max(2.0 * tol, 4.0);
    const auto priemer_sedi = [&](double d, double kreslene) {
        return std::fabs(kreslene - d) <= std::max(1.0, 0.05 * d) + 0.02 * s;
    };

    // A placement tried: the face, the map, and what differs under it.
    struct Pokus {
        QStringList rozdiely;
        QString miesto;
        int na_obryse = 0;  // points of the detail's lines on the part's outline
    };
    std::optional<Pokus> naj;
    std::set<std::tuple<QString, bool, bool>> videne;
    QStringList priemery_plochy;
    bool plocha_ziadna = true;
    for (const PouzityPohlad& vz : pohlady) {
        const QString plocha = plocha_mapy(vz.mapa, kod);
        const std::optional<Mapa> mv = plocha.isEmpty() ? std::nullopt : Mapa::z(vz.mapa);
        if (!mv) continue;
        const bool hore = mv->hore, obrat = mv->obrat.has_value();
        if (!videne.insert({plocha, hore, obrat}).second) continue;
        plocha_ziadna = false;
        const nc1::SideView sv = nc1::build_side_view(diel, plocha, false);
        // The part's holes of the face by cells, for the detail's circles.
        constexpr double BUNKA = 50.0;
        std::map<std::pair<long, long>, std::vector<std::size_t>> bunky;
        std::vector<std::size_t> kandidati;
        for (std::size_t i = 0; i < sv.holes.size(); ++i) {
            const nc1::SideHole& h = sv.holes[i];
            if (h.hole.slot || h.hidden || !std::isfinite(h.x) || !std::isfinite(h.y)) continue;
            bunky[{static_cast<long>(std::floor(h.x / BUNKA)), static_cast<long>(std::floor(h.y / BUNKA))}].push_back(
                i);
            if (priemer_sedi(h.hole.diameter, 2 * kotva.r * s)) kandidati.push_back(i);
            const QString d = u"Ø"_s + cislo(h.hole.diameter);
            if (!priemery_plochy.contains(d)) priemery_plochy << d;
        }
        Mriezka obrys(std::max(10.0, 4 * tol));
        for (const nc1::SideLine& l : sv.lines)
            if (l.kind == u"outline"_s) obrys.pridaj({{l.a.x, l.a.y}, {l.b.x, l.b.y}}, tol);
        // The map that puts the first circle on hole h.
        const auto mapa_na = [&](const nc1::SideHole& h) {
            base::Json m = base::Json::object();
            const double u = (kotva.cx - X0) * s;
            m["X0"] = X0;
            m["s"] = s;
            m["segs"] =
                base::Json::array({base::Json::array({0.0, (X1 - X0) * s, (obrat ? *mv->obrat - h.x : h.x) - u})});
            if (obrat) m["obrat_x"] = *mv->obrat;
            const double y_k = hore ? kotva.cy + h.y / s : kotva.cy - h.y / s;
            m["Y0"] = hore ? y_k - diel.header.height / s : y_k;
            m["Y1"] = hore ? y_k : y_k + diel.header.height / s;
            m["pasy"] = base::Json::array({base::Json::array({Y0, Y1, Y0, Y1})});
            for (const char* k : {"plocha", "zhora", "ref"})
                if (const auto it = vz.mapa.find(k); it != vz.mapa.end()) m[k] = *it;
            return m;
        };
        // How many of the detail's circles fall on holes of their size there.
        const auto na_dierach = [&](const Mapa& m) {
            int n = 0;
            for (const Kruh& k : kruhy) {
                const std::optional<std::size_t> i = m.usek(k.cx);
                if (!i) continue;
                const double x = m.x_real(k.cx, *i), y = m.y_real(k.cy);
                const long bx = static_cast<long>(std::floor(x / BUNKA)), by = static_cast<long>(std::floor(y / BUNKA));
                bool je = false;
                for (long a = bx - 1; a <= bx + 1 && !je; ++a)
                    for (long b = by - 1; b <= by + 1 && !je; ++b)
                        if (const auto it = bunky.find({a, b}); it != bunky.end())
                            for (const std::size_t j : it->second) {
                                const nc1::SideHole& h = sv.holes[j];
                                if (std::hypot(h.x - x, h.y - y) <= tol && priemer_sedi(h.hole.diameter, 2 * k.r * s))
                                    je = true;
                            }
                n += je;
            }
            return n;
        };
        // The places the part's holes and edges stand at along a figure's
        // direction, of those that cross the extent across it: x of the
        // vertical edges and hole centres, y of the horizontal ones.
        const auto figura_dielu = [&](const Mapa& m, const drawing::diely::Kota& q) -> std::optional<double> {
            const double xa = std::min(m.x_real(X0, 0), m.x_real(X1, 0)) - tol,
                         xb = std::max(m.x_real(X0, 0), m.x_real(X1, 0)) + tol;
            const double ya = std::min(m.y_real(Y0), m.y_real(Y1)) - tol,
                         yb = std::max(m.y_real(Y0), m.y_real(Y1)) + tol;
            std::vector<double> miesta;
            for (const nc1::SideHole& h : sv.holes)
                if (!h.hidden && (q.vodorovna ? h.y >= ya && h.y <= yb : h.x >= xa && h.x <= xb))
                    miesta.push_back(q.vodorovna ? h.x : h.y);
            for (const nc1::SideLine& l : sv.lines) {
                if (l.kind != u"outline"_s) continue;
                const bool zvisla = std::fabs(l.a.x - l.b.x) <= 1e-6, vodorovna = std::fabs(l.a.y - l.b.y) <= 1e-6;
                if (q.vodorovna && zvisla && std::max(l.a.y, l.b.y) >= ya && std::min(l.a.y, l.b.y) <= yb)
                    miesta.push_back(l.a.x);
                if (!q.vodorovna && vodorovna && std::max(l.a.x, l.b.x) >= xa && std::min(l.a.x, l.b.x) <= xb)
                    miesta.push_back(l.a.y);
            }
            if (miesta.empty()) return std::nullopt;
            const auto najblizsie = [&](double v) {
                double best = miesta.front();
                for (const double w : miesta)
                    if (std::fabs(w - v) < std::fabs(best - v)) best = w;
                return best;
            };
            const auto realne = [&](const drawing::diely::Bod& b) -> std::optional<double> {
                if (!q.vodorovna) return m.y_real(b.y);
                const std::optional<std::size_t> i = m.usek(b.x);
                if (!i) return std::nullopt;
                return m.x_real(b.x, *i);
            };
            const std::optional<double> fa = realne(q.a), fb = realne(q.b);
            if (!fa || !fb) return std::nullopt;
            // Both feet at one place of the part: the figure measures nothing
            // it has there.
            const double f = std::fabs(najblizsie(*fb) - najblizsie(*fa));
            if (f < 1e-6) return std::nullopt;
            return f;
        };
        // Tried first: the placements whose every circle falls on a hole.
        std::vector<std::pair<int, std::size_t>> poradie;
        for (const std::size_t i : kandidati)
            if (const std::optional<Mapa> m = Mapa::z(mapa_na(sv.holes[i]))) poradie.push_back({-na_dierach(*m), i});
        std::stable_sort(poradie.begin(), poradie.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        constexpr std::size_t NAJVIAC_POKUSOV = 16;
        for (std::size_t n = 0; n < poradie.size() && n < NAJVIAC_POKUSOV; ++n) {
            const nc1::SideHole& h = sv.holes[poradie[n].second];
            const base::Json mapa = mapa_na(h);
            const std::optional<Mapa> m = Mapa::z(mapa);
            if (!m) continue;
            Pokus v;
            v.miesto = u"diera Ø"_s + cislo(h.hole.diameter) + u" pri "_s + miesto(h.x, h.x, h.y);
            for (const drawing::diely::Kota& q : tv.koty) {
                if (!q.zdroj.isEmpty() || !(q.hodnota > 0) || !std::isfinite(q.hodnota)) continue;
                const std::optional<double> f = figura_dielu(*m, q);
                if (!f || !drawing::diery::kota_mimo_kresby(q.hodnota, *f, s)) continue;
                const QString t = u"kóta "_s + base::py::qfmt_g(q.hodnota) + u" detailu, v diele "_s + cislo(*f);
                if (!v.rozdiely.contains(t)) v.rozdiely << t;
            }
            v.rozdiely << rozdiely_pohladu(diel, {&tv, &p, mapa});
            for (const Ciara& c : tv.segs) {
                if (tekla::_os(c.lt) || !tekla::zahlbenia::_plna(c.lt)) continue;
                for (const Usecka& u : do_realnych(*m, c.x1, c.y1, c.x2, c.y2))
                    for (const BodUseku& b : body_useku(u, krok, 0, tol))
                        v.na_obryse += obrys.blizko({b.x, b.y}, b.tol);
            }
            // The placement whose lines lie most on the part's outline, of
            // those the fewest differences.
            if (!naj || v.na_obryse > naj->na_obryse ||
                (v.na_obryse == naj->na_obryse && v.rozdiely.size() < naj->rozdiely.size()))
                naj = std::move(v);
            if (naj->rozdiely.isEmpty()) return ZhodaDetailu{{}, naj->miesto};
        }
    }
    if (plocha_ziadna) return std::nullopt;
    if (!naj)
        return ZhodaDetailu{
            {u"diera Ø"_s + cislo(2 * kotva.r * s) + u" detailu — diel v pohľadoch má "_s +
             (priemery_plochy.isEmpty() ? u"žiadnu dieru"_s : u"diery "_s + priemery_plochy.mid(0, 4).join(u", "_s))},
            QString()};
    return ZhodaDetailu{naj->rozdiely, naj->miesto};
}

}  // namespace tekla::proti_kresbe
