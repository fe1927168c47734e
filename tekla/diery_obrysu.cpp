#include "tekla/diery_obrysu.hpp"
#include "tekla/diery_obrysu_detail.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "base/zhluky.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla {

namespace {

// Sweep of an arc in degrees, counter-clockwise; an arc ending where it
// starts is a whole circle.
double rozpon(const Obluk& a) {
    const double s = base::py::floor_mod(a.a1 - a.a0, 360.0);
    return s == 0.0 ? 360.0 : s;
}

bool na_kruznici(double x, double y, double cx, double cy, double r, double tol) {
    return std::abs(std::hypot(x - cx, y - cy) - r) <= tol;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plate holes drawn in the outline

int _kruhy_z_oblukov_plechu(TPohlad& tv) {
    if (tv._kruhy_z_oblukov || tv.arcs.empty()) return 0;
    tv._kruhy_z_oblukov = true;
    std::vector<const Ciara*> plne;
    for (const Ciara& c : tv.segs)
        if (tekla::zahlbenia::_plna(c.lt)) plne.push_back(&c);
    if (plne.empty()) return 0;

    // Groups of one centre and radius within half a hundredth of a drawn
    // unit, in order of first occurrence: the two halves of one circle as
    // an export computes them differ in their last digits, and rounded they
    // may fall apart.
    base::Zhluky<3> zhluky(0.005);
    std::vector<std::vector<size_t>> skup;
    for (size_t i = 0; i < tv.arcs.size(); ++i) {
        const Obluk& a = tv.arcs[i];
        const size_t g = zhluky.pridaj({a.cx, a.cy, a.r});
        if (g == skup.size()) skup.emplace_back();
        skup[g].push_back(i);
    }

    // The box each group's circle must lie strictly inside is spanned by the
    // solid lines off its circle and the full circles of the other groups'
    // arcs. A line with both ends on the circle lies within the circle's own
    // widened box, so it can never decide a strict inequality: the box of
    // all solid lines serves every group. The other groups' circles come
    // from the two most extreme groups on each side, so that leaving one
    // group out costs nothing.
    constexpr double INF = std::numeric_limits<double>::infinity();
    double lx0 = INF, lx1 = -INF, ly0 = INF, ly1 = -INF;
    for (const Ciara* c : plne) {
        lx0 = std::min({lx0, c->x1, c->x2}), lx1 = std::max({lx1, c->x1, c->x2});
        ly0 = std::min({ly0, c->y1, c->y2}), ly1 = std::max({ly1, c->y1, c->y2});
    }
    // Per side (least x, greatest x, least y, greatest y) the best and the
    // second best group extremes, as (value, group).
    struct Kraj {
        double v[2];
        size_t g[2];
    };
    Kraj kraje[4];
    for (int k = 0; k < 4; ++k) {
        const double zl = k % 2 == 0 ? INF : -INF;
        kraje[k] = {{zl, zl}, {SIZE_MAX, SIZE_MAX}};
    }
    const auto lepsie = [](int k, double a, double b) { return k % 2 == 0 ? a < b : a > b; };
    for (size_t s = 0; s < skup.size(); ++s) {
        double e[4] = {INF, -INF, INF, -INF};
        for (size_t i : skup[s]) {
            const Obluk& a = tv.arcs[i];
            e[0] = std::min(e[0], a.cx - a.r), e[1] = std::max(e[1], a.cx + a.r);
            e[2] = std::min(e[2], a.cy - a.r), e[3] = std::max(e[3], a.cy + a.r);
        }
        for (int k = 0; k < 4; ++k) {
            Kraj& kr = kraje[k];
            if (lepsie(k, e[k], kr.v[0])) {
                kr.v[1] = kr.v[0], kr.g[1] = kr.g[0];
                kr.v[0] = e[k], kr.g[0] = s;
            } else if (lepsie(k, e[k], kr.v[1])) {
                kr.v[1] = e[k], kr.g[1] = s;
            }
        }
    }
    const auto okrem = [&](int k, size_t s) { return kraje[k].g[0] == s ? kraje[k].v[1] : kraje[k].v[0]; };

    std::vector<Kruh> kruhy;
    std::vector<bool> vyhod(tv.arcs.size(), false);
    size_t svedok = 0;  // the last solid line found off a circle, tried first
    for (size_t s = 0; s < skup.size(); ++s) {
        const std::vector<size_t>& indexy = skup[s];
        // The circle as its arcs draw it (a rounded radius would make a hole
        // of 5 at 1:20 one of 4.8); none below half a hundredth of a unit.
        double cx = 0.0, cy = 0.0, r = 0.0;
        for (size_t i : indexy) cx += tv.arcs[i].cx, cy += tv.arcs[i].cy, r += tv.arcs[i].r;
        cx /= static_cast<double>(indexy.size()), cy /= static_cast<double>(indexy.size()),
            r /= static_cast<double>(indexy.size());
        if (!(r >= 0.005)) continue;
        double spolu = 0.0;
        for (size_t i : indexy) spolu += rozpon(tv.arcs[i]);
        if (std::abs(spolu - 360.0) > 0.5) continue;
        const double tol = 0.02 * r + 0.001;
        const double xmin = std::min(lx0, okrem(0, s)), xmax = std::max(lx1, okrem(1, s));
        const double ymin = std::min(ly0, okrem(2, s)), ymax = std::max(ly1, okrem(3, s));
        if (!(xmin < cx - r - tol && cx + r + tol < xmax && ymin < cy - r - tol && cy + r + tol < ymax)) continue;
        // Every solid line on this circle: it is the plate's circumference.
        // A line end outside the circle's widened box is off it; only a view
        // whose lines all lie in that box needs them looked at one by one.
        const bool v_boxe = cx - r - tol <= lx0 && lx1 <= cx + r + tol && cy - r - tol <= ly0 && ly1 <= cy + r + tol;
        if (v_boxe) {
            const auto mimo = [&](const Ciara* c) {
                return !na_kruznici(c->x1, c->y1, cx, cy, r, tol) || !na_kruznici(c->x2, c->y2, cx, cy, r, tol);
            };
            bool najdeny = mimo(plne[svedok]);
            for (size_t j = 0; !najdeny && j < plne.size(); ++j)
                if (mimo(plne[j])) najdeny = true, svedok = j;
            if (!najdeny) continue;
        }
        kruhy.push_back(Kruh{cx, cy, r, QStringLiteral("Continuous")});
        for (size_t i : indexy) vyhod[i] = true;
    }
    if (kruhy.empty()) return 0;

    std::vector<Obluk> arcs;
    arcs.reserve(tv.arcs.size());
    for (size_t i = 0; i < tv.arcs.size(); ++i)
        if (!vyhod[i]) arcs.push_back(tv.arcs[i]);
    std::vector<Bolt> bolty = tv.bolty;
    Bolt b;
    b.kruhy = std::move(kruhy);
    const int pocet = static_cast<int>(b.kruhy.size());
    bolty.push_back(std::move(b));
    tv.arcs = std::move(arcs);
    tv.bolty = std::move(bolty);
    return pocet;
}

void _kruhy_z_oblukov_dielu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<int> desatinne) {
    if (desatinne) return;
    // A hole made as a cut in a section (a round web opening, a hole of a
    // leg or a wall) is a circle in the part's own block as in a plate's.
    // Of a section only those circles: its arcs are its fillets, copes and
    // rounded windows, a tube's circles its walls.
    static const QStringList PROFILY{QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("L"),
                                     QStringLiteral("M")};
    const bool plech = r.kod == QStringLiteral("B");
    if (!plech && !PROFILY.contains(r.kod)) return;
    for (const TPohladPtr& v : vs) {
        if (!v) continue;
        if (!plech) {
            if (v->_kruhy_z_oblukov || v->kruhy_diel.empty()) continue;
            std::vector<Obluk> ine = std::move(v->arcs);
            v->arcs.clear();
            for (const Kruh& k : v->kruhy_diel)
                if (k.r > 0)
                    v->arcs.push_back({k.cx, k.cy, k.r, 0.0, 180.0}),
                        v->arcs.push_back({k.cx, k.cy, k.r, 180.0, 360.0});
            const int n = _kruhy_z_oblukov_plechu(*v);
            // A circle no hole took stays the section's, for the outline's
            // own checks to name.
            std::vector<Kruh> ostali;
            for (const Kruh& k : v->kruhy_diel) {
                const bool vzaty = std::none_of(v->arcs.begin(), v->arcs.end(), [&](const Obluk& a) {
                    return a.cx == k.cx && a.cy == k.cy && a.r == k.r;
                });
                if (!vzaty || !(k.r > 0)) ostali.push_back(k);
            }
            v->obluky_diel -= static_cast<int>(v->kruhy_diel.size() - ostali.size());
            v->kruhy_diel = std::move(ostali);
            v->arcs = std::move(ine);
            if (n != 0)
                r.info.append(QStringLiteral("pohľad ") + v->vid +
                              QStringLiteral(": diera profilu nakreslená v obryse (kružnica) — ako kružnica diery"));
            continue;
        }
        // A round cut-out drawn as one circle in the plate's block: its two
        // halves, as the export draws one, each read as they are.
        const bool kruznica = !v->_kruhy_z_oblukov && !v->kruhy_diel.empty();
        if (kruznica) {
            for (const Kruh& k : v->kruhy_diel)
                if (k.r > 0)
                    v->arcs.push_back({k.cx, k.cy, k.r, 0.0, 180.0}),
                        v->arcs.push_back({k.cx, k.cy, k.r, 180.0, 360.0});
            v->obluky_diel -= static_cast<int>(v->kruhy_diel.size());
            v->kruhy_diel.clear();
        }
        if (_kruhy_z_oblukov_plechu(*v) != 0)
            r.info.append(QStringLiteral("pohľad ") + v->vid + QStringLiteral(": diera plechu nakreslená v obryse (") +
                          (kruznica ? QStringLiteral("kružnica") : QStringLiteral("dva polkruhy")) +
                          QStringLiteral(") — ako kružnica diery"));
    }
}

// ---------------------------------------------------------------------------
// Discs

std::optional<std::pair<double, TPohladPtr>> _kotuc(const Pohlady& vs, std::optional<double> mierka,
                                                    const std::vector<std::optional<double>>& hb,
                                                    const MierkaPohladu& mierka_pohladu) {
    for (const TPohladPtr& v : vs) {
        if (!v || v->arcs.empty()) continue;
        bool diery = false;
        for (const Bolt& b : v->bolty) diery = diery || !b.kruhy.empty() || !b.ciary.empty();
        if (diery) continue;
        const double cx = v->arcs[0].cx, cy = v->arcs[0].cy, rr = v->arcs[0].r;
        if (!(rr > 0)) continue;
        bool ok = true;
        for (const Obluk& a : v->arcs)
            ok = ok && !(std::hypot(a.cx - cx, a.cy - cy) > 0.02 * rr) && !(std::abs(a.r - rr) > 0.02 * rr);
        if (!ok) continue;
        const double tol = std::max(0.02 * rr, 0.02);
        double oblukom = 0.0;
        for (const Ciara& c : v->segs) {
            if (!tekla::zahlbenia::_plna(c.lt)) continue;
            if (!na_kruznici(c.x1, c.y1, cx, cy, rr, tol) || !na_kruznici(c.x2, c.y2, cx, cy, rr, tol)) {
                ok = false;
                break;
            }
            const double L = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
            oblukom += base::py::degrees(2.0 * std::asin(std::min(1.0, L / (2.0 * rr))));
        }
        if (!ok) continue;
        double rozpatie = 0.0;
        for (const Obluk& a : v->arcs) rozpatie += rozpon(a);
        oblukom += rozpatie;
        if (rozpatie < 180.0 || std::abs(oblukom - 360.0) > 3.0) continue;

        // The scale solver may model the view; it works on a copy.
        TPohlad kopia = *v;
        std::optional<double> s =
            mierka_pohladu ? mierka_pohladu(kopia, mierka, hb) : tekla::zlomy::_mierka_pohladu(kopia, mierka, hb);
        if (!s || *s == 0.0) s = mierka;
        if (!s || *s == 0.0 || !je_std_mierka(*s)) continue;
        return std::make_pair(base::py::round(rr * *s, 2), v);
    }
    return std::nullopt;
}

void _kotuc_zaznam(drawing::diery::Vysledok& r, double R) {
    const double D = base::py::round(2.0 * R, 1);
    QString nota = QStringLiteral("kotúč Ø") + base::py::qfmt_g(D) + QStringLiteral(" (záslepka) — obrys AK dva polkruhy ako Tekla");
    if (r.dlzka != 0.0 && std::abs(r.dlzka - D) >= 0.05) nota += QStringLiteral("; kusovník ") + base::py::qfmt_g(r.dlzka);
    r.info.append(nota);
    r.dlzka = D;
    r.h = D;
    // Two half circles over the written diameter: both points and both radii
    // take D/2, so the contour closes as a circle of exactly D.
    const double rd = D / 2.0;
    r.ak = {};
    r.ak_dalsie = {};
    r.ak.insert_or_assign(QStringLiteral("v"), drawing::diery::Obrys{drawing::diery::bod(0.0, rd, rd), drawing::diery::bod(D, rd, rd)});
}

bool _kotuc_dielu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                  std::optional<int> desatinne, const MierkaPohladu& mierka_pohladu) {
    if (r.kod != QStringLiteral("B") || desatinne) return false;
    const auto kot = _kotuc(vs, mierka, {r.h, r.b}, mierka_pohladu);
    if (!kot || std::abs(2.0 * kot->first - r.h) > 2.0) return false;
    _kotuc_zaznam(r, kot->first);
    return true;
}

std::optional<KruhyKotuca> _kruhy_kotuca(const TPohlad& v) {
    struct Skupina {
        KruhKresby k;
        double rozpatie = 0.0, tetivy = 0.0;
    };
    std::vector<Skupina> skupiny;
    // An arc joins the first group (in the order the groups began) whose
    // circle it matches: centre within 2 % of the group's radius, radius
    // within 2 % of it. The groups are indexed by radius band (4 % wide) and
    // by centre cell (2 % of the band's largest radius), so an arc looks only
    // at the groups of its neighbouring cells.
    struct Bunka {
        long long pas, ix, iy;
        bool operator<(const Bunka& o) const { return std::tie(pas, ix, iy) < std::tie(o.pas, o.ix, o.iy); }
    };
    std::map<Bunka, std::vector<size_t>> index;
    const double krok = std::log(1.04);
    const auto cele = [](double t) { return static_cast<long long>(std::clamp(std::floor(t), -1e15, 1e15)); };
    const auto pas = [&](double r) { return cele(std::log(r) / krok); };
    const auto bunka = [&](long long p) { return 0.02 * std::exp(static_cast<double>(p + 1) * krok); };
    for (const Obluk& a : v.arcs) {
        if (!(a.r > 0) || !std::isfinite(a.r) || !std::isfinite(a.cx) || !std::isfinite(a.cy)) return std::nullopt;
        const auto zhoda = [&](const Skupina& g) {
            return !(std::hypot(a.cx - g.k.cx, a.cy - g.k.cy) > 0.02 * g.k.r) && !(std::abs(a.r - g.k.r) > 0.02 * g.k.r);
        };
        size_t naj = skupiny.size();
        for (long long p = pas(a.r / 1.02) - 1; p <= pas(a.r / 0.98) + 1; ++p) {
            const double c = bunka(p);
            const long long ix = cele(a.cx / c), iy = cele(a.cy / c);
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy) {
                    const auto it = index.find({p, ix + dx, iy + dy});
                    if (it == index.end()) continue;
                    for (size_t g : it->second)
                        if (g < naj && zhoda(skupiny[g])) naj = g;
                }
        }
        if (naj == skupiny.size()) {
            skupiny.push_back(Skupina{{a.cx, a.cy, a.r}});
            const long long p = pas(a.r);
            const double c = bunka(p);
            index[{p, cele(a.cx / c), cele(a.cy / c)}].push_back(naj);
        }
        skupiny[naj].rozpatie += rozpon(a);
    }
    if (skupiny.empty()) return std::nullopt;
    // What the lines cannot change is settled first: every circle drawn over
    // half of it at least, the others inside the largest.
    for (const Skupina& g : skupiny)
        if (g.rozpatie < 180.0) return std::nullopt;
    const auto vonkajsia = std::max_element(skupiny.begin(), skupiny.end(),
                                            [](const Skupina& a, const Skupina& b) { return a.k.r < b.k.r; });
    KruhyKotuca out;
    out.vonkajsi = vonkajsia->k;
    const KruhKresby& o = out.vonkajsi;
    const double tol = std::max(0.02 * o.r, 0.02);
    for (auto it = skupiny.begin(); it != skupiny.end(); ++it) {
        if (it == vonkajsia) continue;
        if (!(std::hypot(it->k.cx - o.cx, it->k.cy - o.cy) + it->k.r < o.r - tol)) return std::nullopt;
        out.vnutorne.push_back(it->k);
    }
    for (const Bolt& b : v.bolty)
        for (const Kruh& c : b.kruhy)
            if (!(std::hypot(c.cx - o.cx, c.cy - o.cy) + c.r <= o.r + tol)) return std::nullopt;
    for (const Ciara& c : v.segs) {
        if (!tekla::zahlbenia::_plna(c.lt)) continue;
        const auto it = std::find_if(skupiny.begin(), skupiny.end(), [&](const Skupina& g) {
            const double tol_g = std::max(0.02 * g.k.r, 0.02);
            return na_kruznici(c.x1, c.y1, g.k.cx, g.k.cy, g.k.r, tol_g) &&
                   na_kruznici(c.x2, c.y2, g.k.cx, g.k.cy, g.k.r, tol_g);
        });
        if (it == skupiny.end()) return std::nullopt;  // a straight edge: no round plate
        const double L = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        it->tetivy += base::py::degrees(2.0 * std::asin(std::min(1.0, L / (2.0 * it->k.r))));
    }
    for (const Skupina& g : skupiny)
        if (std::abs(g.rozpatie + g.tetivy - 360.0) > 3.0) return std::nullopt;
    return out;
}

TPohladPtr _pohlad_kotuca(const TPohlad& v, const KruhyKotuca& k, std::optional<double> mierka) {
    auto w = std::make_shared<TPohlad>(v);
    std::vector<Ciara> segs;
    for (const Ciara& c : v.segs)
        if (!tekla::zahlbenia::_plna(c.lt)) segs.push_back(c);
    w->segs = std::move(segs);
    w->arcs.clear();
    const auto polkruhy = [&](const KruhKresby& c) {
        w->arcs.push_back({c.cx, c.cy, c.r, 0.0, 180.0});
        w->arcs.push_back({c.cx, c.cy, c.r, 180.0, 360.0});
    };
    polkruhy(k.vonkajsi);
    const KruhKresby& o = k.vonkajsi;
    w->obrys_kresba = std::vector<std::vector<double>>{{o.cx - o.r, o.cy, o.r}, {o.cx + o.r, o.cy, o.r}};
    std::vector<std::vector<std::vector<double>>> vnutorne;
    for (const KruhKresby& c : k.vnutorne) {
        polkruhy(c);
        vnutorne.push_back({{c.cx - c.r, c.cy, -c.r}, {c.cx + c.r, c.cy, -c.r}});
    }
    w->vnutorne_kresba = std::move(vnutorne);
    if (mierka && *mierka > 0 && std::isfinite(*mierka)) w->mierka_pevna = mierka;
    return w;
}

// ---------------------------------------------------------------------------
// Flange holes completed from a gauge note

const QRegularExpression& _ROZTEC() {
    static const QRegularExpression re(QStringLiteral(R"((?<![\p{L}\p{N}_.,])(\d+)\s*x\s*f\s*(\S+)\s+w\s*=\s*(\S+))"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

std::optional<NotaRoztece> _nota_roztece(const QString& text, QString* chyba) {
    const QRegularExpressionMatch m = _ROZTEC().match(text);
    if (!m.hasMatch()) return std::nullopt;
    // Each figure whole; a list's comma or a full stop after the pitch.
    QString w = m.captured(3);
    if (w.endsWith(u',') || w.endsWith(u'.')) w.chop(1);
    const base::figury::Figura n = base::figury::pocet(m.captured(1));
    const base::figury::Figura d = base::figury::priemer(m.captured(2));
    const base::figury::Figura r = base::figury::rozmer(w);
    for (const base::figury::Figura* f : {&n, &d, &r})
        if (!f->ok()) {
            if (chyba) *chyba = QStringLiteral("popis „") + text + QStringLiteral("“: ") + f->vyhrada();
            return std::nullopt;
        }
    return NotaRoztece{n.pocet, d.cislo, r.cislo};
}

std::vector<double> _dopln_z_roztece(drawing::diery::Vysledok& r, const std::vector<PohladPP>& pp, const QString& f,
                                     const std::vector<double>& chyba) {
    const double b = r.b, tf = r.tf;
    struct Kotva {
        double xk;
        NotaRoztece nota;
    };
    std::vector<Kotva> kotvy;
    for (const PohladPP& e : pp) {
        if (!e.tv || !e.p || e.plocha != QStringLiteral("v")) continue;
        const Pohlad11& p = *e.p;
        for (const ZnackaDieryGeo& z : e.tv->znacky_dier_geo) {
            QString zla;
            const auto nota = _nota_roztece(z.text, &zla);
            if (!zla.isEmpty()) {
                const QString t = QStringLiteral("pohľad ") + e.tv->vid + QStringLiteral(": ") + zla +
                                  QStringLiteral(" — diery pásnice z neho nemožno doplniť, ručne");
                if (!r.kontrola.contains(t)) r.kontrola.append(t);
            }
            if (!nota) continue;
            const double yk = p.y(z.y);
            if (f == QStringLiteral("o") ? !(yk >= p.vyska - tf - 5) : !(yk <= tf + 5)) continue;
            const double x11 = p.x(z.x);
            const std::optional<int> i = p.usek(x11);
            double xk = x11 + 0.0;
            if (!e.posuny.empty()) {
                if (!i || *i < 0 || static_cast<size_t>(*i) >= e.posuny.size() || !e.posuny[*i]) continue;
                xk = x11 + *e.posuny[*i];
            }
            kotvy.push_back(Kotva{xk, *nota});
        }
    }
    if (kotvy.empty()) return chyba;

    std::vector<std::pair<size_t, std::vector<double>>> skupiny;
    std::vector<double> ostava;
    for (double c : chyba) {
        size_t j = 0;
        for (size_t k = 1; k < kotvy.size(); ++k)
            if (std::abs(kotvy[k].xk - c) < std::abs(kotvy[j].xk - c)) j = k;
        if (!(std::abs(kotvy[j].xk - c) <= 500.0)) {
            ostava.push_back(c);
            continue;
        }
        auto it = std::find_if(skupiny.begin(), skupiny.end(), [&](const auto& s) { return s.first == j; });
        if (it == skupiny.end()) {
            skupiny.emplace_back(j, std::vector<double>{});
            it = std::prev(skupiny.end());
        }
        it->second.push_back(c);
    }

    for (const auto& [j, centra] : skupiny) {
        const Kotva& k = kotvy[j];
        const bool pri_odkaze =
            std::any_of(centra.begin(), centra.end(), [&](double c) { return std::abs(c - k.xk) <= 1.5; });
        if (2LL * static_cast<long long>(centra.size()) != k.nota.n || !pri_odkaze) {
            ostava.insert(ostava.end(), centra.begin(), centra.end());
            continue;
        }
        for (double c : centra) {
            for (double y : {(b - k.nota.w) / 2.0, (b + k.nota.w) / 2.0}) {
                drawing::diery::Diera d(f, base::py::round_half_even(c), base::py::round(y, 1), k.nota.d);
                d.bez_kruhu.v = true;
                r.diery.push_back(std::move(d));
            }
        }
        r.varovania.append(QString::number(2 * centra.size()) + QStringLiteral(" dier Ø") + base::py::qfmt_g(k.nota.d) +
                           QStringLiteral(" v ") +
                           (f == QStringLiteral("o") ? QStringLiteral("hornej") : QStringLiteral("spodnej")) +
                           QStringLiteral(" pásnici doplnených z popisu „") + QString::number(k.nota.n) +
                           QStringLiteral(" x f ") + base::py::qfmt_g(k.nota.d) + QStringLiteral(" w=") + base::py::qfmt_g(k.nota.w) +
                           QStringLiteral("“ (v pohľade zhora nie sú) — overiť"));
    }
    std::stable_sort(ostava.begin(), ostava.end());
    return ostava;
}

}  // namespace tekla
