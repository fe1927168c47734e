#include "viewer/nc1_kreslenie/koty.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <tuple>
#include <unordered_map>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"
#include "viewer/nc1_kreslenie/popisy.hpp"

namespace viewer::nc1_kreslenie {

namespace {

double koty_r2(double x) { return base::py::round(x, 2); }

using namespace Qt::StringLiterals;

// Builders of the primitives, appended in drawing order.
struct Kreslic {
    Kresba k;
    void ciara(QPointF a, QPointF b) { k.push_back(Prvok{Prvok::Druh::Ciara, a, b}); }
    void ciarka(double x, double y) { k.push_back(Prvok{Prvok::Druh::Ciarka, QPointF(x, y)}); }
    void kruh(QPointF c, double r) {
        Prvok p{Prvok::Druh::Kruh, c};
        p.polomer = r;
        k.push_back(p);
    }
    void obluk(const QRectF& r, int z16, int s16) {
        Prvok p{Prvok::Druh::Obluk};
        p.r = r;
        p.zaciatok16 = z16;
        p.rozpatie16 = s16;
        k.push_back(p);
    }
    void sipka(QPointF hrot, QPointF smer) { k.push_back(Prvok{Prvok::Druh::Sipka, hrot, smer}); }
    void pozadie(const QRectF& r) {
        Prvok p{Prvok::Druh::Pozadie};
        p.r = r;
        k.push_back(p);
    }
    void text(QPointF a, const QString& t) {
        Prvok p{Prvok::Druh::Text, a};
        p.text = t;
        k.push_back(p);
    }
    void text_zvisly(QPointF a, const QString& t) {
        Prvok p{Prvok::Druh::TextZvisly, a};
        p.text = t;
        k.push_back(p);
    }
    // A number over its background box: the box reaches `okraj` px beyond
    // the text at each side, from the ascent above the baseline down one
    // line height.
    void popis(QPointF bod, const QString& t, int w, const Pismo& f, double okraj) {
        pozadie(QRectF(bod.x() - okraj, bod.y() - f.ascent, w + 2 * okraj, f.vyska));
        text(bod, t);
    }
};

// The first of the baselines `miesta` whose number box (text `w` wide,
// widened by `okraj`) the paint's labels leave free, recorded in `obs`;
// without `obs` the first. None when every place is taken.
std::optional<QPointF> umiestni(Obsadenie* obs, const std::vector<QPointF>& miesta, double w, const Pismo& pismo,
                                double okraj) {
    if (miesta.empty()) return std::nullopt;
    if (!obs) return miesta.front();
    std::vector<QRectF> boxy;
    boxy.reserve(miesta.size());
    for (const QPointF& m : miesta) boxy.push_back(box_cisla(m, w, pismo.ascent, pismo.vyska, okraj));
    const std::optional<size_t> i = obs->vyber(boxy);
    if (!i) return std::nullopt;
    obs->text(boxy[*i]);
    return miesta[*i];
}

// A baseline and the same moved by whole line heights up and down, nearest
// first, `n` steps each way.
std::vector<QPointF> so_zvislymi_posunmi(const QPointF& bod, double krok, int n) {
    std::vector<QPointF> out{bod};
    for (int i = 1; i <= n; ++i) {
        out.emplace_back(bod.x(), bod.y() - i * krok);
        out.emplace_back(bod.x(), bod.y() + i * krok);
    }
    return out;
}

}  // namespace

double stred_vidno(std::pair<double, double> okraj, double xa, double xb, double w) {
    const double lo = std::max(xa, okraj.first + 8.0), hi = std::min(xb, okraj.second - 8.0);
    if (hi - lo >= w + 4 && (lo > xa || hi < xb)) return (lo + hi) / 2.0;
    return (xa + xb) / 2.0;
}

// --- X dimensions

std::map<double, double> body_kot(const std::vector<Hole>& holes, const std::vector<ShellHole>& plast_diery,
                                  const std::vector<Point2>& vrcholy, const std::vector<double>& vnutorne_rezy,
                                  const std::vector<Ohyb>& ohyby, double L, double od) {
    std::map<double, double> body;
    auto pridaj = [&](double xx, double yy) {
        if (!(od - 0.01 <= xx && xx <= L + 0.01)) return;
        const auto [it, nove] = body.emplace(koty_r2(xx), yy);
        if (!nove) it->second = std::min(it->second, yy);
    };
    for (const Hole& h : holes) {
        pridaj(h.x, h.y);
        // A slot's far end, turned with the slot.
        const TvarDiery t = tvar_diery(h);
        if (t.b != t.a) pridaj(t.b.x, t.b.y);
    }
    for (const ShellHole& q : plast_diery) pridaj(q.x, 0.0);

    // Corners: the smallest y per x at two decimals, looked up for every
    // corner x inside the part (skew cuts' inner corners left out). Sorted
    // lists, each x rounded once: a long outline costs one sort.
    std::vector<std::pair<double, double>> najnizsie;  // (x at two decimals, smallest y)
    najnizsie.reserve(vrcholy.size());
    std::vector<double> hrany_x;
    for (const Point2& q : vrcholy) {
        const double x = koty_r2(q.x);
        najnizsie.emplace_back(x, q.y);
        if (od + 0.05 < q.x && q.x < L - 0.05) hrany_x.push_back(x);
    }
    std::sort(najnizsie.begin(), najnizsie.end());
    najnizsie.erase(std::unique(najnizsie.begin(), najnizsie.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    najnizsie.end());  // the first of equal x holds its smallest y
    std::sort(hrany_x.begin(), hrany_x.end());
    hrany_x.erase(std::unique(hrany_x.begin(), hrany_x.end()), hrany_x.end());
    std::vector<double> bez;
    for (double x : vnutorne_rezy) bez.push_back(koty_r2(x));
    std::sort(bez.begin(), bez.end());
    for (double xx : hrany_x) {
        if (std::binary_search(bez.begin(), bez.end(), xx)) continue;
        std::optional<double> y;
        for (auto it = std::lower_bound(najnizsie.begin(), najnizsie.end(), std::pair{xx - 0.011, -1e300});
             it != najnizsie.end() && it->first < xx + 0.011; ++it)
            if (std::fabs(it->first - xx) < 0.01) y = y ? std::min(*y, it->second) : it->second;
        if (y) pridaj(xx, *y);
    }
    pridaj(od, 0.0);
    pridaj(L, 0.0);
    for (const Ohyb& o : ohyby)
        if (std::fabs(o.x1 - o.x2) < 0.01) pridaj(o.x1, std::min(o.y1, o.y2));
    return body;
}

QRectF box_zvisleho(const QPointF& bod, double sirka, const Pismo& pismo) {
    // The text runs up from 4 + its advance below `bod` to 4 below it, its
    // glyphs rising to the left of a baseline half an ascent right of bod.
    return QRectF(bod.x() - pismo.ascent / 2.0 - 2.0, bod.y() + 3.0, pismo.vyska + 2.0, sirka + 2.0);
}

namespace {

// Positions for labels of pitch `P` in order, as near their wanted places
// `x` as the order allows (the least squares of their moves: pooled
// adjacent violators over x[i] - i P), each then held within `od` .. `po`,
// two placings that keep the pitch themselves.
std::vector<double> rozostup(const std::vector<double>& x, double P, const std::vector<double>& od,
                             const std::vector<double>& po) {
    struct Blok {
        double sucet = 0.0;
        size_t n = 0;
    };
    std::vector<Blok> bloky;
    for (size_t i = 0; i < x.size(); ++i) {
        bloky.push_back(Blok{x[i] - static_cast<double>(i) * P, 1});
        while (bloky.size() >= 2 && bloky[bloky.size() - 2].sucet / static_cast<double>(bloky[bloky.size() - 2].n) >
                                        bloky.back().sucet / static_cast<double>(bloky.back().n)) {
            bloky[bloky.size() - 2].sucet += bloky.back().sucet;
            bloky[bloky.size() - 2].n += bloky.back().n;
            bloky.pop_back();
        }
    }
    std::vector<double> out;
    out.reserve(x.size());
    for (const Blok& b : bloky)
        for (size_t j = 0; j < b.n; ++j) out.push_back(b.sucet / static_cast<double>(b.n));
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::clamp(out[i] + static_cast<double>(i) * P, od[i], po[i]);
    return out;
}

}  // namespace

Kresba koty_x(const std::map<double, double>& body, const MapaX& tx, const MapaY& ty, double bot, double yd,
              double L, bool retaz, const Pismo& pismo, std::pair<double, double> okraj, Obsadenie* obs, double od,
              const std::vector<double>& prednost) {
    Kreslic k;
    k.ciara(QPointF(tx(od), yd), QPointF(tx(L), yd));
    if (!retaz) k.kruh(QPointF(tx(od), yd), 3.0);
    const double koniec_x = tx(L);
    double posledny = -1e9;
    // Points closer than a pixel share one extension line (reaching the
    // highest of their features) and one tick.
    std::optional<size_t> predosla;
    // Running numbers planned with the paint's labels: each point's screen x,
    // text and whether it is an end or has a feature that must be read.
    struct Cislo {
        double X = 0.0;
        QString t{};
        bool koncovy = false, pociatok = false, dolezity = false;
    };
    std::vector<Cislo> cisla;
    std::vector<double> x_dier;
    x_dier.reserve(prednost.size());
    for (double q : prednost) x_dier.push_back(koty_r2(q));
    std::sort(x_dier.begin(), x_dier.end());
    for (const auto& [xx, y] : body) {
        const double X = tx(xx);
        const double y_od = ty(y);
        const double start = std::fabs(y_od - bot) > 1 ? y_od + KOTA_MEDZERA : bot + 2;
        const bool pociatok = std::fabs(xx - od) < 0.01;
        if (!pociatok || retaz) {
            Prvok* pred = predosla ? &k.k[*predosla] : nullptr;
            if (pred && std::fabs(pred->a.x() - X) < 1.0) {
                pred->a.setY(std::min(pred->a.y(), std::min(start, yd)));
            } else {
                predosla = k.k.size();
                k.ciara(QPointF(X, std::min(start, yd)), QPointF(X, yd + KOTA_PRESAH));
                k.ciarka(X, yd);
            }
        }
        if (retaz) continue;
        const bool koncovy = std::fabs(xx - L) < 0.01 || pociatok;
        const QString t = g6(od == 0.0 ? xx : koty_r2(xx - od));
        if (obs) {
            const auto it = std::lower_bound(x_dier.begin(), x_dier.end(), xx - 0.005);
            const bool dolezity = it != x_dier.end() && *it < xx + 0.005;
            cisla.push_back(Cislo{X, t, koncovy, pociatok, dolezity});
            continue;
        }
        const bool miesto = X - posledny >= pismo.vyska && koniec_x - X >= pismo.vyska;
        if (!(koncovy || miesto)) continue;
        k.text_zvisly(QPointF(X, yd), t);
        posledny = X;
    }
    if (!cisla.empty()) {
        // The row of upright numbers as one: each within three lines of its
        // own line (the start only to the left, the end only to the right),
        // inside the widget, a box's width apart. Where not all fit, the ends
        // and the points of holes keep theirs first; the others take what
        // room is left. A number off its line hangs on a short leader.
        const double P = pismo.vyska + 3.0, D = 3.0 * pismo.vyska;
        const double lo = obs->plocha().left() + pismo.ascent / 2.0 + 3.0,
                     hi = obs->plocha().right() - pismo.vyska + pismo.ascent / 2.0 - 1.0;
        const size_t n = cisla.size();
        std::vector<double> a(n), b(n);
        for (size_t i = 0; i < n; ++i) {
            const Cislo& c = cisla[i];
            a[i] = std::max(lo, c.X - ((c.koncovy && !c.pociatok) ? 0.0 : D));
            b[i] = std::min(hi, c.X + (c.pociatok ? 0.0 : D));
        }
        auto musi = [&](size_t i) { return cisla[i].koncovy || cisla[i].dolezity; };
        // The latest place each of the kept ones may take with the kept ones
        // after it; one that has no room is given up (never an end).
        std::vector<double> najneskor(n, 1e300);
        std::vector<bool> drzane(n, false);
        double dalsi = 1e300;
        for (size_t i = n; i-- > 0;) {
            if (!musi(i)) continue;
            const double h = std::min(b[i], dalsi - P);
            if (h < a[i] && !cisla[i].koncovy) continue;
            najneskor[i] = h;
            drzane[i] = true;
            dalsi = h;
        }
        // From the left, each at its earliest place; another number only
        // where it leaves the kept ones after it their room.
        std::vector<size_t> vybrane;
        std::vector<double> najskor;
        double cur = -1e300, limit = 1e300;
        size_t dalsi_drzany = 0;
        for (size_t i = 0; i < n; ++i) {
            while (dalsi_drzany < n && (dalsi_drzany <= i || !drzane[dalsi_drzany])) ++dalsi_drzany;
            limit = dalsi_drzany < n ? najneskor[dalsi_drzany] - P : 1e300;
            const double e = std::max(a[i], cur + P);
            if (drzane[i] || (e <= b[i] && e <= limit)) {
                vybrane.push_back(i);
                najskor.push_back(e);
                cur = najskor.back();
            }
        }
        const size_t m = vybrane.size();
        std::vector<double> najneskor_v(m), chcene(m);
        double nasl = 1e300;
        for (size_t j = m; j-- > 0;) {
            najneskor_v[j] = std::max(najskor[j], std::min(b[vybrane[j]], nasl - P));
            nasl = najneskor_v[j];
            chcene[j] = cisla[vybrane[j]].X;
        }
        const std::vector<double> polohy = rozostup(chcene, P, najskor, najneskor_v);
        double vlavo = -1e300;
        for (size_t j = 0; j < m; ++j) {
            const Cislo& c = cisla[vybrane[j]];
            const double w = pismo.sirka(c.t);
            const double pravy_okraj = j + 1 < m ? polohy[j + 1] - P : 1e300;
            // The planned place, else a little either way within the room
            // its neighbours leave, clear of the labels placed before.
            std::vector<double> xs{polohy[j]};
            for (int s = 1; s <= 4; ++s)
                for (double smer : {-1.0, 1.0}) {
                    const double x = polohy[j] + smer * s * pismo.vyska / 2.0;
                    if (x >= std::max(a[vybrane[j]], vlavo + P) && x <= std::min(b[vybrane[j]], pravy_okraj)) xs.push_back(x);
                }
            std::vector<QPointF> miesta;
            std::vector<QRectF> boxy;
            for (double x : xs) {
                miesta.emplace_back(x, std::fabs(x - c.X) < 0.5 ? yd : yd + 6);
                if (std::fabs(x - c.X) < 0.5) miesta.back().setX(c.X);
                boxy.push_back(box_zvisleho(miesta.back(), w, pismo));
            }
            std::optional<size_t> i = obs->vyber(boxy);
            if (!i && c.koncovy) i = 0;
            if (!i) continue;
            const QPointF& bod = miesta[*i];
            if (bod.y() != yd) {
                k.ciara(QPointF(c.X, yd + KOTA_PRESAH), QPointF(bod.x(), bod.y() + 4));
                obs->vodic(QPointF(c.X, yd + KOTA_PRESAH), QPointF(bod.x(), bod.y() + 4));
            }
            k.pozadie(boxy[*i]);
            k.text_zvisly(bod, c.t);
            obs->text(boxy[*i]);
            vlavo = bod.x();
        }
    }
    if (retaz && !body.empty()) {
        double hore = -1e9, dole = -1e9;
        for (auto b = std::next(body.begin()), a = body.begin(); b != body.end(); ++a, ++b) {
            const QString t = g6(koty_r2(b->first - a->first));
            const double w = pismo.sirka(t);
            const double cx = stred_vidno(okraj, tx(a->first), tx(b->first), w);
            if (!obs) {
                if (cx - w / 2 >= hore + 4) {
                    k.text(QPointF(cx - w / 2, yd - 3), t);
                    hore = cx + w / 2;
                } else if (cx - w / 2 >= dole + 4) {
                    k.text(QPointF(cx - w / 2, yd + 13), t);
                    dole = cx + w / 2;
                }
                continue;
            }
            // Above the line, below it, then stacked further below: a number
            // is left out only when none of these rows has room for it.
            const double riadky[] = {yd - 3, yd + 13, yd + 13 + pismo.vyska, yd + 13 + 2 * pismo.vyska};
            std::vector<QRectF> boxy;
            for (double yb : riadky) boxy.push_back(box_cisla(QPointF(cx - w / 2, yb), w, pismo.ascent, pismo.vyska, 2));
            const std::optional<size_t> i = obs->vyber(boxy);
            if (!i) continue;
            k.popis(QPointF(cx - w / 2, riadky[*i]), t, static_cast<int>(w), pismo, 2);
            obs->text(boxy[*i]);
        }
    }
    return std::move(k.k);
}

double sirka_na_kotu(const std::optional<Header>& hdr, const QString& type_code, const FaceView& v) {
    double nom = 0.0;
    if (hdr && type_code != QLatin1String("B") && type_code != QLatin1String("RO") &&
        type_code != QLatin1String("RU"))
        nom = (v.face == QLatin1String("o") || v.face == QLatin1String("u")) ? hdr->width : hdr->height;
    return (0 < nom && nom < v.width - 0.01) ? nom : v.width;
}

Kresba sirka_pohladu(double wd, double width, const MapaX& tx, const MapaY& ty, const Pismo& pismo, Obsadenie* obs) {
    Kreslic k;
    if (!(std::fabs(ty(width) - ty(0.0)) >= 11)) return {};
    const double xd = tx(0.0) - 14;
    k.ciara(QPointF(xd, ty(0.0)), QPointF(xd, ty(wd)));
    for (double y : {0.0, wd}) {
        k.ciara(QPointF(xd - KOTA_PRESAH, ty(y)), QPointF(tx(0.0) - KOTA_MEDZERA, ty(y)));
        k.ciarka(xd, ty(y));
    }
    const QString t = g6(wd);
    const int w = pismo.sirka(t);
    const QPointF bod(xd - 6 - w, (ty(0.0) + ty(wd)) / 2 + 4);
    const double polovica = std::fabs(ty(wd) - ty(0.0)) / 2.0;
    const int n = std::clamp(static_cast<int>((polovica - pismo.vyska / 2.0) / pismo.vyska), 0, 4);
    if (const std::optional<QPointF> b = umiestni(obs, so_zvislymi_posunmi(bod, pismo.vyska, n), w, pismo, 2))
        k.popis(*b, t, w, pismo, 2);
    return std::move(k.k);
}

// --- Y chains

std::vector<StlpecDier> stlpce_dier(const std::vector<Hole>& holes, double sy) {
    std::vector<const Hole*> poradie;
    poradie.reserve(holes.size());
    for (const Hole& h : holes) poradie.push_back(&h);
    std::stable_sort(poradie.begin(), poradie.end(), [](const Hole* a, const Hole* b) {
        return a->x < b->x || (a->x == b->x && a->y < b->y);
    });
    std::vector<StlpecDier> out;
    for (const Hole* h : poradie) {
        const double r = std::max(3.0, sy * h->diameter / 2.0);
        if (!out.empty() && std::fabs(h->x - out.back().x) <= 0.5) {
            out.back().y.push_back(h->y);
            out.back().r = std::max(out.back().r, r);
        } else {
            out.push_back(StlpecDier{h->x, {h->y}, r});
        }
    }
    return out;
}

Kresba koty_y(const FaceView& v, const MapaX& tx, const MapaY& ty, double sy, const Pismo& pismo,
              const std::vector<Hole>& diery, std::pair<double, double> okraj, std::vector<double>* ciary_x,
              Obsadenie* obs, std::vector<Point2>* kotovane, const ZaciatokY* zaciatok) {
    Kreslic k;
    const double lavy = okraj.first, pravy = okraj.second;
    const HranyObrysu obrysy(v.outlines);
    // A slot whose far end lies at another height (turned, or elongated
    // across the face) has that end dimensioned too.
    std::vector<Hole> body = diery;
    for (const Hole& h : diery) {
        const TvarDiery t = tvar_diery(h);
        if (std::fabs(t.b.y - t.a.y) <= 0.05) continue;
        Hole koniec = h;
        koniec.x = t.b.x;
        koniec.y = t.b.y;
        body.push_back(koniec);
    }
    // Without the paint's labels the chains keep clear of the view's holes
    // and of one another.
    std::optional<Obsadenie> vlastne;
    if (!obs) {
        const double y0 = std::min(ty(0.0), ty(v.width)), y1 = std::max(ty(0.0), ty(v.width));
        vlastne.emplace(QRectF(lavy, y0 - 400, pravy - lavy, y1 - y0 + 800));
        obs = &*vlastne;
        for (const Hole& h : body) obs->kruh(QPointF(tx(h.x), ty(h.y)), std::max(3.0, sy * h.diameter / 2.0));
    }

    // One chain: stations [od, po] of a column, dimension line at xd.
    struct Retaz {
        size_t od = 0, po = 0;
    };
    struct Miesto {
        double xd = 0.0;
        std::vector<std::pair<QPointF, QRectF>> cisla{};  // baseline, box
        std::vector<QString> texty{};
    };
    // A column to dimension, with what its chain needs.
    struct Stlpec {
        const StlpecDier* st = nullptr;
        double X = 0.0;              // its axis on the screen
        double r = 0.0;              // the radius its extension lines stop short of
        bool velky = false;          // a large round cut-out's column
        std::vector<double> stanice{};
        std::vector<double> vzor{};  // the stations to 0.1 mm
        bool vlavo_najprv = true;
        double xd_prirodzene = 0.0;  // its line beside the column on its natural side
        double X_za = 1e300;         // the axis of the next column
        bool hotovo = false;
    };
    const std::vector<StlpecDier> dier_stlpce = stlpce_dier(body, sy);
    std::vector<Stlpec> stlpce;
    stlpce.reserve(dier_stlpce.size());
    auto cisla = [&](const Stlpec& s, const Retaz& c) {
        std::vector<std::pair<size_t, QString>> out;
        for (size_t i = c.od; i < c.po; ++i)
            if (std::fabs(ty(s.stanice[i + 1]) - ty(s.stanice[i])) >= 11)
                out.emplace_back(i, g6(koty_r2(s.stanice[i + 1] - s.stanice[i])));
        return out;
    };
    for (size_t i = 0; i < dier_stlpce.size(); ++i) {
        const StlpecDier& st = dier_stlpce[i];
        Stlpec s;
        s.st = &st;
        s.X = tx(st.x);
        if (i + 1 < dier_stlpce.size()) s.X_za = tx(dier_stlpce[i + 1].x);
        // A large round cut-out's chain stands by its centre line, over the
        // cut-out, not beyond its rim among the other holes: its extension
        // lines reach the centre line.
        s.velky = st.r > 30;
        s.r = s.velky ? 4.0 : st.r;
        const auto [y_dol, y_hor] = y_materialu(obrysy, v.width, st.x);
        std::vector<double> ys = st.y;
        std::sort(ys.begin(), ys.end());
        s.stanice = {y_dol};
        for (double y : ys)
            if (std::fabs(y - s.stanice.back()) > 0.05) s.stanice.push_back(y);
        if (std::fabs(y_hor - s.stanice.back()) > 0.05) s.stanice.push_back(y_hor);
        if (s.stanice.size() < 2) continue;
        for (double y : s.stanice) s.vzor.push_back(base::py::round(y, 1));
        const auto vsetky = cisla(s, Retaz{0, s.stanice.size() - 1});
        // No number fits (a view too low), or the column lies outside the
        // window: no chain here.
        if (vsetky.empty() || !(lavy <= s.X && s.X <= pravy)) continue;
        double w = 0;
        for (const auto& c : vsetky) w = std::max<double>(w, pismo.sirka(c.second));
        // The chain goes to the left of the column, or to the right when
        // only there its numbers stay inside the window.
        if (s.X - s.r - 8 - 6 - w < lavy + 2 && s.X + s.r + 14 + w < pravy - 2) s.vlavo_najprv = false;
        s.xd_prirodzene = s.vlavo_najprv ? s.X - s.r - 8 : s.X + s.r + 8;
        stlpce.push_back(std::move(s));
    }

    // The lines of the whole chains drawn, by layout: a column of the same
    // layout within 250 px of one of them is dimensioned by it.
    std::map<std::vector<double>, std::vector<double>> nakreslene;
    auto pokryty = [&](Stlpec& s) {
        const auto it = nakreslene.find(s.vzor);
        if (it == nakreslene.end() ||
            std::none_of(it->second.begin(), it->second.end(),
                         [&](double xd) { return std::fabs(s.xd_prirodzene - xd) < 250; }))
            return false;
        if (kotovane)
            for (double y : s.st->y) kotovane->push_back(Point2{s.st->x, y});
        s.hotovo = true;
        return true;
    };

    // Where one chain may stand: beside the column on its natural side, on
    // the other, then moved aside by up to `krokov` steps of 14 px; its
    // numbers at the middle of their segments or shifted along them.
    // Before a chain moves past the columns on its right, those it passes
    // take their places beside themselves (their own chains need them).
    std::function<void(const Stlpec&, double)> predbehni;
    auto najdi = [&](const Stlpec& s, const Retaz& c, Obsadenie::Prisnost prisnost,
                     int krokov) -> std::optional<Miesto> {
        const auto cc = cisla(s, c);
        if (cc.empty()) return std::nullopt;
        std::vector<double> polohy;
        for (int krok = 0; krok <= krokov; ++krok)
            for (bool vlavo : {s.vlavo_najprv, !s.vlavo_najprv})
                polohy.push_back(vlavo ? s.X - s.r - 8 - 14.0 * krok : s.X + s.r + 8 + 14.0 * krok);
        for (double xd : polohy) {
            if (!(lavy <= xd && xd <= pravy)) continue;
            if (xd > s.X_za && predbehni) predbehni(s, xd);
            const bool vlavo = xd < s.X;
            const QPointF a(xd, ty(s.stanice[c.od])), b(xd, ty(s.stanice[c.po]));
            if (prisnost == Obsadenie::Prisnost::Vsetko && !obs->volna_ciara(a, b)) continue;
            Miesto m{xd};
            bool ok = true;
            for (const auto& [i, t] : cc) {
                const int tw = pismo.sirka(t);
                const double ya = ty(s.stanice[i]), yb = ty(s.stanice[i + 1]);
                const double hore = std::min(ya, yb), dole = std::max(ya, yb);
                const double x = vlavo ? xd - 6 - tw : xd + 6;
                std::optional<std::pair<QPointF, QRectF>> najdene;
                for (int j = 0; j <= 4 && !najdene; ++j) {
                    const double posun = (j % 2 ? 1.0 : -1.0) * ((j + 1) / 2) * pismo.vyska / 2.0;
                    const QPointF bod(x, (ya + yb) / 2 + 4 + posun);
                    const QRectF box = box_cisla(bod, tw, pismo.ascent, pismo.vyska, 2);
                    if (j > 0 && (box.top() < hore || box.bottom() > dole)) continue;
                    bool prekryva = false;
                    for (const auto& [_, q] : m.cisla) prekryva = prekryva || q.intersects(box);
                    if (!prekryva && obs->volne(box, prisnost)) najdene.emplace(bod, box);
                }
                if (!najdene) {
                    ok = false;
                    break;
                }
                m.cisla.push_back(*najdene);
                m.texty.push_back(t);
            }
            if (ok) return m;
        }
        return std::nullopt;
    };
    auto nakresli = [&](const Stlpec& s, const Retaz& c, const Miesto& m) {
        const bool vlavo = m.xd < s.X;
        const double smer = vlavo ? -1.0 : 1.0;
        const double xd = m.xd;
        k.ciara(QPointF(xd, ty(s.stanice[c.od])), QPointF(xd, ty(s.stanice[c.po])));
        for (size_t i = c.od; i <= c.po; ++i) {
            const double y1 = s.stanice[i];
            const bool kraj = (i == 0 || i + 1 == s.stanice.size()) &&
                              std::none_of(s.st->y.begin(), s.st->y.end(),
                                           [y1](double y) { return std::fabs(y - y1) < 0.05; });
            const double koniec = kraj || s.velky ? s.X + smer * KOTA_MEDZERA : s.X + smer * (s.r + 1);
            k.ciara(QPointF(xd + smer * KOTA_PRESAH, ty(y1)), QPointF(koniec, ty(y1)));
            k.ciarka(xd, ty(y1));
            if (kotovane && !kraj) kotovane->push_back(Point2{s.st->x, y1});
        }
        for (size_t i = 0; i < m.cisla.size(); ++i) {
            k.pozadie(m.cisla[i].second);
            k.text(m.cisla[i].first, m.texty[i]);
            obs->text(m.cisla[i].second);
        }
        obs->ciara(QPointF(xd, ty(s.stanice[c.od])), QPointF(xd, ty(s.stanice[c.po])));
        if (ciary_x) ciary_x->push_back(xd);
        if (c.od == 0 && c.po == s.stanice.size() - 1) nakreslene[s.vzor].push_back(xd);
    };

    // Each column's chain in the first of these ways that finds a place,
    // from the left: the whole chain clear of everything beside its column,
    // then moved aside; split at the middle of the material, the lower holes
    // from the lower edge and the upper ones from the upper edge. A column
    // may meanwhile be dimensioned by a chain of its layout drawn on either
    // side of it.
    enum class Sposob { Vedla, Bokom, Rozdelene };
    std::vector<std::vector<Retaz>> zvysok(stlpce.size());
    std::vector<bool> skusene_vedla(stlpce.size(), false);
    for (size_t i = 0; i < stlpce.size(); ++i) zvysok[i] = {Retaz{0, stlpce[i].stanice.size() - 1}};
    auto rozdel = [](const Stlpec& s) {
        const double stred = (s.stanice.front() + s.stanice.back()) / 2.0;
        size_t m = 0;
        for (size_t i = 1; i + 1 < s.stanice.size(); ++i)
            if (s.stanice[i] <= stred) m = i;
        std::vector<Retaz> casti;
        if (m >= 1) casti.push_back(Retaz{0, m});
        if (m + 1 <= s.stanice.size() - 2) casti.push_back(Retaz{m + 1, s.stanice.size() - 1});
        return casti;
    };
    auto skus = [&](size_t i, Sposob sposob) {
        Stlpec& s = stlpce[i];
        if (s.hotovo || pokryty(s)) return;
        if (sposob == Sposob::Vedla) skusene_vedla[i] = true;
        std::vector<Retaz> casti = zvysok[i];
        if (sposob == Sposob::Rozdelene) {
            if (casti.size() != 1 || casti[0].po - casti[0].od < 2) return;
            casti = rozdel(s);
        }
        std::vector<Retaz> nezaradene;
        for (const Retaz& c : casti) {
            if (const std::optional<Miesto> m =
                    najdi(s, c, Obsadenie::Prisnost::Vsetko, sposob == Sposob::Vedla ? 0 : 4))
                nakresli(s, c, *m);
            else
                nezaradene.push_back(c);
        }
        zvysok[i] = std::move(nezaradene);
        s.hotovo = zvysok[i].empty();
    };
    predbehni = [&](const Stlpec& s, double xd) {
        for (size_t j = static_cast<size_t>(&s - stlpce.data()) + 1; j < stlpce.size() && stlpce[j].X < xd; ++j)
            if (!skusene_vedla[j]) skus(j, Sposob::Vedla);
    };
    for (size_t i = 0; i < stlpce.size(); ++i)
        for (const Sposob sposob : {Sposob::Vedla, Sposob::Bokom, Sposob::Rozdelene}) skus(i, sposob);
    for (Stlpec& s : stlpce)
        if (!s.hotovo) pokryty(s);

    // What no chain beside a column gives, on one chain at the view's start
    // (a column too low for any number, or outside the window, included).
    if (zaciatok) {
        std::vector<double> ys;
        std::vector<const StlpecDier*> hotove;
        for (const Stlpec& s : stlpce)
            if (s.hotovo) hotove.push_back(s.st);
        for (const StlpecDier& st : dier_stlpce)
            if (std::find(hotove.begin(), hotove.end(), &st) == hotove.end()) ys.insert(ys.end(), st.y.begin(), st.y.end());
        if (!ys.empty()) {
            std::vector<double> dane_na_zaciatku;
            const Kresba z = koty_y_na_zaciatku(v, ys, zaciatok->X0, ty, pismo, okraj, zaciatok->odstup, ciary_x, obs,
                                                &dane_na_zaciatku);
            k.k.insert(k.k.end(), z.begin(), z.end());
            auto dana = [&](double y) {
                return std::any_of(dane_na_zaciatku.begin(), dane_na_zaciatku.end(),
                                   [y](double q) { return std::fabs(q - y) < 0.006; });
            };
            for (size_t i = 0; i < stlpce.size(); ++i) {
                Stlpec& s = stlpce[i];
                if (s.hotovo) continue;
                if (std::all_of(s.st->y.begin(), s.st->y.end(), dana)) s.hotovo = true;
            }
            if (kotovane)
                for (const StlpecDier& st : dier_stlpce)
                    if (std::find(hotove.begin(), hotove.end(), &st) == hotove.end())
                        for (double y : st.y)
                            if (dana(y)) kotovane->push_back(Point2{st.x, y});
        }
    }

    // Failing all that, beside the column clear of the labels alone.
    for (size_t i = 0; i < stlpce.size(); ++i) {
        Stlpec& s = stlpce[i];
        if (s.hotovo) continue;
        std::vector<Retaz> nezaradene;
        for (const Retaz& c : zvysok[i]) {
            if (const std::optional<Miesto> m = najdi(s, c, Obsadenie::Prisnost::Texty, 0))
                nakresli(s, c, *m);
            else
                nezaradene.push_back(c);
        }
        zvysok[i] = std::move(nezaradene);
        s.hotovo = zvysok[i].empty();
    }
    return std::move(k.k);
}

Kresba koty_y_na_zaciatku(const FaceView& v, const std::vector<double>& ys, double X0, const MapaY& ty,
                          const Pismo& pismo, std::pair<double, double> okraj, double odstup,
                          std::vector<double>* ciary_x, Obsadenie* obs, std::vector<double>* stanice) {
    std::vector<double> st{0.0};
    std::vector<double> vyssie = ys;
    std::sort(vyssie.begin(), vyssie.end());
    for (double y : vyssie)
        if (std::isfinite(y) && y > st.back() + 0.05 && y < v.width - 0.05) st.push_back(y);
    st.push_back(v.width);
    if (st.size() < 3) return {};
    std::optional<Obsadenie> vlastne;
    if (!obs) {
        vlastne.emplace(QRectF(okraj.first, std::min(ty(0.0), ty(v.width)) - 400, okraj.second - okraj.first,
                               std::fabs(ty(v.width) - ty(0.0)) + 800));
        obs = &*vlastne;
    }
    std::vector<QString> texty;
    for (size_t i = 0; i + 1 < st.size(); ++i) texty.push_back(g6(koty_r2(st[i + 1] - st[i])));
    for (int krok = 0; krok <= 5; ++krok) {
        const double xd = X0 - odstup - 14.0 * krok;
        const QPointF a(xd, ty(st.front())), b(xd, ty(st.back()));
        if (!obs->volna_ciara(a, b)) continue;
        // Every number left of the line, at its segment or moved by lines;
        // the boxes are kept aside until all have a place.
        std::vector<std::pair<QPointF, QRectF>> miesta;
        bool ok = true;
        for (size_t i = 0; i < texty.size() && ok; ++i) {
            const int tw = pismo.sirka(texty[i]);
            if (xd - 6 - tw < okraj.first + 2) {
                ok = false;
                break;
            }
            const QPointF bod(xd - 6 - tw, (ty(st[i]) + ty(st[i + 1])) / 2 + 4);
            std::optional<std::pair<QPointF, QRectF>> najdene;
            for (Obsadenie::Prisnost p : {Obsadenie::Prisnost::Vsetko, Obsadenie::Prisnost::Texty}) {
                for (const QPointF& m : so_zvislymi_posunmi(bod, pismo.vyska, 3)) {
                    const QRectF box = box_cisla(m, tw, pismo.ascent, pismo.vyska, 2);
                    bool prekryva = false;
                    for (const auto& [_, q] : miesta) prekryva = prekryva || q.intersects(box);
                    if (!prekryva && obs->volne(box, p)) {
                        najdene.emplace(m, box);
                        break;
                    }
                }
                if (najdene) break;
            }
            if (!najdene) ok = false;
            else miesta.push_back(*najdene);
        }
        if (!ok) continue;
        Kreslic k;
        k.ciara(a, b);
        for (double y : st) {
            k.ciara(QPointF(xd - KOTA_PRESAH, ty(y)), QPointF(X0 - KOTA_MEDZERA, ty(y)));
            k.ciarka(xd, ty(y));
        }
        for (size_t i = 0; i < miesta.size(); ++i) {
            k.pozadie(miesta[i].second);
            k.text(miesta[i].first, texty[i]);
            obs->text(miesta[i].second);
        }
        obs->ciara(a, b);
        if (ciary_x) ciary_x->push_back(xd);
        if (stanice)
            for (size_t i = 1; i + 1 < st.size(); ++i) stanice->push_back(st[i]);
        return std::move(k.k);
    }
    return {};
}

// --- cut-out depths

double menovita_sirka(const std::optional<Header>& hdr, const FaceView& v) {
    double nom = 0.0;
    if (hdr) nom = (v.face == QLatin1String("o") || v.face == QLatin1String("u")) ? hdr->width : hdr->height;
    return nom > 0 ? nom : v.width;
}

Kresba koty_vyrezov(const FaceView& v, double nom, const MapaX& tx, const MapaY& ty, const Pismo& pismo,
                    Obsadenie* obs, bool plech) {
    struct Kandidat {
        double x, y;
    };
    std::vector<Kandidat> kandidati;       // in the order their levels first came
    std::map<double, size_t> podla_urovne;  // level (0.01 mm) -> index
    auto pridaj = [&](double x, double y) {
        if (!(0.05 < y && y < nom - 0.05)) return;
        const auto [it, nove] = podla_urovne.emplace(koty_r2(y), kandidati.size());
        if (nove)
            kandidati.push_back(Kandidat{x, y});
        else if (x < kandidati[it->second].x)
            kandidati[it->second] = Kandidat{x, y};
    };
    // A plate's skew end cuts have their angles; their corners are no steps.
    std::set<std::pair<double, double>> rezy;
    if (plech)
        for (const SikmyRez& r : sikme_rezy(v)) {
            rezy.emplace(koty_r2(r.ext.x), koty_r2(r.ext.y));
            rezy.emplace(koty_r2(r.inn.x), koty_r2(r.inn.y));
        }
    for (const Contour& c : v.outlines) {
        const BodyObrysu pts(c);
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& q = pts[i];
            const ContourPoint& prev = pts[i == 0 ? pts.size() - 1 : i - 1];
            // On a plate, a straight edge along the part inside the plate (a
            // step of its width, the floor of a notch) has its level, its
            // rounded corners or not.
            if (plech && prev.radius == 0.0 && std::fabs(q.y - prev.y) < 0.05 && std::fabs(q.x - prev.x) >= 0.05)
                pridaj(std::min(q.x, prev.x), q.y);
            if (q.radius != 0.0 || prev.radius != 0.0) continue;
            if (plech && rezy.count({koty_r2(q.x), koty_r2(q.y)})) continue;
            pridaj(q.x, q.y);
        }
    }
    std::stable_sort(kandidati.begin(), kandidati.end(), [](const Kandidat& a, const Kandidat& b) { return a.x < b.x; });
    if (kandidati.size() > 12) kandidati.resize(12);

    Kreslic k;
    std::vector<QRectF> obsadene;
    for (const auto& [xv, yv] : kandidati) {
        const double ye = yv <= nom - yv ? 0.0 : nom;
        const double Y1 = ty(yv), Y0 = ty(ye);
        if (std::fabs(Y1 - Y0) < 11) continue;
        const double X = tx(xv), xd = X - 10;
        const QString t = g6(koty_r2(std::fabs(yv - ye)));
        const int w = pismo.sirka(t);
        QRectF box(xd - 6 - w, (Y0 + Y1) / 2 + 4 - pismo.ascent, w + 2, pismo.vyska);
        if (std::any_of(obsadene.begin(), obsadene.end(), [&](const QRectF& b) { return box.intersects(b); }))
            continue;
        if (obs) {
            // Left of the line at the middle; where that covers the drawing,
            // right of it, then moved along the dimension by whole lines.
            std::vector<QRectF> boxy{box, box.translated(w + 14, 0)};
            const double polovica = std::fabs(Y1 - Y0) / 2.0;
            const int n = std::clamp(static_cast<int>((polovica - pismo.vyska / 2.0) / pismo.vyska), 0, 3);
            for (int j = 1; j <= n; ++j)
                for (double smer : {-1.0, 1.0})
                    for (const QRectF& b : {box, box.translated(w + 14, 0)}) boxy.push_back(b.translated(0, smer * j * pismo.vyska));
            const std::optional<size_t> i = obs->vyber(boxy);
            if (!i) continue;
            box = boxy[*i];
            obs->text(box);
        }
        obsadene.push_back(box);
        k.ciara(QPointF(xd, Y0), QPointF(xd, Y1));
        for (double yy : {Y0, Y1}) {
            k.ciara(QPointF(X - KOTA_MEDZERA, yy), QPointF(xd - KOTA_PRESAH, yy));
            k.ciarka(xd, yy);
        }
        k.pozadie(box);
        k.text(QPointF(box.left() + 1, box.top() + pismo.ascent), t);
    }
    return std::move(k.k);
}

// --- skew end cuts

std::vector<SikmyRez> sikme_rezy(const FaceView& v) {
    bool ma_body = false;
    double xmin = 0.0, xmax = 0.0;
    for (const Contour& c : v.outlines)
        for (const ContourPoint& q : BodyObrysu(c)) {
            xmin = ma_body ? std::min(xmin, q.x) : q.x;
            xmax = ma_body ? std::max(xmax, q.x) : q.x;
            ma_body = true;
        }
    std::vector<SikmyRez> out;
    if (!ma_body) return out;
    std::set<std::tuple<double, double, double, double>> videne;
    for (const Contour& c : v.outlines) {
        const BodyObrysu pts(c);
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& b = pts[(i + 1) % pts.size()];
            if (a.radius != 0.0) continue;
            if (std::fabs(b.x - a.x) < 0.05 || std::fabs(b.y - a.y) < 0.05) continue;
            const bool a_vlavo = a.x < b.x;
            SikmyRez rez;
            if (std::min(a.x, b.x) <= xmin + 0.05) {
                rez = SikmyRez{a_vlavo ? a : b, a_vlavo ? b : a, -1.0};
            } else if (std::max(a.x, b.x) >= xmax - 0.05) {
                rez = SikmyRez{a_vlavo ? b : a, a_vlavo ? a : b, 1.0};
            } else {
                continue;
            }
            if (!videne.emplace(koty_r2(rez.ext.x), koty_r2(rez.ext.y), koty_r2(rez.inn.x), koty_r2(rez.inn.y)).second) continue;
            out.push_back(std::move(rez));
        }
    }
    return out;
}

std::vector<QPointF> sipka(const QPointF& hrot, const QPointF& smer) {
    const QPointF n(-smer.y(), smer.x());
    const QPointF zaklad = hrot - 6.0 * smer;
    return {hrot, zaklad + 1.7 * n, zaklad - 1.7 * n};
}

Kresba uhly_rezov(const FaceView& v, const MapaX& tx, const MapaY& ty, const Pismo& pismo, bool plech, double top,
                  double bot, double yd, bool pri_boku, Obsadenie* obs) {
    Kreslic k;
    const double horna = std::min(top, bot), dolna = std::max(top, bot);
    for (const SikmyRez& rez : sikme_rezy(v)) {
        const double dx = rez.inn.x - rez.ext.x, dy = rez.inn.y - rez.ext.y;
        const QPointF E(tx(rez.ext.x), ty(rez.ext.y)), I(tx(rez.inn.x), ty(rez.inn.y));
        const double L = std::hypot(I.x() - E.x(), I.y() - E.y());
        if (!(L >= 10)) continue;
        const QPointF u = (I - E) / L;
        double uhol;
        QPointF ref;
        if (!plech || std::fabs(dy) >= std::fabs(dx)) {
            uhol = base::py::degrees(std::atan2(std::fabs(dx), std::fabs(dy)));
            ref = QPointF(0.0, u.y() > 0 ? 1.0 : -1.0);
        } else {
            uhol = base::py::degrees(std::atan2(std::fabs(dy), std::fabs(dx)));
            ref = QPointF(u.x() > 0 ? 1.0 : -1.0, 0.0);
        }
        if (uhol < 0.2) continue;
        const double R = std::min(18.0, 0.6 * L);
        k.ciara(E, E + ref * (R + 4));
        const double start = base::py::degrees(std::atan2(-ref.y(), ref.x()));
        const double end = base::py::degrees(std::atan2(-u.y(), u.x()));
        const double sweep = base::py::floor_mod(end - start + 180.0, 360.0) - 180.0;
        k.obluk(QRectF(E.x() - R, E.y() - R, 2 * R, 2 * R), cele(start * 16), cele(sweep * 16));
        for (const auto& [luc, iny] : {std::pair{ref, u}, std::pair{u, ref}}) {
            QPointF smer(-luc.y(), luc.x());
            if (QPointF::dotProduct(smer, iny) > 0) smer = -smer;
            k.sipka(E + luc * R, smer);
        }
        const QString t = fixne(uhol, 2) + u"°"_s;
        const int w = pismo.sirka(t);
        const bool na_dolnej = std::fabs(E.y() - dolna) < 2;
        const double x = (rez.von < 0 || (pri_boku && na_dolnej)) ? E.x() - 9 - w : E.x() + 9;
        double y;
        if (std::fabs(E.y() - horna) < 2)
            y = E.y() - 3;
        else if (na_dolnej)
            y = E.y() + pismo.ascent + 2;
        else
            y = E.y() + pismo.ascent / 2.0;
        {
            // Beside the corner, else on its other side, else moved up or
            // down by a line.
            const double x2 = x < E.x() ? E.x() + 9 : E.x() - 9 - w;
            std::vector<QPointF> miesta;
            for (const QPointF& m : so_zvislymi_posunmi(QPointF(x, y), pismo.vyska, 2)) miesta.push_back(m);
            for (const QPointF& m : so_zvislymi_posunmi(QPointF(x2, y), pismo.vyska, 2)) miesta.push_back(m);
            if (const std::optional<QPointF> b = umiestni(obs, miesta, w, pismo, 1)) k.popis(*b, t, w, pismo, 1);
        }
        if (plech) continue;

        // The offset along the part, once, above or below the view.
        const double odsadenie = koty_r2(std::fabs(rez.inn.x - rez.ext.x));
        const double Xe = E.x(), Xi = I.x();
        if (std::fabs(Xi - Xe) < 3) continue;
        const bool pod = I.y() > E.y();
        const double yo = pod ? yd : horna - 7;
        const double s = pod ? 1.0 : -1.0;
        k.ciara(QPointF(Xe, E.y() + s * KOTA_MEDZERA), QPointF(Xe, yo + s * KOTA_PRESAH));
        k.ciara(QPointF(Xi, I.y() + s * KOTA_MEDZERA), QPointF(Xi, yo + s * KOTA_PRESAH));
        k.ciara(QPointF(Xe, yo), QPointF(Xi, yo));
        k.ciarka(Xe, yo);
        k.ciarka(Xi, yo);
        const QString to = g6(odsadenie);
        const int wo = pismo.sirka(to);
        double xo;
        if (!pod && std::fabs(Xi - Xe) >= wo + 6)
            xo = (Xe + Xi) / 2 - wo / 2.0;
        else
            xo = rez.von < 0 ? Xi + 4 : Xi - 4 - wo;
        {
            const QPointF bod(xo, pod ? yo + pismo.ascent + 2 : yo - 3);
            std::vector<QPointF> miesta{bod};
            for (int i = 1; i <= 3; ++i) miesta.emplace_back(bod.x(), bod.y() + (pod ? 1.0 : -1.0) * i * pismo.vyska);
            if (const std::optional<QPointF> b = umiestni(obs, miesta, wo, pismo, 1)) k.popis(*b, to, wo, pismo, 1);
        }
    }
    return std::move(k.k);
}

// --- radii

Point2 stred_obluka(double ax, double ay, double bx, double by, double r) {
    const double dx = bx - ax, dy = by - ay;
    const double c = std::hypot(dx, dy) / 2.0;
    if (c < 1e-9) return {ax, ay};
    const double R = std::max(std::fabs(r), c);
    const double hh = std::sqrt(std::max(R * R - c * c, 0.0));
    const double nx = -dy / (2 * c), ny = dx / (2 * c);
    const double sgn = r > 0 ? 1.0 : -1.0;
    return {(ax + bx) / 2 + sgn * nx * hh, (ay + by) / 2 + sgn * ny * hh};
}

Kresba popisy_r(const FaceView& v, std::optional<double> nom, const MapaX& tx, const MapaY& ty,
                const Pismo& pismo, Obsadenie* obs) {
    std::vector<const Contour*> obrysy;
    for (const Contour& c : v.outlines) obrysy.push_back(&c);
    for (const Contour& c : v.cutouts)
        if (!kruh_obrysu(c)) obrysy.push_back(&c);

    // Labelled centres, by cells of 0.5 mm: a centre closer than 0.5 mm to a
    // labelled one lies in its cell or a neighbouring one.
    std::unordered_map<long long, std::vector<Point2>> hotove;
    auto bunka = [](double x, double y) {
        const double bx = std::clamp(std::floor(x / 0.5), -1e9, 1e9), by = std::clamp(std::floor(y / 0.5), -1e9, 1e9);
        return std::pair<long long, long long>(static_cast<long long>(bx), static_cast<long long>(by));
    };
    auto kluc = [](long long x, long long y) { return x * 4000000007LL + y; };
    auto uz_je = [&](const Point2& c) {
        const auto [bx, by] = bunka(c.x, c.y);
        for (long long i = bx - 1; i <= bx + 1; ++i)
            for (long long j = by - 1; j <= by + 1; ++j) {
                const auto it = hotove.find(kluc(i, j));
                if (it == hotove.end()) continue;
                for (const Point2& h : it->second)
                    if (std::hypot(c.x - h.x, c.y - h.y) < 0.5) return true;
            }
        return false;
    };

    Kreslic k;
    for (const Contour* c : obrysy) {
        const BodyObrysu pts(*c);
        const double smer = smer_obrysu(*c);
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& q = pts[(i + 1) % pts.size()];
            const double r = a.radius * smer;
            // A radius so large that the arc is a straight edge gets no label.
            if (!(std::fabs(r) >= 0.5) || !obluk_segmentu(a.x, a.y, q.x, q.y, r)) continue;
            const std::vector<Point2> obluk = _obluk_body(a.x, a.y, q.x, q.y, r, 8);
            const Point2 m = obluk.size() >= 2 ? obluk[obluk.size() / 2 - 1] : obluk.back();
            if (nom && !(-0.01 <= m.y && m.y <= *nom + 0.01)) continue;
            const Point2 st = stred_obluka(a.x, a.y, q.x, q.y, r);
            if (uz_je(st)) continue;
            const auto [bx, by] = bunka(st.x, st.y);
            hotove[kluc(bx, by)].push_back(st);

            const QPointF P(tx(m.x), ty(m.y)), C(tx(st.x), ty(st.y));
            const QPointF d = P - C;
            double dl = std::hypot(d.x(), d.y());
            if (dl == 0.0) dl = 1.0;
            const QPointF u = d / dl;
            const QString t = QStringLiteral("R") + g6(std::fabs(r));
            const int w = pismo.sirka(t);
            // A leader of 14 px away from the centre; where the label's
            // place is taken, towards the centre, then longer ones.
            std::vector<QPointF> konce, miesta;
            for (double dlzka : {14.0, 28.0, 42.0, 56.0})
                for (const QPointF& smer : {u, -u}) {
                    const QPointF kon = P + dlzka * smer;
                    konce.push_back(kon);
                    miesta.emplace_back(smer.x() >= 0 ? kon.x() + 3 : kon.x() - 3 - w,
                                        smer.y() > 0 ? kon.y() + pismo.ascent : kon.y());
                    if (!obs) break;
                }
            if (!obs) konce.resize(1), miesta.resize(1);
            // Leaders that would cross one drawn before come last.
            if (obs) {
                std::vector<QPointF> k2, m2, k3, m3;
                for (size_t j = 0; j < konce.size(); ++j) {
                    const bool volny = obs->volny_vodic(P, konce[j]);
                    (volny ? k2 : k3).push_back(konce[j]);
                    (volny ? m2 : m3).push_back(miesta[j]);
                }
                k2.insert(k2.end(), k3.begin(), k3.end());
                m2.insert(m2.end(), m3.begin(), m3.end());
                konce = std::move(k2);
                miesta = std::move(m2);
            }
            const std::optional<QPointF> bod = umiestni(obs, miesta, w, pismo, 1);
            if (!bod) continue;
            const auto j = static_cast<size_t>(std::find(miesta.begin(), miesta.end(), *bod) - miesta.begin());
            k.ciara(P, konce[j]);
            if (obs) obs->vodic(P, konce[j]);
            k.popis(*bod, t, w, pismo, 1);
        }
    }
    return std::move(k.k);
}

// --- plate height

Kresba celkova_vyska_plechu(const MapaX& tx, const MapaY& ty, const Pismo& pismo, const std::vector<Point2>& vrcholy,
                            Obsadenie* obs) {
    if (vrcholy.empty()) return {};
    double y0 = vrcholy[0].y, y1 = y0, x_lavy = vrcholy[0].x;
    for (const Point2& q : vrcholy) {
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
        x_lavy = std::min(x_lavy, q.x);
    }
    if (!(std::fabs(ty(y1) - ty(y0)) >= 11)) return {};
    auto najlavejsi = [&](double yy) {
        std::optional<double> x;
        for (const Point2& q : vrcholy)
            if (std::fabs(q.y - yy) < 0.01) x = x ? std::min(*x, q.x) : q.x;
        return x.value_or(x_lavy);
    };
    const double x_dol = najlavejsi(y0), x_spic = najlavejsi(y1);
    Kreslic k;
    const double xd = tx(x_lavy) - 16;
    k.ciara(QPointF(xd, ty(y0)), QPointF(xd, ty(y1)));
    for (const auto& [yy, xx] : {std::pair{y0, x_dol}, std::pair{y1, x_spic}}) {
        k.ciara(QPointF(tx(xx) - KOTA_MEDZERA, ty(yy)), QPointF(xd - KOTA_PRESAH, ty(yy)));
        k.ciarka(xd, ty(yy));
    }
    const QString t = g6(y1 - y0);
    const int w = pismo.sirka(t);
    const double polovica = std::fabs(ty(y1) - ty(y0)) / 2.0;
    const int n = std::clamp(static_cast<int>((polovica - pismo.vyska / 2.0) / pismo.vyska), 0, 4);
    if (const std::optional<QPointF> b =
            umiestni(obs, so_zvislymi_posunmi(QPointF(xd - 6 - w, (ty(y0) + ty(y1)) / 2 + 4), pismo.vyska, n), w,
                     pismo, 1))
        k.popis(*b, t, w, pismo, 1);
    return std::move(k.k);
}

// --- hole group labels

KlucDiery kluc_diery(const Hole& h, const FaceValues& steny) {
    KlucDiery k;
    k.d = base::py::round(h.diameter, 1);
    k.slot = h.slot;
    k.dx = h.slot ? base::py::round(h.slot_dx, 1) : 0.0;
    k.dy = h.slot ? base::py::round(h.slot_dy, 1) : 0.0;
    k.typ = base::py::lower(h.hole_type);
    k.hlbka = slepa_diera(h, steny) ? base::py::round(h.depth, 1) : 0.0;
    return k;
}

QString text_skupiny(const Hole& h, int n, const FaceValues& steny) {
    const KlucDiery k = kluc_diery(h, steny);
    QString t;
    if (n > 1) t = QString::number(n) + u"× "_s;
    if (k.typ == QLatin1String("g") || k.typ == QLatin1String("l"))
        t += _nazov_zavitu(h.diameter, k.typ == QLatin1String("l"));
    else
        t += u"Ø"_s + g6(h.diameter);
    if (k.typ == QLatin1String("s") && h.slot_angle != 0.0) t += u"×"_s + g6(h.slot_angle) + u"°"_s;
    if (k.hlbka != 0.0) t += vypln(preloz(u" hĺbka {h}"_s), {{"h", g6(k.hlbka)}});
    // A slot states how far it is elongated, and across the face with the
    // arrow: "ovál +0" would hide a slot stretched across.
    if (h.slot && (h.slot_dx != 0.0 || h.slot_dy == 0.0))
        t += vypln(preloz(u"  ovál +{dx}"_s), {{"dx", g6(std::fabs(h.slot_dx))}});
    if (h.slot && h.slot_dy != 0.0)
        t += h.slot_dx != 0.0 ? u" ↕ +"_s + g6(std::fabs(h.slot_dy))
                              : vypln(preloz(u"  ovál ↕ +{dy}"_s), {{"dy", g6(std::fabs(h.slot_dy))}});
    return t;
}

namespace {

// The core of a hole on the screen, the rim standing `r` px around it: its
// centre for a round hole, the line or the parallelogram a slot's
// elongations span.
struct JadroDiery {
    std::array<QPointF, 4> rohy{};
    double r = 0.0;
};

JadroDiery jadro_diery(const Hole& h, const MapaX& tx, const MapaY& ty, double sy) {
    const TvarDiery t = tvar_diery(h);
    const double u = t.uhol * std::numbers::pi / 180.0;
    const double c = std::cos(u), s = std::sin(u);
    const Point2 p1{t.a.x + t.sdx * c, t.a.y + t.sdx * s}, p3{t.a.x - t.sdy * s, t.a.y + t.sdy * c};
    return JadroDiery{{QPointF(tx(t.a.x), ty(t.a.y)), QPointF(tx(p1.x), ty(p1.y)), QPointF(tx(t.b.x), ty(t.b.y)),
                       QPointF(tx(p3.x), ty(p3.y))},
                      std::max(3.0, sy * h.diameter / 2.0)};
}

// The square of the distance from c to the segment a-b.
double od_usecky_bodu2(const QPointF& c, const QPointF& a, const QPointF& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((c.x() - a.x()) * dx + (c.y() - a.y()) * dy) / l2, 0.0, 1.0) : 0.0;
    const double ex = c.x() - a.x() - t * dx, ey = c.y() - a.y() - t * dy;
    return ex * ex + ey * ey;
}

// How far a label's box stands from a hole's rim (0 where it covers it).
double od_diery(const QRectF& box, const JadroDiery& j) {
    double d2 = 1e300;
    const QPointF rohy_boxu[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (size_t i = 0; i < 4; ++i) {
        const QPointF& a = j.rohy[i];
        const QPointF& b = j.rohy[(i + 1) % 4];
        // The core's edges against the box: a point of the core inside it,
        // or the nearest of the box's corners and the core's points.
        if (box.contains(a)) return 0.0;
        const double ex = a.x() - std::clamp(a.x(), box.left(), box.right()),
                     ey = a.y() - std::clamp(a.y(), box.top(), box.bottom());
        d2 = std::min(d2, ex * ex + ey * ey);
        for (const QPointF& q : rohy_boxu) d2 = std::min(d2, od_usecky_bodu2(q, a, b));
        if (orezana_usecka(a, b, box)) return 0.0;
    }
    return std::max(0.0, std::sqrt(d2) - j.r);
}

// How far a point stands from a hole's rim (0 on it or inside).
double od_diery(const QPointF& p, const JadroDiery& j) {
    double d2 = 1e300;
    int kladne = 0, zaporne = 0;
    for (size_t i = 0; i < 4; ++i) {
        const QPointF& a = j.rohy[i];
        const QPointF& b = j.rohy[(i + 1) % 4];
        d2 = std::min(d2, od_usecky_bodu2(p, a, b));
        const double z = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        kladne += z > 0, zaporne += z < 0;
    }
    // Inside the core (a line or a parallelogram: no side has it outside).
    if (kladne == 0 || zaporne == 0) return 0.0;
    return std::max(0.0, std::sqrt(d2) - j.r);
}

}  // namespace

Kresba popisy_dier(const std::vector<Hole>& holes, const MapaX& tx, const MapaY& ty, double sy, const Pismo& pismo,
                   Obsadenie* obs, const FaceValues& steny) {
    std::vector<const Hole*> kept;
    std::vector<KlucDiery> kluce;
    std::map<KlucDiery, int> pocty;
    for (const Hole& h : holes) {
        if (base::py::lower(h.hole_type) == QLatin1String("m")) continue;
        kept.push_back(&h);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Hole* a, const Hole* b) {
        return a->x < b->x || (a->x == b->x && a->y < b->y);
    });
    kluce.reserve(kept.size());
    for (const Hole* h : kept) {
        kluce.push_back(kluc_diery(*h, steny));
        ++pocty[kluce.back()];
    }
    Kreslic k;
    std::set<KlucDiery> hotove;
    // The holes on the screen by cells of 64 px, for the nearest hole of
    // another group around a label.
    constexpr double BUNKA = 64.0;
    std::vector<JadroDiery> jadra;
    std::unordered_map<long long, std::vector<size_t>> bunky;
    auto bunka = [](double x, double y) {
        const double bx = std::clamp(std::floor(x / BUNKA), -1e6, 1e6), by = std::clamp(std::floor(y / BUNKA), -1e6, 1e6);
        return std::pair<long long, long long>(static_cast<long long>(bx), static_cast<long long>(by));
    };
    auto kluc_bunky = [](long long x, long long y) { return x * 4000037LL + y; };
    if (obs) {
        jadra.reserve(kept.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            jadra.push_back(jadro_diery(*kept[i], tx, ty, sy));
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const QPointF& q : jadra.back().rohy) {
                x0 = std::min(x0, q.x()), x1 = std::max(x1, q.x()), y0 = std::min(y0, q.y()), y1 = std::max(y1, q.y());
            }
            const auto [c0, r0] = bunka(x0 - jadra.back().r, y0 - jadra.back().r);
            const auto [c1, r1] = bunka(x1 + jadra.back().r, y1 + jadra.back().r);
            if ((c1 - c0 + 1) * (r1 - r0 + 1) > 4096) continue;  // off any sensible scale
            for (long long cx = c0; cx <= c1; ++cx)
                for (long long cy = r0; cy <= r1; ++cy) bunky[kluc_bunky(cx, cy)].push_back(i);
        }
    }
    // Whether a label's box stands nearer its own group's holes than any
    // other's: the rims of other groups within its distance to its own.
    auto blizsie_svojej = [&](const QRectF& box, const KlucDiery& kl, double vlastna) {
        const auto [c0, r0] = bunka(box.left() - vlastna, box.top() - vlastna);
        const auto [c1, r1] = bunka(box.right() + vlastna, box.bottom() + vlastna);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > 4096) return true;
        for (long long cx = c0; cx <= c1; ++cx)
            for (long long cy = r0; cy <= r1; ++cy) {
                const auto it = bunky.find(kluc_bunky(cx, cy));
                if (it == bunky.end()) continue;
                for (size_t j : it->second)
                    if (!(kluce[j] == kl) && od_diery(box, jadra[j]) <= vlastna) return false;
            }
        return true;
    };
    for (size_t i = 0; i < kept.size(); ++i) {
        const Hole& h = *kept[i];
        if (!hotove.insert(kluce[i]).second) continue;
        const QString t = text_skupiny(h, pocty[kluce[i]], steny);
        const int w = pismo.sirka(t);
        const double r = std::max(3.0, sy * h.diameter / 2.0);
        const Point2 koniec = tvar_diery(h).b;
        const QPointF bod(tx(koniec.x) + r + 3, ty(koniec.y) - r - 2);
        if (!obs) {
            k.popis(bod, t, w, pismo, 1);
            continue;
        }
        // Right of and above the rim; else at the other corners and sides of
        // the group's holes, then above and below them shifted along the
        // row (where an outline's corner or another hole takes the corners),
        // nearest first, then further out with a leader; the furthest rings
        // (out of a tab, past a column of dimensions) only where a place
        // there is clear and nearer its own group.
        struct Miesto {
            QPointF bod, kotva;
            bool vodic = false;
            size_t diera = 0;
            bool len_volne = false;  // taken only where it is clear and by its own group
        };
        std::vector<Miesto> miesta;
        std::vector<size_t> skupina{i};
        for (size_t j = i + 1; j < kept.size() && skupina.size() < 8; ++j)
            if (kluce[j] == kluce[i]) skupina.push_back(j);
        for (const int kruh : {0, 1, 2, 3, 4, 6, 8})
            for (size_t qi : skupina) {
                const Point2 c = tvar_diery(*kept[qi]).b;
                const double X = tx(c.x), Y = ty(c.y), d = r + 3 + 14.0 * kruh;
                const double hore = Y - r - 2 - 12.0 * kruh, dole = Y + r + 2 + pismo.ascent + 12.0 * kruh;
                const double vpravo = X + d, vlavo = X - d - w;
                for (const QPointF& b : {QPointF(vpravo, hore), QPointF(vpravo, dole), QPointF(vlavo, hore),
                                         QPointF(vlavo, dole), QPointF(vpravo, Y + pismo.ascent / 2.0),
                                         QPointF(vlavo, Y + pismo.ascent / 2.0)})
                    miesta.push_back(Miesto{b, QPointF(X, Y), kruh > 0, qi, kruh > 4});
                for (const double podiel : {0.25, 0.5, 0.75})
                    for (const double y : {hore, dole})
                        miesta.push_back(Miesto{QPointF(X - podiel * w, y), QPointF(X, Y), kruh > 0, qi, kruh > 4});
            }
        // A leader from the rim to the label's nearer end: it leaves the hole
        // where the rim is (a slot's round its whole core, not only round
        // the end it is anchored at).
        auto vodic = [&](const Miesto& m) -> std::optional<QLineF> {
            if (!m.vodic) return std::nullopt;
            const QRectF box = box_cisla(m.bod, w, pismo.ascent, pismo.vyska, 1);
            const QPointF ciel(std::clamp(m.kotva.x(), box.left(), box.right()),
                               std::clamp(m.kotva.y(), box.top(), box.bottom()));
            const QPointF smer = ciel - m.kotva;
            const double dl = std::hypot(smer.x(), smer.y());
            if (!(dl > r + 1)) return std::nullopt;
            const JadroDiery& j = jadra[m.diera];
            if (od_diery(ciel, j) < 1.0) return std::nullopt;
            double dnu = 0.0, von = 1.0;  // along the leader: at the rim, beyond it
            for (int krok = 0; krok < 24; ++krok) {
                const double t = (dnu + von) / 2.0;
                (od_diery(m.kotva + smer * t, j) < 1.0 ? dnu : von) = t;
            }
            return QLineF(m.kotva + smer * von, ciel);
        };
        // First the places that stand nearer this group than any other and
        // whose leader crosses no other leader nor label: clear of
        // everything, then crossing dimension lines only (the group's own
        // comes before a place clear of everything by another group: a
        // label read with the wrong holes is worse than one over a
        // dimension line), then clear of labels only; then those whose
        // leader only keeps clear; a crossing leader only where nothing
        // else is left. Each place is judged as far as its rank needs, in
        // order: the first of the best rank ends the search.
        constexpr int RANKOV = 8;
        std::array<std::optional<size_t>, RANKOV> najlepsie{};
        auto rank = [&](size_t j) -> int {
            const QRectF box = box_cisla(miesta[j].bod, w, pismo.ascent, pismo.vyska, 1);
            const bool vsetko = obs->volne(box, Obsadenie::Prisnost::Vsetko);
            const bool bez_kot = vsetko || obs->volne(box, Obsadenie::Prisnost::BezKot);
            if (!bez_kot && !obs->volne(box, Obsadenie::Prisnost::Texty)) return -1;
            const std::optional<QLineF> l = vodic(miesta[j]);
            // The leader starts at its hole's rim: the discs that keep that
            // hole (a slot's along its length) clear do not count against it.
            const JadroDiery& svoja = jadra[miesta[j].diera];
            auto vlastny = [&](const QPointF& c) { return od_diery(c, svoja) <= 0.0; };
            if (l && (!obs->volny_vodic(l->p1(), l->p2()) || !obs->volna_ciara(l->p1(), l->p2(), vlastny)))
                return vsetko ? 6 : 7;
            double vlastna = 1e300;
            for (size_t qi : skupina) vlastna = std::min(vlastna, od_diery(box, jadra[qi]));
            const bool blizsie = blizsie_svojej(box, kluce[i], vlastna);
            if (vsetko) return blizsie ? 0 : 2;
            if (bez_kot) return blizsie ? 1 : 4;
            return blizsie ? 3 : 5;
        };
        for (size_t j = 0; j < miesta.size() && !najlepsie[0]; ++j) {
            const int r = rank(j);
            if (r > 0 && miesta[j].len_volne) continue;
            if (r >= 0 && !najlepsie[static_cast<size_t>(r)]) najlepsie[static_cast<size_t>(r)] = j;
        }
        std::optional<size_t> vybrane;
        for (const auto& n : najlepsie)
            if (n && !vybrane) vybrane = n;
        if (!vybrane) continue;
        const Miesto& m = miesta[*vybrane];
        const QRectF box = box_cisla(m.bod, w, pismo.ascent, pismo.vyska, 1);
        obs->text(box);
        if (const std::optional<QLineF> l = vodic(m)) {
            k.ciara(l->p1(), l->p2());
            obs->vodic(l->p1(), l->p2());
        }
        k.popis(m.bod, t, w, pismo, 1);
    }
    return std::move(k.k);
}

}  // namespace viewer::nc1_kreslenie
