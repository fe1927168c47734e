#include "tekla/diery_obrysu.hpp"
#include "tekla/diery_obrysu_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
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

    // Groups by rounded centre and radius, in order of first occurrence.
    using Kluc = std::tuple<double, double, double>;
    std::map<Kluc, size_t> poradie;  // key -> index into skup (-0.0 and 0.0 are one key)
    std::vector<std::pair<Kluc, std::vector<size_t>>> skup;
    for (size_t i = 0; i < tv.arcs.size(); ++i) {
        const Obluk& a = tv.arcs[i];
        const Kluc k{base::py::round(a.cx, 2), base::py::round(a.cy, 2), base::py::round(a.r, 2)};
        auto [it, nove] = poradie.try_emplace(k, skup.size());
        if (nove) skup.emplace_back(k, std::vector<size_t>{});
        skup[it->second].second.push_back(i);
    }

    std::vector<Kruh> kruhy;
    std::vector<bool> vyhod(tv.arcs.size(), false);
    std::vector<size_t> skupina_oblukov(tv.arcs.size(), 0);
    for (size_t s = 0; s < skup.size(); ++s)
        for (size_t i : skup[s].second) skupina_oblukov[i] = s;

    for (size_t s = 0; s < skup.size(); ++s) {
        const auto& [k, indexy] = skup[s];
        const auto [cx, cy, r] = k;
        if (!(r > 0)) continue;
        double spolu = 0.0;
        for (size_t i : indexy) spolu += rozpon(tv.arcs[i]);
        if (std::abs(spolu - 360.0) > 0.5) continue;
        const double tol = 0.02 * r + 0.001;
        std::vector<double> xs, ys;
        for (const Ciara* c : plne) {
            if (na_kruznici(c->x1, c->y1, cx, cy, r, tol) && na_kruznici(c->x2, c->y2, cx, cy, r, tol)) continue;
            xs.push_back(c->x1);
            xs.push_back(c->x2);
            ys.push_back(c->y1);
            ys.push_back(c->y2);
        }
        // Every solid line on this circle: it is the plate's circumference.
        if (xs.empty()) continue;
        for (size_t i = 0; i < tv.arcs.size(); ++i) {
            if (skupina_oblukov[i] == s) continue;
            const Obluk& a = tv.arcs[i];
            xs.push_back(a.cx - a.r);
            xs.push_back(a.cx + a.r);
            ys.push_back(a.cy - a.r);
            ys.push_back(a.cy + a.r);
        }
        const auto [xmin, xmax] = std::minmax_element(xs.begin(), xs.end());
        const auto [ymin, ymax] = std::minmax_element(ys.begin(), ys.end());
        if (*xmin < cx - r - tol && cx + r + tol < *xmax && *ymin < cy - r - tol && cy + r + tol < *ymax) {
            kruhy.push_back(Kruh{cx, cy, r, QStringLiteral("Continuous")});
            for (size_t i : indexy) vyhod[i] = true;
        }
    }
    if (kruhy.empty()) return 0;

    std::vector<Obluk> arcs;
    for (size_t i = 0; i < tv.arcs.size(); ++i)
        if (!vyhod[i]) arcs.push_back(tv.arcs[i]);
    std::vector<Bolt> bolty = tv.bolty;
    Bolt b;
    b.kruhy = kruhy;
    bolty.push_back(std::move(b));
    tv.arcs = std::move(arcs);
    tv.bolty = std::move(bolty);
    return static_cast<int>(kruhy.size());
}

void _kruhy_z_oblukov_dielu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<int> desatinne) {
    if (r.kod != QStringLiteral("B") || desatinne) return;
    for (const TPohladPtr& v : vs) {
        if (!v) continue;
        if (_kruhy_z_oblukov_plechu(*v) != 0)
            r.info.append(QStringLiteral("pohľad ") + v->vid +
                          QStringLiteral(": diera plechu nakreslená v obryse (dva polkruhy) — ako kružnica diery"));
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
    for (const Obluk& a : v.arcs) {
        if (!(a.r > 0) || !std::isfinite(a.r) || !std::isfinite(a.cx) || !std::isfinite(a.cy)) return std::nullopt;
        auto it = std::find_if(skupiny.begin(), skupiny.end(), [&](const Skupina& g) {
            return !(std::hypot(a.cx - g.k.cx, a.cy - g.k.cy) > 0.02 * g.k.r) && !(std::abs(a.r - g.k.r) > 0.02 * g.k.r);
        });
        if (it == skupiny.end()) it = skupiny.insert(skupiny.end(), Skupina{{a.cx, a.cy, a.r}});
        it->rozpatie += rozpon(a);
    }
    if (skupiny.empty()) return std::nullopt;
    for (const Ciara& c : v.segs) {
        if (!tekla::zahlbenia::_plna(c.lt)) continue;
        const auto it = std::find_if(skupiny.begin(), skupiny.end(), [&](const Skupina& g) {
            const double tol = std::max(0.02 * g.k.r, 0.02);
            return na_kruznici(c.x1, c.y1, g.k.cx, g.k.cy, g.k.r, tol) && na_kruznici(c.x2, c.y2, g.k.cx, g.k.cy, g.k.r, tol);
        });
        if (it == skupiny.end()) return std::nullopt;  // a straight edge: no round plate
        const double L = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        it->tetivy += base::py::degrees(2.0 * std::asin(std::min(1.0, L / (2.0 * it->k.r))));
    }
    for (const Skupina& g : skupiny)
        if (g.rozpatie < 180.0 || std::abs(g.rozpatie + g.tetivy - 360.0) > 3.0) return std::nullopt;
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
    static const QRegularExpression re(
        QStringLiteral(R"((\d+)\s*x\s*f\s*(\d+(?:[.,]\d+)?)\s+w\s*=\s*(\d+(?:[.,]\d+)?))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

std::optional<NotaRoztece> _nota_roztece(const QString& text) {
    const QRegularExpressionMatch m = _ROZTEC().match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QString pocet = m.captured(1);
    if (pocet.size() > 18) return std::nullopt;  // beyond any count a drawing states
    long long n = 0;
    for (const QChar c : pocet) n = n * 10 + c.digitValue();
    const auto d = base::py::parse_finite(m.captured(2).replace(u',', u'.'));
    const auto w = base::py::parse_finite(m.captured(3).replace(u',', u'.'));
    if (!d || !w) return std::nullopt;
    return NotaRoztece{n, *d, *w};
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
            const auto nota = _nota_roztece(z.text);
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
