#include "tekla/harky_suboru.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

#include <QHash>
#include <QRegularExpression>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "drawing/diery/diery.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/disassemble.hpp"

namespace tekla::harky_suboru {

using namespace Qt::StringLiterals;

double medzera(const Obdlznik& a, const Obdlznik& b) {
    const double dx = std::max(0.0, std::max(a.x0, b.x0) - std::min(a.x1, b.x1));
    const double dy = std::max(0.0, std::max(a.y0, b.y0) - std::min(a.y1, b.y1));
    return std::sqrt(dx * dx + dy * dy);
}

// ---------------------------------------------------------------------------
// The grid

Mriezka::Mriezka(const std::vector<Obdlznik>& r) : r_(r) {
    if (r_.empty()) return;
    X0 = r_[0].x0, Y0 = r_[0].y0;
    double X1 = r_[0].x1, Y1 = r_[0].y1;
    for (const Obdlznik& o : r_) {
        X0 = std::min(X0, o.x0), Y0 = std::min(Y0, o.y0);
        X1 = std::max(X1, o.x1), Y1 = std::max(Y1, o.y1);
    }
    const double w = std::max(X1 - X0, 1e-9), h = std::max(Y1 - Y0, 1e-9);
    c_ = std::max({std::sqrt(w * h / double(r_.size())), std::max(w, h) / 4096.0, 1e-9});
    nx_ = std::clamp(int(std::ceil(w / c_)) + 1, 1, 4097);
    ny_ = std::clamp(int(std::ceil(h / c_)) + 1, 1, 4097);
    bunky_.resize(std::size_t(nx_) * std::size_t(ny_));
    for (int id = 0; id < int(r_.size()); ++id) {
        const auto [ix0, iy0, ix1, iy1] = rozsah(r_[std::size_t(id)]);
        for (int iy = iy0; iy <= iy1; ++iy)
            for (int ix = ix0; ix <= ix1; ++ix)
                bunky_[std::size_t(iy) * std::size_t(nx_) + std::size_t(ix)].push_back(id);
    }
}

std::array<int, 4> Mriezka::rozsah(const Obdlznik& q) const {
    auto bunka = [&](double v, double v0, int n) {
        // A value that is no number stands in the first cell.
        const double b = std::floor((v - v0) / c_);
        return std::isfinite(b) ? int(std::clamp(b, 0.0, double(n - 1))) : 0;
    };
    return {bunka(q.x0, X0, nx_), bunka(q.y0, Y0, ny_), bunka(q.x1, X0, nx_), bunka(q.y1, Y0, ny_)};
}

std::array<Mriezka::Blizky, 2> Mriezka::dva_najblizsie(const Obdlznik& q, bool dva) const {
    std::array<Blizky, 2> out;
    if (r_.empty()) return out;
    const auto [ix0, iy0, ix1, iy1] = rozsah(q);
    const auto lepsi = [](const Blizky& a, double d, int id) { return a.id < 0 || d < a.d || (d == a.d && id < a.id); };
    const int max_r = std::max(nx_, ny_) + 1;
    for (int r = 0; r <= max_r; ++r) {
        const int a0 = ix0 - r, a1 = ix1 + r, b0 = iy0 - r, b1 = iy1 + r;
        for (int iy = std::max(b0, 0); iy <= std::min(b1, ny_ - 1); ++iy)
            for (int ix = std::max(a0, 0); ix <= std::min(a1, nx_ - 1); ++ix) {
                if (r > 0 && ix > a0 && ix < a1 && iy > b0 && iy < b1) continue;  // an inner ring
                for (int id : bunky_[std::size_t(iy) * std::size_t(nx_) + std::size_t(ix)]) {
                    ++navstevy_;
                    const double d = medzera(q, r_[std::size_t(id)]);
                    if (id == out[0].id || id == out[1].id) continue;
                    if (lepsi(out[0], d, id)) out[1] = out[0], out[0] = {id, d};
                    else if (dva && lepsi(out[1], d, id))
                        out[1] = {id, d};
                }
            }
        const bool cela = a0 <= 0 && b0 <= 0 && a1 >= nx_ - 1 && b1 >= ny_ - 1;
        const Blizky& posledny = out[dva ? 1 : 0];
        if (cela || (posledny.id >= 0 && posledny.d < double(r - 1) * c_)) break;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Extents and frames

std::optional<Obdlznik> rozsah_entity(const dxf::entities::Entity* e) {
    try {
        const dxf::geom::BoundingBox b = dxf::tools::bbox::extents({e}, true);
        if (!b.has_data) return std::nullopt;
        const Obdlznik o{b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y};
        if (!std::isfinite(o.x0) || !std::isfinite(o.y0) || !std::isfinite(o.x1) || !std::isfinite(o.y1))
            return std::nullopt;
        return o;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// How near two corners of a frame must meet.
constexpr double SPOJ = 0.01;

bool konecne(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The rectangle of a closed ring of corners along the axes: four corners
// (a fifth on the first), each side along x or along y, no side zero.
std::optional<Obdlznik> obdlznik_z_rohov(std::vector<std::array<double, 2>> r, bool zavrety) {
    if (r.size() == 5 && std::hypot(r[4][0] - r[0][0], r[4][1] - r[0][1]) <= SPOJ) r.pop_back(), zavrety = true;
    if (!zavrety || r.size() != 4) return std::nullopt;
    Obdlznik o{r[0][0], r[0][1], r[0][0], r[0][1]};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& a = r[i];
        const auto& b = r[(i + 1) % 4];
        if (!konecne(a[0], a[1])) return std::nullopt;
        if (std::fabs(a[0] - b[0]) > SPOJ && std::fabs(a[1] - b[1]) > SPOJ) return std::nullopt;
        o.x0 = std::min(o.x0, a[0]), o.y0 = std::min(o.y0, a[1]);
        o.x1 = std::max(o.x1, a[0]), o.y1 = std::max(o.y1, a[1]);
    }
    if (!(o.x1 - o.x0 > SPOJ) || !(o.y1 - o.y0 > SPOJ)) return std::nullopt;
    // Every corner a corner of the rectangle.
    for (const auto& a : r)
        if ((std::fabs(a[0] - o.x0) > SPOJ && std::fabs(a[0] - o.x1) > SPOJ) ||
            (std::fabs(a[1] - o.y0) > SPOJ && std::fabs(a[1] - o.y1) > SPOJ))
            return std::nullopt;
    return o;
}

struct Ciara {
    double x0, y0, x1, y1;  // from the lower (the left) end
};

// The rectangles that four of the lines draw end to end: from each line
// along x (its bottom side), the lines along y from its ends, and the top
// side between their other ends; the ends looked up by a hash of the place.
void ramy_z_ciar(const std::vector<Ciara>& vodorovne, const std::vector<Ciara>& zvisle, std::vector<Obdlznik>& out) {
    const auto kluc = [](double x, double y) {
        return std::pair<long long, long long>{std::llround(x / SPOJ), std::llround(y / SPOJ)};
    };
    struct Hash {
        std::size_t operator()(const std::pair<long long, long long>& k) const {
            return std::hash<long long>()(k.first * 1000003LL) ^ std::hash<long long>()(k.second);
        }
    };
    // Lines by their lower (left) end, for each of the neighbouring keys too.
    using Index = std::unordered_map<std::pair<long long, long long>, std::vector<std::size_t>, Hash>;
    const auto index = [&](const std::vector<Ciara>& c) {
        Index m;
        for (std::size_t i = 0; i < c.size(); ++i) m[kluc(c[i].x0, c[i].y0)].push_back(i);
        return m;
    };
    const Index od_v = index(vodorovne), od_z = index(zvisle);
    const auto najdi = [&](const Index& m, const std::vector<Ciara>& c, double x, double y, auto&& f) {
        const auto [kx, ky] = kluc(x, y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = m.find({kx + dx, ky + dy});
                if (it == m.end()) continue;
                for (std::size_t i : it->second)
                    if (std::hypot(c[i].x0 - x, c[i].y0 - y) <= SPOJ) f(c[i]);
            }
    };
    for (const Ciara& d : vodorovne)
        najdi(od_z, zvisle, d.x0, d.y0, [&](const Ciara& l) {
            najdi(od_z, zvisle, d.x1, d.y1, [&](const Ciara& p) {
                if (std::fabs(p.y1 - l.y1) > SPOJ) return;
                najdi(od_v, vodorovne, l.x1, l.y1, [&](const Ciara& h) {
                    if (std::hypot(h.x1 - p.x1, h.y1 - p.y1) <= SPOJ) out.push_back({d.x0, d.y0, d.x1, l.y1});
                });
            });
        });
}

void citaj_ramy(const dxf::entities::Document& doc, const std::vector<const dxf::entities::Entity*>& e, bool bloky,
                int hlbka, std::vector<Obdlznik>& out) {
    std::vector<Ciara> vodorovne, zvisle;
    for (const dxf::entities::Entity* x : e) {
        if (!x) continue;
        try {
            if (const auto* l = x->as<dxf::entities::Line>()) {
                dxf::tags::Vec3 a = l->dxf().get_vec3("start"), b = l->dxf().get_vec3("end");
                if (!konecne(a.x, a.y) || !konecne(b.x, b.y)) continue;
                if (std::fabs(a.y - b.y) <= SPOJ && std::fabs(a.x - b.x) > SPOJ) {
                    if (a.x > b.x) std::swap(a, b);
                    vodorovne.push_back({a.x, a.y, b.x, a.y});
                } else if (std::fabs(a.x - b.x) <= SPOJ && std::fabs(a.y - b.y) > SPOJ) {
                    if (a.y > b.y) std::swap(a, b);
                    zvisle.push_back({a.x, a.y, a.x, b.y});
                }
            } else if (const auto* p = x->as<dxf::entities::LWPolyline>()) {
                std::vector<std::array<double, 2>> r;
                for (const dxf::tags::Vec3& v : p->vertices_in_wcs()) r.push_back({v.x, v.y});
                if (const std::optional<Obdlznik> o = obdlznik_z_rohov(r, p->closed())) out.push_back(*o);
            } else if (const auto* q = x->as<dxf::entities::Polyline>()) {
                std::vector<std::array<double, 2>> r;
                for (const dxf::tags::Vec3& v : q->points_in_wcs()) r.push_back({v.x, v.y});
                if (const std::optional<Obdlznik> o = obdlznik_z_rohov(r, q->is_closed())) out.push_back(*o);
            } else if (const auto* i = x->as<dxf::entities::Insert>(); i && bloky && hlbka < 4) {
                if (const dxf::entities::BlockLayout* b = doc.blocks().get(i->name())) {
                    std::vector<const dxf::entities::Entity*> obsah;
                    for (const dxf::entities::Entity* be : *b) obsah.push_back(be);
                    citaj_ramy(doc, obsah, true, hlbka + 1, out);
                }
            }
        } catch (const std::exception&) {
            // an entity the library cannot read draws no frame
        }
    }
    ramy_z_ciar(vodorovne, zvisle, out);
}

}  // namespace

std::vector<Obdlznik> ramy(const dxf::entities::Document& doc, const std::vector<const dxf::entities::Entity*>& e,
                           bool bloky) {
    std::vector<Obdlznik> out;
    citaj_ramy(doc, e, bloky, 0, out);
    std::sort(out.begin(), out.end(), [](const Obdlznik& a, const Obdlznik& b) {
        return std::tie(a.x0, a.y0, a.x1, a.y1) < std::tie(b.x0, b.y0, b.x1, b.y1);
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Obdlznik& a, const Obdlznik& b) {
                              return std::fabs(a.x0 - b.x0) <= SPOJ && std::fabs(a.y0 - b.y0) <= SPOJ &&
                                     std::fabs(a.x1 - b.x1) <= SPOJ && std::fabs(a.y1 - b.y1) <= SPOJ;
                          }),
              out.end());
    return out;
}

// ---------------------------------------------------------------------------
// The split

namespace {

QString cislo(double v) { return base::py::qfmt_g(base::py::round(v, 1)); }

QString harkov(std::size_t n) { return QString::number(n) + (n >= 5 ? u" hárkov"_s : u" hárky"_s); }

// Two extents share an area (not only an edge).
bool prekryvaju(const Obdlznik& a, const Obdlznik& b) {
    constexpr double TOL = 1e-6;
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > TOL && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > TOL;
}

// `a` lies within `b`.
bool vnutri(const Obdlznik& a, const Obdlznik& b) {
    return a.x0 >= b.x0 - SPOJ && a.y0 >= b.y0 - SPOJ && a.x1 <= b.x1 + SPOJ && a.y1 <= b.y1 + SPOJ;
}

double plocha(const Obdlznik& o) { return (o.x1 - o.x0) * (o.y1 - o.y0); }

Obdlznik stred(const Obdlznik& o) {
    const double x = (o.x0 + o.x1) / 2, y = (o.y0 + o.y1) / 2;
    return {x, y, x, y};
}

QString pri(const Obdlznik& o) { return u"pri x "_s + cislo((o.x0 + o.x1) / 2) + u", y "_s + cislo((o.y0 + o.y1) / 2); }

void rozsir(std::optional<Obdlznik>& a, const Obdlznik& b) {
    if (!a) {
        a = b;
        return;
    }
    a->x0 = std::min(a->x0, b.x0), a->y0 = std::min(a->y0, b.y0);
    a->x1 = std::max(a->x1, b.x1), a->y1 = std::max(a->y1, b.y1);
}

// Every pair of the rectangles that share an area, by a sweep along x.
template <class F>
void prekryvy(const std::vector<Obdlznik>& r, std::size_t& krokov, F&& f) {
    std::vector<std::size_t> poradie(r.size());
    std::iota(poradie.begin(), poradie.end(), 0);
    std::sort(poradie.begin(), poradie.end(), [&](std::size_t a, std::size_t b) { return r[a].x0 < r[b].x0; });
    for (std::size_t a = 0; a < poradie.size(); ++a)
        for (std::size_t b = a + 1; b < poradie.size() && r[poradie[b]].x0 < r[poradie[a]].x1; ++b) {
            ++krokov;
            if (prekryvaju(r[poradie[a]], r[poradie[b]]))
                if (!f(std::min(poradie[a], poradie[b]), std::max(poradie[a], poradie[b]))) return;
        }
}

// The first pair of the rectangles that share an area.
std::optional<std::pair<std::size_t, std::size_t>> prekryv(const std::vector<Obdlznik>& r, std::size_t& krokov) {
    std::optional<std::pair<std::size_t, std::size_t>> out;
    prekryvy(r, krokov, [&](std::size_t a, std::size_t b) {
        out = std::pair{a, b};
        return false;
    });
    return out;
}

struct Zjednotenie {
    std::vector<std::size_t> rod;
    explicit Zjednotenie(std::size_t n) : rod(n) { std::iota(rod.begin(), rod.end(), 0); }
    std::size_t koren(std::size_t i) {
        while (rod[i] != i) i = rod[i] = rod[rod[i]];
        return i;
    }
    void spoj(std::size_t a, std::size_t b) { rod[std::max(koren(a), koren(b))] = std::min(koren(a), koren(b)); }
};

// Each sheet holds one title block and one parts list of its own: where the
// items of such a role that no rule gave a sheet are as many as the sheets
// holding none, and every sheet then holds one, each goes to one of those
// sheets by the assignment whose gaps to the sheets' regions add up to the
// least, where every other assignment's add up to at least twice as much
// (one item left for one sheet goes there). At most eight at a time: more
// stay undecided. Whether any item was given a sheet.
bool po_jednom(const std::vector<Polozka>& polozky, std::size_t pocet, std::vector<int>& harok,
               const std::vector<std::optional<Obdlznik>>& oblasti, std::size_t& krokov) {
    bool zmena = false;
    for (const Rola rola : {Rola::peciatka, Rola::zoznam}) {
        std::vector<std::size_t> volne;
        std::vector<int> drzi(pocet, 0);
        std::size_t vsetkych = 0;
        for (std::size_t i = 0; i < polozky.size(); ++i) {
            if (polozky[i].rola != rola || !polozky[i].rozsah) continue;
            ++vsetkych;
            if (harok[i] >= 0) ++drzi[std::size_t(harok[i])];
            else
                volne.push_back(i);
        }
        // A sheet holding two already: no such rule for the role.
        if (std::any_of(drzi.begin(), drzi.end(), [](int k) { return k > 1; })) continue;
        std::vector<std::size_t> bez;
        for (std::size_t h = 0; h < pocet; ++h)
            if (drzi[h] == 0) bez.push_back(h);
        if (volne.empty() || vsetkych != pocet || bez.size() != volne.size() || volne.size() > 8) continue;
        if (std::any_of(bez.begin(), bez.end(), [&](std::size_t h) { return !oblasti[h]; })) continue;
        const std::size_t m = volne.size();
        std::vector<double> cena(m * m);
        for (std::size_t a = 0; a < m; ++a)
            for (std::size_t b = 0; b < m; ++b) cena[a * m + b] = medzera(*polozky[volne[a]].rozsah, *oblasti[bez[b]]);
        std::vector<std::size_t> perm(m), najlepsia;
        std::iota(perm.begin(), perm.end(), 0);
        double prva = std::numeric_limits<double>::infinity(), druha = prva;
        do {
            ++krokov;
            double c = 0.0;
            for (std::size_t a = 0; a < m; ++a) c += cena[a * m + perm[a]];
            if (!std::isfinite(c)) continue;
            if (c < prva) druha = prva, prva = c, najlepsia = perm;
            else if (c < druha)
                druha = c;
        } while (std::next_permutation(perm.begin(), perm.end()));
        if (najlepsia.empty() || !(m == 1 || prva <= 0.5 * druha)) continue;
        for (std::size_t a = 0; a < m; ++a) harok[volne[a]] = int(bez[najlepsia[a]]);
        zmena = true;
    }
    return zmena;
}

// The split once its sheets are seeded (`harok`: the sheet of each object
// that names or anchors one, -1 elsewhere; `out.mena` the sheets): every
// other object given its sheet, or `out.nerozhodnute` saying why not.
void dokonci(const std::vector<Polozka>& polozky, std::size_t pocet, std::vector<int> harok,
             const std::vector<Obdlznik>& ramce, const Mriezka& m_ramov, std::vector<int> harok_ramu, Rozdelenie& out) {
    const std::size_t n = polozky.size();
    const std::size_t navstevy_ramov = m_ramov.navstevy();
    // A frame whose parts all stand on one sheet bounds that sheet: what
    // names no sheet and stands in it is that sheet's.
    if (harok_ramu.empty() || harok_ramu.front() < 0) {
        std::vector<std::vector<int>> v_rame(ramce.size());
        for (std::size_t i = 0; i < n; ++i)
            if (polozky[i].rola == Rola::diel && polozky[i].rozsah && harok[i] >= 0)
                m_ramov.v_okoli(*polozky[i].rozsah, [&](int f) {
                    if (vnutri(*polozky[i].rozsah, ramce[std::size_t(f)])) v_rame[std::size_t(f)].push_back(harok[i]);
                });
        for (std::size_t f = 0; f < ramce.size(); ++f)
            if (!v_rame[f].empty() &&
                std::all_of(v_rame[f].begin(), v_rame[f].end(), [&](int h) { return h == v_rame[f].front(); }))
                harok_ramu[f] = v_rame[f].front();
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (harok[i] >= 0 || !polozky[i].rozsah) continue;
        const Obdlznik s = stred(*polozky[i].rozsah);
        m_ramov.v_okoli(s, [&](int f) {
            if (harok[i] < 0 && harok_ramu[std::size_t(f)] >= 0 && vnutri(s, ramce[std::size_t(f)]))
                harok[i] = harok_ramu[std::size_t(f)];
        });
    }
    // Whatever else names no sheet (the parts lists, the title blocks, loose
    // entities) stands in the region of its sheet: the one clearly nearest
    // to it, the sheets' regions taken once from what names its sheet and
    // once more with what the first pass gave them; then the title blocks
    // and lists left, one to each sheet holding none, and two passes more
    // with what that gave.
    const auto oblasti = [&] {
        std::vector<std::optional<Obdlznik>> o(pocet);
        for (std::size_t i = 0; i < n; ++i)
            if (harok[i] >= 0 && polozky[i].rozsah) rozsir(o[std::size_t(harok[i])], *polozky[i].rozsah);
        return o;
    };
    // A title block, a list or a table that a pass gave its sheet draws no
    // other item to it (a list at a sheet's foot may stand nearer the next
    // sheet's views than its own): the regions the passes hold items
    // against are what the sheet's views and headings draw, with what
    // seeded the sheet.
    const std::vector<int> kotvy = harok;
    const auto oblasti_pohladov = [&] {
        std::vector<std::optional<Obdlznik>> o(pocet);
        for (std::size_t i = 0; i < n; ++i) {
            const Rola r = polozky[i].rola;
            const bool listu = r == Rola::peciatka || r == Rola::zoznam || r == Rola::tabulka;
            if (harok[i] >= 0 && polozky[i].rozsah && (kotvy[i] >= 0 || !listu))
                rozsir(o[std::size_t(harok[i])], *polozky[i].rozsah);
        }
        return o;
    };
    const auto najblizsie = [&] {
        const std::vector<std::optional<Obdlznik>> o = oblasti_pohladov();
        std::vector<Obdlznik> r;
        std::vector<std::size_t> ktory;
        for (std::size_t h = 0; h < pocet; ++h)
            if (o[h]) r.push_back(*o[h]), ktory.push_back(h);
        const Mriezka m(r);
        std::vector<int> nove = harok;
        for (std::size_t i = 0; i < n; ++i) {
            if (harok[i] >= 0 || !polozky[i].rozsah) continue;
            const auto [a, b] = m.dva_najblizsie(*polozky[i].rozsah);
            if (a.id < 0) continue;
            const double d2 = b.id < 0 ? std::numeric_limits<double>::infinity() : b.d;
            if (a.d <= 0.5 * d2 && !(a.d == 0.0 && d2 == 0.0)) nove[i] = int(ktory[std::size_t(a.id)]);
        }
        out.krokov += m.navstevy();
        harok = std::move(nove);
    };
    najblizsie();
    najblizsie();
    if (po_jednom(polozky, pocet, harok, oblasti_pohladov(), out.krokov)) {
        najblizsie();
        najblizsie();
        po_jednom(polozky, pocet, harok, oblasti_pohladov(), out.krokov);
    }
    out.krokov += m_ramov.navstevy() - navstevy_ramov;
    QStringList nejasne;
    for (std::size_t i = 0; i < n; ++i)
        if (harok[i] < 0 && polozky[i].rozsah && nejasne.size() < 3) nejasne << polozky[i].opis;
    if (!nejasne.isEmpty()) {
        out.nerozhodnute = u"výkres obsahuje "_s + harkov(pocet) + u" ("_s + out.mena.join(u", "_s) + u"), no "_s +
                           nejasne.join(u", "_s) + u" nestojí zjavne na jednom z nich — "_s + NEROZDELENY;
        out.mena.clear();
        return;
    }
    out.oblasti = oblasti();
    {
        std::vector<Obdlznik> r;
        std::vector<std::size_t> ktory;
        for (std::size_t h = 0; h < pocet; ++h)
            if (out.oblasti[h]) r.push_back(*out.oblasti[h]), ktory.push_back(h);
        if (const auto p = prekryv(r, out.krokov)) {
            out.nerozhodnute = u"výkres obsahuje "_s + harkov(pocet) + u", "_s + out.mena[qsizetype(ktory[p->first])] +
                               u" a "_s + out.mena[qsizetype(ktory[p->second])] +
                               u" sa na ňom prekrývajú (ku ktorému patrí zoznam, nadpis či popisové pole, "
                               u"výkres nehovorí) — "_s +
                               NEROZDELENY;
            out.mena.clear();
            return;
        }
    }
    out.harok = std::move(harok);
}

}  // namespace

Rozdelenie rozdel(const std::vector<Polozka>& polozky, const QStringList& vykresy, const std::vector<Obdlznik>& ramy) {
    Rozdelenie out;
    const std::size_t n = polozky.size();
    out.krokov = n;
    std::vector<int> harok(n, -1);
    std::vector<Obdlznik> diely;
    for (const Polozka& p : polozky)
        if (p.rola == Rola::diel && p.rozsah) diely.push_back(*p.rozsah);
    const Mriezka m_dielov(diely);
    // The frames: closed rectangles each holding a part's drawing whole,
    // none inside another such (the outer of a double border; a box round
    // one view inside the sheet's frame is no sheet), each once.
    std::vector<Obdlznik> ramce;
    for (const Obdlznik& r : ramy) {
        bool drzi = false;
        // A rectangle round a part and little more is the part's outline.
        m_dielov.v_okoli(r, [&](int id) {
            const Obdlznik& d = diely[std::size_t(id)];
            drzi = drzi || (vnutri(d, r) && plocha(r) > 2.0 * plocha(d));
        });
        if (drzi) ramce.push_back(r);
    }
    {
        const Mriezka m(ramce);
        std::vector<Obdlznik> vonkajsie;
        for (std::size_t a = 0; a < ramce.size(); ++a) {
            bool vo_vnutri = false;
            m.v_okoli(ramce[a], [&](int b) {
                vo_vnutri = vo_vnutri || (std::size_t(b) != a && vnutri(ramce[a], ramce[std::size_t(b)]) &&
                                          !vnutri(ramce[std::size_t(b)], ramce[a]));
            });
            if (!vo_vnutri) vonkajsie.push_back(ramce[a]);
        }
        out.krokov += m.navstevy();
        ramce = std::move(vonkajsie);
    }
    {
        // A sheet's frame holds its title block, its list or its heading.
        const Mriezka m(ramce);
        std::vector<char> s_popisom(ramce.size(), 0);
        for (const Polozka& p : polozky)
            if ((p.rola == Rola::peciatka || p.rola == Rola::zoznam || p.rola == Rola::tabulka ||
                 p.rola == Rola::nadpis) &&
                p.rozsah) {
                const Obdlznik s = stred(*p.rozsah);
                m.v_okoli(s, [&](int f) {
                    if (vnutri(s, ramce[std::size_t(f)])) s_popisom[std::size_t(f)] = 1;
                });
            }
        out.krokov += m.navstevy();
        std::vector<Obdlznik> harkov;
        for (std::size_t f = 0; f < ramce.size(); ++f)
            if (s_popisom[f]) harkov.push_back(ramce[f]);
        ramce = std::move(harkov);
    }
    const Mriezka m_ramov(ramce);
    std::vector<int> harok_ramu(ramce.size(), -1);
    if (vykresy.size() >= 2) {
        // The names give the drawings: the drawings are the sheets.
        for (std::size_t i = 0; i < n; ++i)
            if (polozky[i].vykres >= 0 && polozky[i].vykres < vykresy.size()) harok[i] = polozky[i].vykres;
        for (const QString& v : vykresy) out.mena << u"výkres "_s + v;
        dokonci(polozky, std::size_t(vykresy.size()), std::move(harok), ramce, m_ramov, harok_ramu, out);
        out.krokov += m_dielov.navstevy();
        return out;
    }
    if (ramce.size() >= 2) {
        // The frames round the sheets: each frame a sheet.
        std::size_t k = 0;
        if (const auto p = prekryv(ramce, k)) {
            out.nerozhodnute = u"výkres obsahuje dva rámy výkresu cez seba (rám "_s + pri(ramce[p->first]) +
                               u", rám "_s + pri(ramce[p->second]) + u"): dva hárky na jednom mieste — "_s +
                               NEROZDELENY;
            return out;
        }
        out.krokov += k;
        for (std::size_t f = 0; f < ramce.size(); ++f) {
            harok_ramu[f] = int(f);
            out.mena << u"hárok v ráme "_s + pri(ramce[f]);
        }
        dokonci(polozky, ramce.size(), std::move(harok), ramce, m_ramov, harok_ramu, out);
        out.krokov += m_dielov.navstevy();
        return out;
    }
    // Title blocks, each a sheet's region; those nearer each other than
    // either is to any part's drawing stand in one sheet's title area.
    // Where they find no two sheets (a title block writing no scale the
    // one reader takes, or none at all), or where they leave the split
    // undecided, the parts lists, alike: those nearer each other than to any
    // part's drawing stand in one sheet's list area (a list beside an
    // assembly list); then the headings, each over its part's set of views.
    // The first undecided split says why where none decides.
    std::optional<Rozdelenie> prve;
    for (const Rola kotva : {Rola::peciatka, Rola::zoznam, Rola::nadpis}) {
        const bool je_peciatka = kotva == Rola::peciatka;
        std::vector<std::size_t> peciatky;
        std::vector<Obdlznik> r_peciatok;
        for (std::size_t i = 0; i < n; ++i)
            if (polozky[i].rola == kotva && polozky[i].rozsah)
                peciatky.push_back(i), r_peciatok.push_back(*polozky[i].rozsah);
        if (peciatky.size() < 2 || m_dielov.prazdna()) continue;
        // Two title blocks drawn over each other: two sheets on one place,
        // unless both state the same scale (one title area of two
        // blocks); lists over each other are one list area.
        std::size_t k = 0;
        std::optional<std::pair<std::size_t, std::size_t>> p;
        std::vector<std::pair<std::size_t, std::size_t>> jedno_pole;
        if (je_peciatka)
            prekryvy(r_peciatok, k, [&](std::size_t a, std::size_t b) {
                const Polozka &pa = polozky[peciatky[a]], &pb = polozky[peciatky[b]];
                if (!pa.mierky.empty() && pa.mierky == pb.mierky && pa.texty != pb.texty) {
                    jedno_pole.emplace_back(a, b);
                    return true;
                }
                p = std::pair{a, b};
                return false;
            });
        if (p) {
            out.nerozhodnute = u"výkres obsahuje dve popisové polia cez seba ("_s + polozky[peciatky[p->first]].opis +
                               u", "_s + polozky[peciatky[p->second]].opis + u"): dva hárky na jednom mieste — "_s +
                               NEROZDELENY;
            return out;
        }
        out.krokov += k;
        std::vector<double> k_dielu(peciatky.size());
        for (std::size_t a = 0; a < peciatky.size(); ++a)
            k_dielu[a] = medzera(r_peciatok[a], diely[std::size_t(m_dielov.najblizsi(r_peciatok[a]))]);
        Zjednotenie z(peciatky.size());
        for (const auto& [a, b] : jedno_pole) z.spoj(a, b);
        const Mriezka m_peciatok(r_peciatok);
        for (std::size_t a = 0; a < peciatky.size(); ++a) {
            const Obdlznik& o = r_peciatok[a];
            const double d = k_dielu[a];
            m_peciatok.v_okoli({o.x0 - d, o.y0 - d, o.x1 + d, o.y1 + d}, [&](int b) {
                if (std::size_t(b) != a &&
                    medzera(o, r_peciatok[std::size_t(b)]) < std::min(d, k_dielu[std::size_t(b)]))
                    z.spoj(a, std::size_t(b));
            });
        }
        out.krokov += m_peciatok.navstevy();
        Rozdelenie skusane;
        std::vector<int> h = harok;
        std::map<std::size_t, int> cislo_skupiny;
        for (std::size_t a = 0; a < peciatky.size(); ++a) {
            const auto [it, novy] = cislo_skupiny.try_emplace(z.koren(a), int(cislo_skupiny.size()));
            h[peciatky[a]] = it->second;
            if (novy)
                skusane.mena << (je_peciatka             ? u"hárok s popisovým poľom "_s
                                 : kotva == Rola::zoznam ? u"hárok s kusovníkom "_s
                                                         : u"hárok s nadpisom "_s) +
                                    pri(r_peciatok[a]);
        }
        if (cislo_skupiny.size() < 2) continue;
        // Headings split the file only into sheets that hold a title block
        // each: a second heading on one sheet is no second sheet.
        const auto peciatok = std::count_if(polozky.begin(), polozky.end(),
                                            [](const Polozka& q) { return q.rola == Rola::peciatka && q.rozsah; });
        if (kotva == Rola::nadpis && std::size_t(peciatok) != cislo_skupiny.size()) continue;
        dokonci(polozky, cislo_skupiny.size(), std::move(h), ramce, m_ramov, harok_ramu, skusane);
        out.krokov += skusane.krokov;
        // A sheet is where a part is drawn: a group that holds no part's
        // drawing (a template's title block set apart from the export's, a
        // list far from the views) splits no sheet off, and the next kind
        // of anchor is tried; so one sheet keeps both title blocks and
        // their figures are held together.
        if (skusane.nerozhodnute.isEmpty()) {
            std::vector<char> s_dielom(cislo_skupiny.size(), 0);
            for (std::size_t i = 0; i < n; ++i)
                if (polozky[i].rola == Rola::diel && skusane.harok[i] >= 0) s_dielom[std::size_t(skusane.harok[i])] = 1;
            if (std::find(s_dielom.begin(), s_dielom.end(), 0) != s_dielom.end()) continue;
        }
        if (skusane.nerozhodnute.isEmpty()) {
            skusane.krokov = out.krokov + m_dielov.navstevy();
            return skusane;
        }
        if (!prve) prve = std::move(skusane);
    }
    if (prve) {
        prve->krokov = out.krokov + m_dielov.navstevy();
        return *prve;
    }
    out.mena.clear();
    out.krokov += m_dielov.navstevy();
    return out;
}

// ---------------------------------------------------------------------------
// The scale of a title block

namespace {

QRegularExpression mierka_rx(const char* vzor) {
    return QRegularExpression(QString::fromUtf8(vzor), QRegularExpression::UseUnicodePropertiesOption);
}

// A length in inches written as a whole number, a fraction or both ("1",
// "3/4", "1 1/2", "1-1/2"); none for a zero denominator.
std::optional<double> palce_textu(const QString& cele, const QString& citatel, const QString& menovatel) {
    double v = 0.0;
    if (!cele.isEmpty()) {
        const std::optional<double> c = base::py::parse_finite(cele);
        if (!c) return std::nullopt;
        v = *c;
    }
    if (!citatel.isEmpty()) {
        const std::optional<double> a = base::py::parse_finite(citatel), b = base::py::parse_finite(menovatel);
        if (!a || !b || !(*b > 0.0)) return std::nullopt;
        v += *a / *b;
    }
    return v;
}

}  // namespace

void popis_peciatky(Polozka& p, QStringList texty) {
    p.mierky.clear();
    for (const QString& t : texty)
        if (const std::optional<double> m = mierka_textu(t)) p.mierky.push_back(*m);
    std::sort(p.mierky.begin(), p.mierky.end());
    p.mierky.erase(std::unique(p.mierky.begin(), p.mierky.end()), p.mierky.end());
    texty.sort();
    p.texty = std::move(texty);
}

std::optional<double> mierka_textu(const QString& text) {
    // An architectural scale: so much of the paper (inches) stands for so
    // many feet and inches, 1"=1'-0" for 1:12, 3/4"=1'-0" for 1:16.
    static const QRegularExpression STOPY =
        mierka_rx(R"((?:(\d+)(?:[\s-]+(\d+)\s*/\s*(\d+))?|(\d+)\s*/\s*(\d+))\s*(?:"|''|″)\s*=\s*(\d+)\s*(?:'|′))"
                  R"((?:\s*-?\s*(\d+)(?:[\s-]+(\d+)\s*/\s*(\d+))?\s*(?:"|''|″))?)");
    {
        // Every form the drawing readers know ("M 1:10", "Maßstab: 1:10",
        // "SCALE: 1/10", "1:10 (A3)"), read whole by the one reader of
        // scales; a text is tried, not taken. One that states a scale no
        // view could be measured in ("1:0", "M 1:1O") is a scale text of
        // no scale.
        const base::figury::BezZapisu skusa;
        if (const std::optional<base::figury::MierkaVTexte> m = base::figury::mierka_v_texte(text); m && m->cely)
            return m->figura.ok() ? m->figura.cislo : 0.0;
    }
    const QRegularExpressionMatch a =
        STOPY.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!a.hasMatch() || a.capturedEnd(0) != text.size()) return std::nullopt;
    const std::optional<double> papier = a.capturedLength(4) > 0
                                             ? palce_textu({}, a.captured(4), a.captured(5))
                                             : palce_textu(a.captured(1), a.captured(2), a.captured(3));
    const std::optional<double> stopy = base::py::parse_finite(a.captured(6));
    const std::optional<double> palce = palce_textu(a.captured(7), a.captured(8), a.captured(9));
    if (!papier || !stopy || !palce || !(*papier > 0.0)) return 0.0;
    const double n = (12.0 * *stopy + *palce) / *papier;
    return std::isfinite(n) && n > 0.0 ? n : 0.0;
}

// ---------------------------------------------------------------------------
// One sheet shown

ModelHarku::ModelHarku(dxf::entities::Document& doc)
    : msp_(*doc.modelspace().block()), vsetky_(doc.modelspace().snapshot()) {
    for (dxf::entities::Entity* e : vsetky_) msp_.detach_loaded(e);
}

void ModelHarku::ukaz(const std::vector<dxf::entities::Entity*>& harok) {
    skry();
    for (dxf::entities::Entity* e : harok) msp_.append_loaded(e);
    ukazane_ = harok;
}

void ModelHarku::skry() {
    for (dxf::entities::Entity* e : ukazane_) msp_.detach_loaded(e);
    ukazane_.clear();
}

ModelHarku::~ModelHarku() {
    skry();
    for (dxf::entities::Entity* e : vsetky_) msp_.append_loaded(e);
}

QString stlpec(const QString& t) {
    QString u = base::py::upper(t);
    const qsizetype a = u.indexOf(QLatin1Char('[')), b = u.indexOf(QLatin1Char('('));
    qsizetype rez = -1;
    if (a >= 0) rez = a;
    if (b >= 0 && (rez < 0 || b < rez)) rez = b;
    if (rez >= 0) u.truncate(rez);
    return base::py::strip(u);
}

const QRegularExpression& slovo_znacky() {
    static const QRegularExpression r(
        QStringLiteral("^(?:") + base::figury::vzor(base::figury::Slovnik::znacka_pred) +
            QStringLiteral(")(?![^\\W\\d_])\\.?"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    return r;
}

std::optional<QString> nadpis_textu(const QString& prvy) {
    static const QRegularExpression CIARKA(QStringLiteral(R"(,(?!\d)|(?<!\d),)"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression ODDEL(
        QStringLiteral(R"(^\s*([:#]?\s*\S+?)(?:[;:.](?=\s)|\s+[-/\x{2013}](?=\s))?\s+(\S.*)$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString t = base::py::strip(prvy);
    const QRegularExpressionMatch m = slovo_znacky().match(t);
    if (!m.hasMatch() || !m.captured(0).at(0).isUpper()) return std::nullopt;
    if (CIARKA.match(t, m.capturedEnd(0)).hasMatch()) return t;
    const QRegularExpressionMatch d = ODDEL.match(t.mid(m.capturedEnd(0)));
    if (!d.hasMatch()) return std::nullopt;
    const QString zvysok = d.captured(2);
    const QString prva = base::py::strip(zvysok.split(CIARKA).front());
    // After the mark its count, its grade, or its section: a part's mark
    // written in full ("Pos. P12 PL10*200", "Pos. P12 - PL10*200").
    if (base::figury::tvar(prva) != base::figury::Druh::pocet && !drawing::slovnik::je_akost(prva) &&
        !drawing::diery::znamy_profil(prva))
        return std::nullopt;
    return m.captured(0) + QLatin1Char(' ') + base::py::strip(d.captured(1)) + QStringLiteral(", ") + zvysok;
}

namespace {

// The heads a list's template writes over its columns that are no caption
// of a figure written beside it anywhere else, folded as
// base::figury::bez_diakritiky folds them: the Hungarian "TÉTEL" over the
// parts' marks ("Tétel 12" in a title block or a heading is no mark: a
// Hungarian list read through DWG lost its count by it), "SZELVÉNY" over
// their sections, the French "NB" over their counts ("Nb" before a figure
// is the count's captions' word).
QString rola_hlavy_zoznamu(const QString& t) {
    static const QHash<QString, QString> HLAVY{
        {u"tetel"_s, u"MARK"_s}, {u"szelveny"_s, u"PROFILE"_s}, {u"nb"_s, u"QUANTITY"_s}};
    QString k = base::figury::bez_diakritiky(t);
    while (!k.isEmpty() && (k.back() == u'.' || k.back() == u':' || k.back().isSpace())) k.chop(1);
    return HLAVY.value(k);
}

// The role of one head, in one language.
QString rola_hlavy(const QString& t) {
    namespace fg = base::figury;
    if (QString r = rola_hlavy_zoznamu(t); !r.isEmpty()) return r;
    if (fg::len_popis(t, fg::Slovnik::znacka_pred)) return u"MARK"_s;
    if (fg::len_popis(t, fg::Slovnik::nazov_pred)) return u"PROFILE"_s;
    if (drawing::slovnik::popis_akosti(t)) return u"MATERIAL"_s;
    // Beside the heads of a part's mark and designation "No." heads the
    // count, as Tekla's list templates write it.
    if (fg::popis_stlpca_poctu(t) || t == u"NO."_s || t == u"NO"_s) return u"QUANTITY"_s;
    if (fg::len_popis(t, fg::Slovnik::dlzka_pred)) return u"LENGTH"_s;
    return {};
}

}  // namespace

QString rola_stlpca(const QString& text) {
    const QString t = stlpec(text);
    if (t.isEmpty()) return {};
    // A list holds many texts and repeats its heads: each text judged once.
    thread_local QHash<QString, QString> videne;
    if (const auto it = videne.constFind(t); it != videne.constEnd()) return *it;
    QString r = rola_hlavy(t);
    // A head in two languages of which one side only is a caption of the
    // figures' words ("TÉTEL / POS", "NB / QTY"): each side heads the one
    // column.
    if (const QStringList casti = base::figury::dve_reci(t); r.isEmpty() && casti.size() > 1) {
        r = rola_hlavy(casti.front());
        for (const QString& c : casti)
            if (rola_hlavy(c) != r) r.clear();
    }
    if (videne.size() > 4096) videne.clear();
    videne.insert(t, r);
    return r;
}

}  // namespace tekla::harky_suboru

namespace tekla {

const QRegularExpression& NAZOV() {
    static const QRegularExpression r = [] {
        QRegularExpression x(QStringLiteral("\\A([A-Za-z]+)-(\\d+)-(\\d+)(?: - (\\d+))?\\z"),
                             QRegularExpression::UseUnicodePropertiesOption);
        x.optimize();
        return x;
    }();
    return r;
}

}  // namespace tekla
