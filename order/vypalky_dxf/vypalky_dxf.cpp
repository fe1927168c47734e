#include "order/vypalky_dxf/vypalky_dxf.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "base/akost.hpp"
#include "base/py/pynum.hpp"
#include "base/figury.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "flat/plochy/entity.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/curves.hpp"
#include "dxf/tools/textlayout.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "profiles/prierez/plech.hpp"
#include "profiles/prierez/prierez.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;

// ---------------------------------------------------------------------------
// Entity tests

const dxf::entities::Entity* _vrstva(const dxf::entities::Entity& e) {
    try {
        if (!e.doc()) return nullptr;
        return e.doc()->layers().get(e.dxf().get_str("layer"));
    } catch (const std::exception&) {
        return nullptr;
    }
}

int _hrubka_ciary(const dxf::entities::Entity& e) {
    long long w = e.dxf().get_int("lineweight", -1);
    if (w < 0) {
        const dxf::entities::Entity* l = _vrstva(e);
        w = l ? l->dxf().get_int("lineweight", -3) : -3;
    }
    return w > 0 && w <= std::numeric_limits<int>::max() ? int(w) : 0;
}

bool _bez_vzoru(const dxf::entities::Entity& e, const QString& lt) {
    try {
        if (!e.doc()) return false;
        for (const dxf::entities::Entity* t : e.doc()->linetypes()) {
            const dxf::entities::LinetypeEntry* l = t->as<dxf::entities::LinetypeEntry>();
            if (!l || py::upper(l->name()) != lt) continue;
            for (const dxf::tags::Tag& tag : l->pattern_tags())
                if (tag.code == 73) return dxf::tags::to_int(tag.value, -1) == 0;
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

bool _plna(const dxf::entities::Entity& e) {
    const QString lt = py::upper(dxf::entities::shown_linetype(e));
    if (lt.isEmpty() || lt == QLatin1String("CONTINUOUS") || lt == QLatin1String("BYLAYER") ||
        lt == QLatin1String("BYBLOCK"))
        return true;
    if (_PLNA_MENO().cely(py::strip(lt))) return true;
    return _bez_vzoru(e, lt);
}

bool _stredova_znacka(const dxf::entities::Entity& e) {
    return e.dxftype() == "LINE" && _STREDOVA_HLADINA().zaciatok(e.dxf().get_str("layer"));
}

// ---------------------------------------------------------------------------
// Segments of one entity

namespace {

bool konecny(const Usek& s) {
    return std::isfinite(s.x0) && std::isfinite(s.y0) && std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.b);
}

// An extrusion along +z or -z (after normalising); arcs and bulges of any
// other plane would be read wrongly as circles in x/y.
bool v_rovine_xy(const dxf::tags::Vec3& ex) {
    const double n = std::sqrt(ex.x * ex.x + ex.y * ex.y + ex.z * ex.z);
    if (!(n > 0) || !std::isfinite(n)) return false;
    return std::fabs(ex.z / n) >= 1.0 - 1e-9;
}

UsekyEntity ziadne() { return UsekyEntity{std::nullopt, false}; }

UsekyEntity polyciara(const std::vector<std::pair<double, double>>& p, const std::vector<double>& bulges, bool closed,
                      double zn) {
    const size_t n = p.size();
    if (n < 2) return UsekyEntity{std::vector<Usek>{}, false};
    if (!closed && n > 2 && std::hypot(p.front().first - p.back().first, p.front().second - p.back().second) <= TOL)
        closed = true;
    std::vector<Usek> out;
    const size_t kolko = closed ? n : n - 1;
    for (size_t i = 0; i < kolko; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % n];
        if (std::hypot(b.first - a.first, b.second - a.second) < 1e-6) continue;
        const double s = zn * (i < bulges.size() ? bulges[i] : 0.0);
        if (std::fabs(s) > 1.000000001) {
            const Obluk o = _obluk(Usek{a.first, a.second, b.first, b.second, s});
            const double mx = o.cx + o.R * std::cos(o.a0 + o.th / 2.0), my = o.cy + o.R * std::sin(o.a0 + o.th / 2.0);
            const double pol = std::tan(o.th / 8.0);
            out.push_back({a.first, a.second, mx, my, pol});
            out.push_back({mx, my, b.first, b.second, pol});
        } else {
            out.push_back({a.first, a.second, b.first, b.second, s});
        }
    }
    return UsekyEntity{out, closed};
}

UsekyEntity useky_entity(const dxf::entities::Entity& e) {
    const std::string_view typ = e.dxftype();
    if (typ == "LINE") {
        const dxf::tags::Vec3 a = e.dxf().get_vec3("start"), b = e.dxf().get_vec3("end");
        return UsekyEntity{std::vector<Usek>{{a.x, a.y, b.x, b.y, 0.0}}, false};
    }
    if (typ == "ARC") {
        const dxf::entities::Arc* arc = e.as<dxf::entities::Arc>();
        if (!v_rovine_xy(arc->extrusion())) return ziadne();
        const dxf::tags::Vec3 a = arc->start_point(), b = arc->end_point();
        double sw = py::floor_mod(arc->end_angle() - arc->start_angle(), 360.0);
        if (sw == 0) sw = 360.0;
        const double zn = arc->extrusion().z < 0 ? -1.0 : 1.0;
        if (sw > 359.999) return ziadne();
        if (sw > 180.0) {
            const double stred = py::radians(arc->start_angle() + sw / 2.0);
            const dxf::tags::Vec3 c = arc->center();
            const double r = arc->radius();
            const dxf::tags::Vec3 m = arc->ocs().to_wcs({c.x + r * std::cos(stred), c.y + r * std::sin(stred), c.z});
            const double pol = zn * std::tan(py::radians(sw / 2.0) / 4.0);
            return UsekyEntity{std::vector<Usek>{{a.x, a.y, m.x, m.y, pol}, {m.x, m.y, b.x, b.y, pol}}, false};
        }
        return UsekyEntity{std::vector<Usek>{{a.x, a.y, b.x, b.y, zn * std::tan(py::radians(sw) / 4.0)}}, false};
    }
    if (typ == "LWPOLYLINE") {
        const dxf::entities::LWPolyline* pl = e.as<dxf::entities::LWPolyline>();
        const dxf::tags::Vec3 ex = pl->extrusion();
        std::vector<std::pair<double, double>> p;
        for (const dxf::tags::Vec3& v : pl->vertices_in_wcs()) p.emplace_back(v.x, v.y);
        std::vector<double> bulges;
        bool oblky = false;
        for (const std::vector<double>& v : pl->get_points("xyseb")) {
            bulges.push_back(v.size() >= 5 ? v[4] : 0.0);
            oblky = oblky || bulges.back() != 0.0;
        }
        if (oblky && !v_rovine_xy(ex)) return ziadne();
        return polyciara(p, bulges, pl->closed(), ex.z < 0 ? -1.0 : 1.0);
    }
    if (typ == "POLYLINE") {
        const dxf::entities::Polyline* pl = e.as<dxf::entities::Polyline>();
        const bool d2 = pl->is_2d_polyline(), d3 = pl->is_3d_polyline();
        if (!d2 && !d3) return ziadne();
        const dxf::tags::Vec3 ex = e.dxf().get_vec3("extrusion", {0, 0, 1});
        std::vector<std::pair<double, double>> p;
        for (const dxf::tags::Vec3& v : pl->points_in_wcs()) p.emplace_back(v.x, v.y);
        std::vector<double> bulges;
        bool oblky = false;
        for (const dxf::entities::Entity* v : pl->vertices()) {
            const dxf::entities::Vertex* vx = v->as<dxf::entities::Vertex>();
            bulges.push_back(vx ? vx->bulge() : 0.0);
            oblky = oblky || bulges.back() != 0.0;
        }
        if (d2 && oblky && !v_rovine_xy(ex)) return ziadne();
        return polyciara(p, bulges, pl->is_closed(), (d2 && ex.z < 0) ? -1.0 : 1.0);
    }
    // An ellipse of ratio 1 is a circle: two half circles, as a hole is read.
    if (const auto* el = e.as<dxf::entities::Ellipse>())
        if (const std::optional<std::array<double, 3>> k = el->circle()) {
            const auto [cx, cy, r] = *k;
            return UsekyEntity{std::vector<Usek>{{cx - r, cy, cx + r, cy, 1.0}, {cx + r, cy, cx - r, cy, 1.0}}, true};
        }
    if (typ == "SPLINE" || typ == "ELLIPSE") {
        std::vector<dxf::tags::Vec3> pts;
        try {
            pts = dxf::tools::flattening(e, 0.01);
        } catch (const std::exception&) {
            return ziadne();
        }
        const bool closed = pts.size() > 2 && std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) <= TOL;
        std::vector<Usek> out;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            if (std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y) > 1e-6)
                out.push_back({pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 0.0});
        return UsekyEntity{out, closed};
    }
    return ziadne();
}

}  // namespace

UsekyEntity _useky_entity(const dxf::entities::Entity& e) {
    UsekyEntity u = useky_entity(e);
    // A coordinate that is no number cannot be cut: the entity has no segments.
    if (u.useky)
        for (const Usek& s : *u.useky)
            if (!konecny(s)) return ziadne();
    return u;
}

// ---------------------------------------------------------------------------
// Chaining

namespace {

struct HashBunky {
    size_t operator()(const std::pair<long long, long long>& k) const noexcept {
        return std::hash<long long>()(k.first) * 1000003u ^ std::hash<long long>()(k.second);
    }
};

long long bunka_osi(double v, double bunka) {
    const double f = std::floor(v / bunka);
    if (!(f > -4e18)) return std::numeric_limits<long long>::min() / 2;
    if (!(f < 4e18)) return std::numeric_limits<long long>::max() / 2;
    return (long long)f;
}

}  // namespace

std::pair<std::vector<std::vector<ClenRetaze>>, std::vector<std::vector<ClenRetaze>>> _spoj_indexy(
    const std::vector<Usek>& useky) {
    const double bunka = 2.0 * TOL;
    auto kl = [&](double x, double y) { return std::make_pair(bunka_osi(x, bunka), bunka_osi(y, bunka)); };
    std::unordered_map<std::pair<long long, long long>, std::vector<std::pair<int, int>>, HashBunky> mriezka;
    mriezka.reserve(useky.size() * 2);
    for (size_t i = 0; i < useky.size(); ++i) {
        mriezka[kl(useky[i].x0, useky[i].y0)].emplace_back(int(i), 0);
        mriezka[kl(useky[i].x1, useky[i].y1)].emplace_back(int(i), 1);
    }
    std::vector<char> pouzite(useky.size(), 0);
    auto najdi = [&](double x, double y) -> std::optional<std::pair<int, int>> {
        const auto [kx, ky] = kl(x, y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = mriezka.find({kx + dx, ky + dy});
                if (it == mriezka.end()) continue;
                for (const auto& [i, koniec] : it->second) {
                    if (pouzite[size_t(i)]) continue;
                    const Usek& s = useky[size_t(i)];
                    const double px = koniec == 0 ? s.x0 : s.x1, py_ = koniec == 0 ? s.y0 : s.y1;
                    if (std::hypot(px - x, py_ - y) <= TOL) return std::make_pair(i, koniec);
                }
            }
        return std::nullopt;
    };
    auto zaciatok = [&](const ClenRetaze& c) {
        const Usek& s = useky[size_t(c.index)];
        return c.obratene ? std::make_pair(s.x1, s.y1) : std::make_pair(s.x0, s.y0);
    };
    auto koniec_clena = [&](const ClenRetaze& c) {
        const Usek& s = useky[size_t(c.index)];
        return c.obratene ? std::make_pair(s.x0, s.y0) : std::make_pair(s.x1, s.y1);
    };
    std::vector<std::vector<ClenRetaze>> uzavrete, otvorene;
    for (size_t i0 = 0; i0 < useky.size(); ++i0) {
        if (pouzite[i0]) continue;
        pouzite[i0] = 1;
        std::deque<ClenRetaze> retaz{ClenRetaze{int(i0), false}};
        auto uzavreta = [&] {
            if (retaz.size() < 2) return false;
            const auto a = koniec_clena(retaz.back()), b = zaciatok(retaz.front());
            return std::hypot(a.first - b.first, a.second - b.second) <= TOL;
        };
        for (int smer : {1, -1}) {
            if (smer == -1 && uzavreta()) break;
            while (true) {
                if (uzavreta()) break;
                const auto bod = smer == 1 ? koniec_clena(retaz.back()) : zaciatok(retaz.front());
                const std::optional<std::pair<int, int>> n = najdi(bod.first, bod.second);
                if (!n) break;
                pouzite[size_t(n->first)] = 1;
                if (smer == 1)
                    retaz.push_back({n->first, n->second != 0});
                else
                    retaz.push_front({n->first, n->second != 1});
            }
        }
        std::vector<ClenRetaze> r(retaz.begin(), retaz.end());
        (uzavreta() ? uzavrete : otvorene).push_back(std::move(r));
    }
    return {uzavrete, otvorene};
}

std::pair<std::vector<std::vector<Usek>>, std::vector<std::vector<Usek>>> _spoj(const std::vector<Usek>& useky) {
    auto [u, o] = _spoj_indexy(useky);
    auto prevod = [&](const std::vector<std::vector<ClenRetaze>>& retaze) {
        std::vector<std::vector<Usek>> out;
        out.reserve(retaze.size());
        for (const auto& r : retaze) {
            std::vector<Usek> v;
            v.reserve(r.size());
            for (const ClenRetaze& c : r) v.push_back(c.obratene ? obrat(useky[size_t(c.index)]) : useky[size_t(c.index)]);
            out.push_back(std::move(v));
        }
        return out;
    };
    return {prevod(u), prevod(o)};
}

// ---------------------------------------------------------------------------
// Texts

std::optional<QString> _kluc_textu(const QString& k) {
    QString n = drawing::slovnik::bez_diakritiky(k);
    n.remove(QLatin1Char(' '));
    n.remove(QLatin1Char('.'));
    n.remove(QLatin1Char('-'));
    for (const auto& [pole, kluce] : _KLUCE())
        if (kluce.contains(n)) return pole;
    // The captions of a count or a thickness in the one list of stated
    // figures ("No. off", "Menge", "Počet kusov", "Tloušťka").
    namespace fg = base::figury;
    using namespace Qt::StringLiterals;
    static const py::Re POCET(u"(?:"_s + fg::vzor(fg::Slovnik::pocet_pred) + u")\\.?"_s, py::RE_I);
    static const py::Re HRUBKA(u"(?:"_s + fg::vzor(fg::Slovnik::hrubka_pred) + u")\\.?"_s, py::RE_I);
    // A thickness's short sign ("s=12", "tl. 12", "hr. 12", "Ép. 12").
    static const py::Re ZNAK(u"(?:"_s + fg::vzor(fg::Slovnik::hrubka_znak) + u")\\.?"_s, py::RE_I);
    // A mark's caption of the one list ("Pos.-Nr.", "Poz.", "Teil-Nr.", "Repère").
    static const py::Re ZNACKA(u"(?:"_s + fg::vzor(fg::Slovnik::znacka_pred) + u")\\.?"_s, py::RE_I);
    // A length's caption or sign of the one list ("Length", "Länge", "L" of "L=300").
    static const py::Re DLZKA(
        u"(?:"_s + fg::vzor(fg::Slovnik::dlzka_pred) + u"|"_s + fg::vzor(fg::Slovnik::dlzka_znak) + u")\\.?"_s,
        py::RE_I);
    const QString t = py::strip(k);
    if (ZNACKA.cely(t) || ZNACKA.cely(drawing::slovnik::bez_diakritiky(t))) return QStringLiteral("poz");
    if (POCET.cely(t)) return QStringLiteral("pocet");
    if (HRUBKA.cely(t) || ZNAK.cely(t)) return QStringLiteral("hrubka");
    if (DLZKA.cely(t)) return QStringLiteral("dlzka");
    // A grade's caption of the one list ("Material", "Werkstoff", "Güte").
    if (drawing::slovnik::popis_akosti(t)) return QStringLiteral("akost");
    // A plate's word before the caption or the sign ("Blech t=10", "Plech
    // hr. 10", "Blech Dicke: 10").
    if (const QRegularExpressionMatch w = drawing::slovnik::PLECH_SLOVO_RE().match(t); w.hasMatch()) {
        const QString zvysok = py::strip(t.mid(w.capturedEnd(0)));
        if (HRUBKA.cely(zvysok) || ZNAK.cely(zvysok)) return QStringLiteral("hrubka");
    }
    return std::nullopt;
}

QStringList _cleny_riadku(const QString& t) {
    // A caption of the lists before its ":" or "=", a word standing alone.
    static const py::Re KLUC(QStringLiteral(R"((?:^|(?<=\s))([^\W\d_][\w.]*)\s*[:=])"));
    std::vector<qsizetype> od;
    for (QRegularExpressionMatchIterator it = KLUC.finditer(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (_kluc_textu(m.captured(1))) od.push_back(m.capturedStart(0));
    }
    if (od.size() < 2 || od.front() != 0) return {t};
    QStringList out;
    for (size_t i = 0; i < od.size(); ++i)
        out << py::strip(t.mid(od[i], (i + 1 < od.size() ? od[i + 1] : t.size()) - od[i]));
    return out;
}

std::optional<std::vector<TextVypalku>> _texty(const dxf::entities::Document& doc, QStringList* nezname) {
    using namespace Qt::StringLiterals;
    static const py::Re pismeno_cislica(QStringLiteral(R"([^\W_])"));
    static const QString okraj = QStringLiteral(" ,;");
    std::vector<TextVypalku> out;
    // The texts a title block's attributes became when its block was
    // exploded, with their tags.
    const std::unordered_map<QString, QString>* atributy = drawing::diely::atributy_rozlozenia(doc);
    // A parts table drawn beside the plate (a header of columns over part
    // rows) is no caption of the file: its cells are the table's, which the
    // sheet's own parts table holds against the part.
    const std::vector<flat::plochy::Rozsah> tabulky = order::tabulky_dxf::oblasti_mriezok(doc);
    const auto v_tabulke = [&](const dxf::tags::Vec3& p) {
        return std::any_of(tabulky.begin(), tabulky.end(), [&](const flat::plochy::Rozsah& b) {
            return b.x0 <= p.x && p.x <= b.x1 && b.y0 <= p.y && p.y <= b.y1;
        });
    };
    for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT")) {
        const QString text = dxf::entities::shown_text(*e);
        const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
        if (!tabulky.empty() && v_tabulke(p)) continue;
        const QString ly = e->dxf().get_str("layer");
        // An attribute is read by its tag, the tag being its value's caption
        // ("QTY" a count, "POS" a mark, "MATERIAL" a grade). Under another
        // tag its value is read as a line of its own would be, but it is
        // never the part's mark: what would be one, or no line of a
        // flame-cut file ("GEZEICHNET" "Müller", "DATUM", "BLATT" "1"), is a
        // title-block field, named as such.
        QString pole;
        if (atributy && e->type() == dxf::entities::TypeId::Text)
            if (const auto it = atributy->find(e->handle()); it != atributy->end()) {
                const QString hodnota = py::strip(text, okraj);
                if (hodnota.isEmpty()) continue;
                const QString tag = py::strip(it->second);
                if (const std::optional<QString> k =
                        _kluc_textu(QString(tag).replace(QLatin1Char('_'), QLatin1Char(' ')))) {
                    // The value may write its caption again ("Pos. 12" under
                    // POS, "QTY: 3" under QTY): the value is what follows it,
                    // the attribute's text quoted as written. A bare value
                    // is quoted with its tag for its caption ("MENGE: 1O").
                    bool s_popisom = false;
                    for (const py::Re* re : {&_KLUC_HODNOTA(), &_KLUC_MEDZERA_HODNOTA()})
                        if (const QRegularExpressionMatch m = re->match(hodnota);
                            !s_popisom && m.hasMatch() && _kluc_textu(m.captured(1)) == *k) {
                            out.push_back({hodnota, p.x, p.y, ly, *k, py::strip(m.captured(2), okraj)});
                            s_popisom = true;
                        }
                    if (!s_popisom) out.push_back({tag + QStringLiteral(": ") + hodnota, p.x, p.y, ly, *k, hodnota});
                    continue;
                }
                pole = tag;
            }
        QStringList riadky;
        for (const QString& riadok : py::splitlines(text)) riadky << _cleny_riadku(py::strip(riadok));
        for (const QString& t : std::as_const(riadky)) {
            if (t.isEmpty()) continue;
            QRegularExpressionMatch m0 = _N_PROFIL_AKOST().match(t);
            if (!m0.hasMatch())
                if (const QRegularExpressionMatch m = _N_PROFIL_AKOST_INY_POCET().match(t);
                    m.hasMatch() && profiles::prierez::ako_plech(m.captured(2)))
                    m0 = m;
            if (const QRegularExpressionMatch m = m0; m.hasMatch()) {
                // A count that is no count of pieces (0, beyond any count) is 0 here.
                const base::figury::Figura n = base::figury::pocet(m.captured(1));
                const std::optional<QString> a = py::grupa(m, 3);
                out.push_back({t, p.x, p.y, ly, QStringLiteral("npa"),
                               Npa{n.ok() ? int(n.pocet) : 0, m.captured(2), a ? py::strip(*a, okraj) : QString()}});
                continue;
            }
            if (const QRegularExpressionMatch m = _KLUC_HODNOTA().match(t); m.hasMatch())
                if (const std::optional<QString> k = _kluc_textu(m.captured(1))) {
                    QString hodnota = py::strip(m.captured(2), okraj);
                    // A thickness with the grade after it ("Blech t=12mm S355J2").
                    static const py::Re S_AKOSTOU(QStringLiteral(R"(^(\S+(?:\s*mm)?)\s+(S\d{3}\S*)$)"), py::RE_I);
                    if (*k == QLatin1String("hrubka"))
                        if (const QRegularExpressionMatch a = S_AKOSTOU.match(hodnota);
                            a.hasMatch() && drawing::slovnik::akost_s(a.captured(2)) == a.captured(2)) {
                            out.push_back({t, p.x, p.y, ly, QStringLiteral("akost"), a.captured(2)});
                            hodnota = a.captured(1);
                        }
                    out.push_back({t, p.x, p.y, ly, *k, hodnota});
                    continue;
                }
            // A count's, thickness's or position's caption written without
            // its colon: "THK 10", "Blechstärke 10", "Qty 12", "Pos. 5".
            if (const QRegularExpressionMatch m = _KLUC_MEDZERA_HODNOTA().match(t); m.hasMatch())
                if (const std::optional<QString> k = _kluc_textu(m.captured(1));
                    k &&
                    (*k == QLatin1String("pocet") || *k == QLatin1String("hrubka") || *k == QLatin1String("poz"))) {
                    out.push_back({t, p.x, p.y, ly, *k, py::strip(m.captured(2), okraj)});
                    continue;
                }
            // A grade after its caption written without its colon ("Material
            // S355J2", "Werkstoff 1.0577").
            if (const std::optional<QString> a = drawing::slovnik::akost_za_popisom(t)) {
                out.push_back({t, p.x, p.y, ly, QStringLiteral("akost"), *a});
                continue;
            }
            // A plate's word before a thickness's caption or sign written
            // without its colon ("Plech hr. 10", "Blech Dicke 10").
            if (const QRegularExpressionMatch w = drawing::slovnik::PLECH_SLOVO_RE().match(t); w.hasMatch())
                if (const QRegularExpressionMatch m = _KLUC_MEDZERA_HODNOTA().match(t.mid(w.capturedEnd(0)));
                    m.hasMatch() && _kluc_textu(m.captured(1)) == QLatin1String("hrubka")) {
                    out.push_back({t, p.x, p.y, ly, QStringLiteral("hrubka"), py::strip(m.captured(2), okraj)});
                    continue;
                }
            // A plate's word and its thickness with its "mm" after it, the line
            // nothing else ("Blech 12 mm", "Plech 10mm"): the thickness, read
            // whole where the part takes it.
            if (const QRegularExpressionMatch w = drawing::slovnik::PLECH_SLOVO_RE().match(t);
                w.hasMatch() && w.capturedStart(0) == 0) {
                static const py::Re MM(QStringLiteral(R"(\s*([-+]?\d\S*?)\s*mm\s*)"), py::RE_I);
                if (const QRegularExpressionMatch m = MM.fullmatch(t.mid(w.capturedEnd(0))); m.hasMatch()) {
                    out.push_back({t, p.x, p.y, ly, QStringLiteral("hrubka"), m.captured(1)});
                    continue;
                }
            }
            // A line of a count's shape is the count ("12x", "(12x)", "12 pcs"),
            // whether it can be read or not: never a mark.
            if (base::figury::tvar(t) == base::figury::Druh::pocet) {
                out.push_back({t, p.x, p.y, ly, QStringLiteral("pocet"), t});
                continue;
            }
            // A line of a thickness's shape the captions above do not key
            // ("10 THK", its word after the figure) is the thickness, read
            // whole where the part takes it.
            if (base::figury::tvar(t) == base::figury::Druh::hrubka) {
                out.push_back({t, p.x, p.y, ly, QStringLiteral("hrubka"), t});
                continue;
            }
            // A plate's designation alone on its line, its grade perhaps after
            // it, as the one reading of designations reads it ("PL12",
            // "P12mm", "Blech 10x200x300", "PL10_200 S235JR"). One that reading
            // refuses ("PL1/2", "BL200x200") is the part's plate too, named
            // in that reading's words where the part is read.
            {
                const QString bez = profiles::prierez::bez_akosti(t);
                const QString akost = py::split(t).mid(py::split(bez).size()).join(QLatin1Char(' '));
                const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(bez);
                // A figure after a dash ("PL10-12") is no thickness's: named
                // where the part is read; after a width it is the length
                // ("PL10x100-200").
                if (((o && (!o->za_pomlckou || (o->sirka && !o->dlzka))) ||
                     (!o && profiles::prierez::ako_plech(bez))) &&
                    (bez == t || (!akost.isEmpty() && drawing::slovnik::akost_s(akost) == akost))) {
                    out.push_back({t, p.x, p.y, ly, QStringLiteral("profil"), bez});
                    if (!akost.isEmpty()) out.push_back({t, p.x, p.y, ly, QStringLiteral("akost"), akost});
                    continue;
                }
            }
            // A hole mark ("2x Ø18", "2 holes Ø18") or a diameter beside its
            // hole ("Ø22", "%%c22") states the part's holes: held against
            // them where the part is read.
            if (!base::figury::znacky_dier(t).empty() || base::figury::tvar(t) == base::figury::Druh::priemer) {
                base::figury::precitany(t);
                out.push_back({t, p.x, p.y, ly, QStringLiteral("diery"), t});
                continue;
            }
            // A grade alone on its line ("S235JR") is the part's grade, held
            // against the grade caption's: never a mark.
            if (const QString a = drawing::slovnik::akost_z_textu(t); !a.isEmpty() && a == t) {
                out.push_back({t, p.x, p.y, ly, QStringLiteral("akost"), t});
                continue;
            }
            // A grade and its material number written as one ("S235JR /
            // 1.0038"): the grade, where both name the same steel.
            if (const QStringList casti = t.split(QLatin1Char('/')); casti.size() == 2) {
                const QString a = py::strip(casti[0]), b = py::strip(casti[1]);
                const auto cela = [](const QString& x) {
                    return !x.isEmpty() && drawing::slovnik::akost_z_textu(x) == x;
                };
                if (cela(a) && cela(b) && base::akost::rovnaka(a, b) == true) {
                    const QString meno = drawing::slovnik::akost_s(a).isEmpty() ? b : a;
                    out.push_back({t, p.x, p.y, ly, QStringLiteral("akost"), meno});
                    continue;
                }
            }
            // A diameter ("Ø20", "%%c20" as it is seen) is no mark.
            const bool priemer =
                t.startsWith(QChar(0x00D8)) || t.startsWith(QChar(0x00F8)) || t.startsWith(QChar(0x2300));
            if (!pole.isEmpty()) {
                // A count's, thickness's or position's caption before a value
                // of more than its figure ("Pos. 12 13", "Qty 2 3") states
                // the part's figure all the same: read whole, and named where
                // it is none.
                static const py::Re KLUC_A_VIAC(
                    QStringLiteral(R"(^\s*([^\W\d_](?:[\w.\-]|\s(?=[^\W\d_]))*?)(?:\.\s*|\s+)([-+−]?\d.*?)\s*$)"));
                if (const QRegularExpressionMatch m = KLUC_A_VIAC.match(t); m.hasMatch())
                    if (const std::optional<QString> k = _kluc_textu(m.captured(1));
                        k &&
                        (*k == QLatin1String("pocet") || *k == QLatin1String("hrubka") || *k == QLatin1String("poz"))) {
                        out.push_back(
                            {pole + QStringLiteral(": ") + t, p.x, p.y, ly, *k, py::strip(m.captured(2), okraj)});
                        continue;
                    }
                out.push_back({pole + QStringLiteral(": ") + t, p.x, p.y, ly, QStringLiteral("pole"), t});
                continue;
            }
            if (!priemer && _ZNACKA().cely(t) && pismeno_cislica.hladaj(t) &&
                (!_CISLO().cely(t) || _HLADINY_ZNACENIA().hladaj(ly))) {
                out.push_back({t, p.x, p.y, ly, QStringLiteral("znacka"), t});
                continue;
            }
            if (!nezname) return std::nullopt;
            nezname->append(t);
        }
    }
    if (nezname && !nezname->isEmpty()) return std::nullopt;
    // A count under a count's tag in an attribute the sheet does not show
    // (flagged invisible, or a constant one of a placed block) is a count
    // the file states: read as the count texts are, held against them. The
    // file's other hidden attributes (a title block's) state nothing read here.
    for (const drawing::diely::SkrytyAtribut& a : drawing::diely::skryte_pocty(doc))
        out.push_back(
            {drawing::diely::znenie_atributu(a), a.x, a.y, QString(), QStringLiteral("pocet"), py::strip(a.text)});
    return out;
}

// ---------------------------------------------------------------------------
// Analysis

namespace {

// A drawing of no dimension whose texts state no scale but 1:1: nothing of
// it says it is drawn to another scale.
bool bez_kot_a_mierky(const dxf::entities::Document& doc) {
    if (!doc.modelspace().query("DIMENSION").empty()) return false;
    for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT"))
        for (const QString& riadok : py::splitlines(dxf::entities::shown_text(*e))) {
            const auto m = base::figury::mierka_v_texte(riadok);
            if (m && !(m->figura.ok() && m->figura.cislo == 1.0)) return false;
            for (const QString& slovo : py::split(riadok))
                if (const base::figury::Figura f = base::figury::mierka(slovo); f.ok() && f.cislo != 1.0) return false;
        }
    return true;
}

}  // namespace

bool vypalok_kazdej_hrubky(const dxf::entities::Document& doc) {
    if (!bez_kot_a_mierky(doc)) return false;
    // Read with no regard to weights: every line closed into the plate's
    // loops, no line left open (a dimension or a break drawn as lines), its
    // texts a flame-cutting file's captions.
    const base::figury::BezZapisu skusa;  // a test: the reading proper notes what it takes
    const std::optional<RozborVypalku> r = rozbor(doc, true);
    return r && !r->slucky.empty() && r->otvorene.empty() && !r->texty.empty();
}

namespace {

struct HashKluca {
    size_t operator()(const std::tuple<double, double, double, double, double>& k) const noexcept {
        const std::hash<double> h;
        size_t s = h(std::get<0>(k));
        s = s * 1000003u ^ h(std::get<1>(k));
        s = s * 1000003u ^ h(std::get<2>(k));
        s = s * 1000003u ^ h(std::get<3>(k));
        s = s * 1000003u ^ h(std::get<4>(k));
        return s;
    }
};

}  // namespace

namespace {

// A block reference that shows nothing on the printed sheet: its own
// attributes all flagged invisible, its block holding nothing but
// attribute definitions, each flagged invisible or a constant one under a
// count's tag (read as a count the file states, `_texty`).
bool _len_skryte_atributy(const dxf::entities::Document& doc, const dxf::entities::Entity& e) {
    const auto* v = e.as<dxf::entities::Insert>();
    if (!v) return false;
    for (const dxf::entities::Entity* a : v->attribs())
        if (!(a->dxf().get_int("flags", 0) & 1)) return false;
    const dxf::entities::BlockLayout* b = doc.blocks().get(v->name());
    if (!b) return false;
    for (const dxf::entities::Entity* a : *b) {
        if (a->type() != dxf::entities::TypeId::AttDef) return false;
        const long long f = a->dxf().get_int("flags", 0);
        if (f & 1) continue;
        if (!(f & 2) || !drawing::diely::tag_poctu(a->dxf().get_str("tag"))) return false;
    }
    return true;
}

// The word for a body of ACIS data: a solid, a region, a surface of any
// kind; empty for any other type.
QString druh_telesa(std::string_view typ) {
    if (typ == "3DSOLID" || typ == "BODY") return QStringLiteral("teleso");
    if (typ == "REGION") return QStringLiteral("oblasť");
    if (typ == "SURFACE" || typ == "EXTRUDEDSURFACE" || typ == "LOFTEDSURFACE" || typ == "REVOLVEDSURFACE" ||
        typ == "SWEPTSURFACE" || typ == "PLANESURFACE" || typ == "NURBSURFACE")
        return QStringLiteral("plocha");
    return {};
}

}  // namespace

std::optional<RozborVypalku> rozbor(const dxf::entities::Document& doc, bool hrubky_ok, QStringList* nezname,
                                    QStringList* ine) {
    using namespace Qt::StringLiterals;
    // 1.–3. The entities, their types, the centre marks set apart.
    std::vector<const dxf::entities::Entity*> entity;
    int stredove = 0;
    const auto povoleny = [](const dxf::entities::Entity& e) {
        return _POVOLENE().contains(QLatin1String(e.dxftype().data(), qsizetype(e.dxftype().size())));
    };
    QStringList vynechane;
    // Centre lines and axes, and construction lines (XLINE, RAY): no cut
    // edge, set apart and named.
    QStringList osi;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (povoleny(*e)) continue;
        if (e->type() == dxf::entities::TypeId::XLine || e->type() == dxf::entities::TypeId::Ray) {
            osi << u"konštrukčná čiara ("_s + QString::fromLatin1(e->dxftype().data(), qsizetype(e->dxftype().size())) +
                       u") v hladine „"_s + e->dxf().get_str("layer") + u"“"_s;
            continue;
        }
        // A block reference that shows nothing holds only what the file
        // states out of sight: its counts are the texts' (`_texty`).
        if (_len_skryte_atributy(doc, *e)) continue;
        // A multileader's text is a text of the file (the reading puts it
        // beside it, drawing::diely::ako_vytlaceny), a leader's annotation
        // one of its own; the leader of either draws no edge.
        if (e->type() == dxf::entities::TypeId::MultiLeader || e->type() == dxf::entities::TypeId::Leader) continue;
        // A dimension is a drawing aid: it draws no edge, and what it states
        // (a hole count, a measure) the account holds against the plate.
        if (e->as<dxf::entities::Dimension>()) continue;
        if (!ine) return std::nullopt;
        // A reference to a block the file does not define draws nothing the
        // reading can see: left out, for the caller to name.
        if (const auto* v = e->as<dxf::entities::Insert>(); v && !doc.blocks().get(v->name())) {
            vynechane << u"vloženie nedefinovaného bloku „"_s + v->name() + u"“ v hladine „"_s +
                             e->dxf().get_str("layer") + u"“"_s;
            continue;
        }
        // A fill or an attribute's definition draws no edge and states no
        // caption the file reads: left out, for the caller to name; so is a
        // filled face, a mesh of faces or a multiline, which no edge of a
        // plate is.
        const std::string_view typ = e->dxftype();
        if (typ == "HATCH") vynechane << u"šrafa (HATCH) v hladine „"_s + e->dxf().get_str("layer") + u"“"_s;
        else if (typ == "MESH")
            vynechane << u"sieť plôch (MESH) v hladine „"_s + e->dxf().get_str("layer") + u"“"_s;
        else if (typ == "SOLID" || typ == "TRACE" || typ == "3DFACE" || typ == "MLINE")
            vynechane << (typ == "MLINE"
                              ? u"multičiara (MLINE)"_s
                              : u"výplň ("_s + QString::fromLatin1(typ.data(), qsizetype(typ.size())) + u")"_s) +
                             u" v hladine „"_s + e->dxf().get_str("layer") + u"“"_s;
        // A solid, a region or a surface (their shape held in ACIS data the
        // reading does not take) is no edge it could cut: left out and
        // named, never dropped, nor a reason to read the file otherwise.
        else if (const QString druh = druh_telesa(typ); !druh.isEmpty())
            vynechane << druh + u" ("_s + QString::fromLatin1(typ.data(), qsizetype(typ.size())) + u") v hladine „"_s +
                             e->dxf().get_str("layer") + u"“"_s;
        else if (e->dxftype() == "ATTDEF")
            vynechane << u"definícia atribútu (ATTDEF) „"_s + e->dxf().get_str("tag") + u"“"_s +
                             (e->dxf().get_str("prompt").isEmpty()
                                  ? QString()
                                  : u" s výzvou „"_s + e->dxf().get_str("prompt") + u"“"_s) +
                             u" s textom „"_s + e->dxf().get_str("text") + u"“"_s;
        else
            return std::nullopt;
    }
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!povoleny(*e)) continue;
        if (_stredova_znacka(*e)) {
            ++stredove;
            continue;
        }
        entity.push_back(e);
    }
    auto je_text = [](const dxf::entities::Entity* e) { return e->dxftype() == "TEXT" || e->dxftype() == "MTEXT"; };
    // The frame of a parts table drawn beside the plate (the grid its cells
    // stand in) is the table's, as its texts are: no edge of the plate. A
    // cell's border lies within one and a half of its texts' height of the
    // texts' box; a straight line wholly within that is the frame's.
    if (std::vector<flat::plochy::Rozsah> tabulky = order::tabulky_dxf::oblasti_mriezok(doc); !tabulky.empty()) {
        for (flat::plochy::Rozsah& b : tabulky) {
            double vyska = 0.0;
            for (const dxf::entities::Entity* e : entity) {
                if (!je_text(e)) continue;
                const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
                const double h = dxf::entities::shown_height(*e);
                if (std::isfinite(h) && b.x0 <= p.x && p.x <= b.x1 && b.y0 <= p.y && p.y <= b.y1)
                    vyska = std::max(vyska, h);
            }
            const double okraj = std::max(TOL, 1.5 * vyska);
            b = {b.x0 - okraj, b.y0 - okraj, b.x1 + okraj, b.y1 + okraj};
            // A grid's line runs across the box to the frame beyond the
            // texts (a column wider than its words): the frame reaches as
            // far as the level or upright lines that cross the box.
            const flat::plochy::Rozsah g = b;
            for (const dxf::entities::Entity* e : entity) {
                if (je_text(e)) continue;
                const UsekyEntity u = _useky_entity(*e);
                if (!u.useky) continue;
                for (const Usek& s : *u.useky) {
                    if (s.b != 0.0) continue;
                    const bool vodorovna = std::fabs(s.y1 - s.y0) < TOL, zvisla = std::fabs(s.x1 - s.x0) < TOL;
                    if (!vodorovna && !zvisla) continue;
                    const double x0 = std::min(s.x0, s.x1), x1 = std::max(s.x0, s.x1);
                    const double y0 = std::min(s.y0, s.y1), y1 = std::max(s.y0, s.y1);
                    if (x1 < g.x0 || x0 > g.x1 || y1 < g.y0 || y0 > g.y1) continue;
                    b = {std::min(b.x0, x0), std::min(b.y0, y0), std::max(b.x1, x1), std::max(b.y1, y1)};
                }
            }
            b = {b.x0 - TOL, b.y0 - TOL, b.x1 + TOL, b.y1 + TOL};
        }
        const auto v_tabulke = [&](double x, double y) {
            return std::any_of(tabulky.begin(), tabulky.end(), [&](const flat::plochy::Rozsah& b) {
                return b.x0 <= x && x <= b.x1 && b.y0 <= y && y <= b.y1;
            });
        };
        std::erase_if(entity, [&](const dxf::entities::Entity* e) {
            if (je_text(e) || e->dxftype() == "CIRCLE" || e->dxftype() == "POINT") return false;
            const UsekyEntity u = _useky_entity(*e);
            if (!u.useky || u.useky->empty()) return false;
            return std::all_of(u.useky->begin(), u.useky->end(), [&](const Usek& s) {
                return s.b == 0.0 && v_tabulke(s.x0, s.y0) && v_tabulke(s.x1, s.y1);
            });
        });
    }

    // 4. Geometry.
    if (std::all_of(entity.begin(), entity.end(), je_text)) return std::nullopt;
    // 5. Layers and line types. Centre lines and axes (a centre or axis
    // line type, a layer of them) are no cut edge: set apart and named; any
    // other drawing aid leaves the drawing no flame-cutting file.
    std::erase_if(entity, [&](const dxf::entities::Entity* e) {
        if (je_text(e)) return false;
        if (!flat::plochy::je_os(*e) && !_HLADINY_OSI().hladaj(e->dxf().get_str("layer"))) return false;
        osi << drawing::diely::opis_prvku(*e);
        return true;
    });
    for (const dxf::entities::Entity* e : entity)
        if (_HLADINY_VYKRESU().hladaj(e->dxf().get_str("layer")) || !_plna(*e)) return std::nullopt;
    // 6. Line weights: a sheet drawn to a scale tells its edges by them. A
    // drawing the reading takes whole at 1:1 whatever its weights is a
    // flame-cutting file all the same (vypalok_kazdej_hrubky).
    if (!hrubky_ok) {
        std::set<int> hrubky;
        for (const dxf::entities::Entity* e : entity)
            if (const int w = _hrubka_ciary(*e); w != 0) hrubky.insert(w);
        const bool vylucuju =
            hrubky.size() > 1 || (hrubky.size() == 1 && std::any_of(entity.begin(), entity.end(), je_text));
        if (vylucuju && !vypalok_kazdej_hrubky(doc)) return std::nullopt;
    }
    // 7. Texts.
    std::optional<std::vector<TextVypalku>> texty = _texty(doc, nezname);
    if (!texty) return std::nullopt;

    // 8. Sorting the geometry.
    RozborVypalku out;
    out.znacenie = stredove;
    out.osi = std::move(osi);
    std::vector<Slucka> slucky;
    std::vector<std::pair<Usek, QString>> volne;
    for (const dxf::entities::Entity* e : entity) {
        if (je_text(e)) continue;
        const QString ly = e->dxf().get_str("layer");
        const std::string_view typ = e->dxftype();
        if (typ == "POINT") {
            const dxf::tags::Vec3 p = e->dxf().get_vec3("location");
            out.body.push_back({p.x, p.y, ly});
            continue;
        }
        if (_HLADINY_ZNACENIA().hladaj(ly)) {
            ++out.znacenie;
            continue;
        }
        if (typ == "CIRCLE") {
            const dxf::entities::Circle* c = e->as<dxf::entities::Circle>();
            const double r = c->radius();
            if (r < 0.25) {
                // A radius below 0 is a damaged circle, not a centre mark: named.
                if (r < 0 && v_rovine_xy(c->extrusion())) {
                    const dxf::tags::Vec3 s = c->ocs().to_wcs(c->center());
                    if (std::isfinite(s.x) && std::isfinite(s.y)) out.zaporne_kruhy.push_back(Kruh{s.x, s.y, r});
                }
                continue;
            }
            if (!v_rovine_xy(c->extrusion())) return std::nullopt;
            const dxf::tags::Vec3 s = c->ocs().to_wcs(c->center());
            if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(r)) return std::nullopt;
            slucky.emplace_back(std::vector<Usek>{}, ly, Kruh{s.x, s.y, r}, QStringLiteral("CIRCLE"));
            continue;
        }
        // A polyline of one point is a dot, as a line of no length is.
        if (typ == "LWPOLYLINE" || typ == "POLYLINE")
            if (const std::optional<dxf::tags::Vec3> b = drawing::diely::bodka(*e)) {
                volne.emplace_back(Usek{b->x, b->y, b->x, b->y, 0.0}, ly);
                continue;
            }
        UsekyEntity u = _useky_entity(*e);
        if (!u.useky) return std::nullopt;
        if (u.useky->empty()) continue;
        if (u.uzavrete) {
            const std::optional<Kruh> k = _kruh_zo_slucky(*u.useky);
            slucky.emplace_back(std::move(*u.useky), ly, k, QString::fromLatin1(typ.data(), qsizetype(typ.size())));
            slucky.back().sirka = drawing::diely::sirka_ciary(*e);
        } else {
            for (const Usek& s : *u.useky) volne.emplace_back(s, ly);
        }
    }

    // 9. Degenerate free segments become points (one per place), found
    // through a grid of TOL cells instead of a scan of every point.
    {
        std::unordered_map<std::pair<long long, long long>, std::vector<size_t>, HashBunky> siet;
        auto vloz = [&](size_t i) {
            siet[{bunka_osi(out.body[i].x, TOL), bunka_osi(out.body[i].y, TOL)}].push_back(i);
        };
        for (size_t i = 0; i < out.body.size(); ++i) vloz(i);
        auto blizko = [&](double x, double y) {
            const long long kx = bunka_osi(x, TOL), ky = bunka_osi(y, TOL);
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy) {
                    auto it = siet.find({kx + dx, ky + dy});
                    if (it == siet.end()) continue;
                    for (size_t i : it->second)
                        if (std::fabs(out.body[i].x - x) < TOL && std::fabs(out.body[i].y - y) < TOL) return true;
                }
            return false;
        };
        std::vector<std::pair<Usek, QString>> zvysne;
        zvysne.reserve(volne.size());
        for (auto& [s, ly] : volne) {
            if (std::hypot(s.x1 - s.x0, s.y1 - s.y0) < 0.000001) {
                if (!blizko(s.x0, s.y0)) {
                    out.body.push_back({s.x0, s.y0, ly});
                    vloz(out.body.size() - 1);
                }
            } else {
                zvysne.emplace_back(s, ly);
            }
        }
        volne = std::move(zvysne);
    }

    // 10. A segment drawn twice (either way) is kept where it first occurs.
    std::vector<Usek> kept;
    std::vector<QString> vrstvy;
    {
        std::unordered_set<std::tuple<double, double, double, double, double>, HashKluca> videne;
        videne.reserve(volne.size());
        for (const auto& [s, ly] : volne) {
            const std::pair<double, double> p{py::round(s.x0, 2), py::round(s.y0, 2)};
            const std::pair<double, double> q{py::round(s.x1, 2), py::round(s.y1, 2)};
            const auto k = p <= q ? std::make_tuple(p.first, p.second, q.first, q.second, py::round(s.b, 4))
                                  : std::make_tuple(q.first, q.second, p.first, p.second, py::round(-s.b, 4));
            if (!videne.insert(k).second) continue;
            kept.push_back(s);
            vrstvy.push_back(ly);
        }
    }

    // 11.–12. Chains; the layer of a chain is that of its first segment.
    auto [uzavrete, otvorene] = _spoj_indexy(kept);
    auto useky_retaze = [&](const std::vector<ClenRetaze>& r) {
        std::vector<Usek> v;
        v.reserve(r.size());
        for (const ClenRetaze& c : r) v.push_back(c.obratene ? obrat(kept[size_t(c.index)]) : kept[size_t(c.index)]);
        return v;
    };
    for (const auto& r : uzavrete) {
        std::vector<Usek> v = useky_retaze(r);
        const std::optional<Kruh> k = _kruh_zo_slucky(v);
        slucky.emplace_back(std::move(v), vrstvy[size_t(r.front().index)], k);
    }
    for (const auto& r : otvorene) out.otvorene.emplace_back(useky_retaze(r), vrstvy[size_t(r.front().index)]);

    // 13. Loop count.
    if (slucky.empty() || slucky.size() > size_t(MAX_SLUCIEK)) return std::nullopt;

    // 14. Repeated loops.
    for (Slucka& s : slucky) {
        bool opakuje = false;
        for (const Slucka& k : out.slucky) {
            if (s.kruh.has_value() != k.kruh.has_value()) continue;
            if (s.kruh) {
                opakuje = std::fabs(s.kruh->cx - k.kruh->cx) < TOL && std::fabs(s.kruh->cy - k.kruh->cy) < TOL &&
                          std::fabs(s.kruh->r - k.kruh->r) < TOL;
            } else {
                opakuje = s.useky.size() == k.useky.size() && std::fabs(std::fabs(s.plocha) - std::fabs(k.plocha)) < 0.01;
                for (size_t i = 0; opakuje && i < 4; ++i) opakuje = std::fabs(s.bbox[i] - k.bbox[i]) < TOL;
            }
            if (opakuje) break;
        }
        if (!opakuje) out.slucky.push_back(std::move(s));
    }

    // 14a. An open chain of straight pieces each lying on a straight edge
    // of an outline (an edge drawn again in overlapping pieces) is that
    // edge: no chain of its own, described. The pieces are held against
    // the edges while their pairs stay few; beyond, the chains stay open.
    {
        std::vector<const Usek*> hrany;
        for (const Slucka& s : out.slucky)
            for (const Usek& u : s.useky)
                if (std::fabs(u.b) <= 1e-9) hrany.push_back(&u);
        std::size_t kusov = 0;
        for (const Retaz& r : out.otvorene) kusov += r.first.size();
        constexpr std::size_t NAJVIAC_DVOJIC = 1'000'000;
        const auto na_hrane = [&](double x, double y, const Usek& h) {
            const double dx = h.x1 - h.x0, dy = h.y1 - h.y0, d = std::hypot(dx, dy);
            if (!(d > TOL)) return false;
            const double t = ((x - h.x0) * dx + (y - h.y0) * dy) / d;
            return std::fabs((x - h.x0) * dy - (y - h.y0) * dx) / d <= TOL && t >= -TOL && t <= d + TOL;
        };
        if (!hrany.empty() && kusov * hrany.size() <= NAJVIAC_DVOJIC) {
            std::vector<Retaz> zvysne;
            for (Retaz& r : out.otvorene) {
                const bool na_obryse = std::all_of(r.first.begin(), r.first.end(), [&](const Usek& u) {
                    return std::fabs(u.b) <= 1e-9 && std::any_of(hrany.begin(), hrany.end(), [&](const Usek* h) {
                               return na_hrane(u.x0, u.y0, *h) && na_hrane(u.x1, u.y1, *h);
                           });
                });
                if (!na_obryse) {
                    zvysne.push_back(std::move(r));
                    continue;
                }
                for (const Usek& u : r.first)
                    out.dvakrat << u"čiara x "_s + py::qfmt_g(py::round(u.x0, 1)) + u", y "_s +
                                       py::qfmt_g(py::round(u.y0, 1)) + u" – x "_s + py::qfmt_g(py::round(u.x1, 1)) +
                                       u", y "_s + py::qfmt_g(py::round(u.y1, 1));
            }
            out.otvorene = std::move(zvysne);
        }
    }

    // 15.–16. Empty hole layers and layer diameters.
    std::unordered_set<QString> pouzite;
    for (const dxf::entities::Entity* e : entity) pouzite.insert(py::upper(e->dxf().get_str("layer")));
    std::set<double> priemery;
    for (const dxf::entities::Entity* l : doc.layers()) {
        const QString meno = l->dxf().get_str("name");
        if (_HLADINY_DIER().cely(meno) && !pouzite.count(py::upper(meno))) out.prazdne << meno;
        if (const std::optional<double> d = _priemer_vrstvy(meno); d && *d != 0) priemery.insert(*d);
    }
    std::sort(out.prazdne.begin(), out.prazdne.end(), py::cp_less);
    out.priemery.assign(priemery.begin(), priemery.end());

    // 17. Text height.
    for (const dxf::entities::Entity* e : entity) {
        if (!je_text(e)) continue;
        const double h = dxf::entities::shown_height(*e);
        if (std::isfinite(h)) out.pismo = std::max(out.pismo, h);
    }
    out.texty = std::move(*texty);
    if (ine) *ine = std::move(vynechane);
    return out;
}

}  // namespace order::vypalky_dxf
