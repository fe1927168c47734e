// The sheet reader: recognition, the unrolled sheet, parts lists, the scale,
// labels and the main-part views.

#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "bocad/detail.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/textlayout.hpp"

namespace bocad {

using detail::g;

namespace detail {

QString g(double v) { return base::py::qfmt_g(v); }

const base::py::Re& re_vrstva() {
    static const base::py::Re r(QStringLiteral("(\\d+)_"));
    return r;
}
const base::py::Re& re_cele() {
    static const base::py::Re r(QStringLiteral("\\d+"));
    return r;
}

std::vector<std::size_t> v_pasme(const std::vector<double>& hodnoty, const std::vector<std::size_t>& poradie, double lo,
                                 double hi) {
    // `poradie` holds the indices sorted by value; a little slack takes in
    // what the caller's exact test decides.
    const double e = 1e-9 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
    auto od = std::lower_bound(poradie.begin(), poradie.end(), lo - e,
                               [&](std::size_t i, double v) { return hodnoty[i] < v; });
    std::vector<std::size_t> out;
    for (auto it = od; it != poradie.end() && hodnoty[*it] <= hi + e; ++it) out.push_back(*it);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::size_t> zoradene(const std::vector<double>& hodnoty) {
    std::vector<std::size_t> p(hodnoty.size());
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = i;
    std::stable_sort(p.begin(), p.end(), [&](std::size_t a, std::size_t b) { return hodnoty[a] < hodnoty[b]; });
    return p;
}

}  // namespace detail

namespace {

bool konecne(double v) { return std::isfinite(v); }

// Python's \s takes the information separators U+001C..U+001F as well.
const QString BIELE = QStringLiteral("[\\s\\x{1c}-\\x{1f}]");

const base::py::Re& re_pocet() {
    static const base::py::Re r(QStringLiteral("(\\d+)") + BIELE + QStringLiteral("*x"));
    return r;
}
const base::py::Re& re_cislo() {
    static const base::py::Re r(QStringLiteral("\\d+(?:\\.\\d+)?"));
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Recognition and the unrolled sheet

QString _vrstva(const QString& nazov) {
    const auto m = detail::re_vrstva().match(nazov);
    if (m.hasMatch()) return m.captured(1);
    return nazov;
}

const QString& APPID = drawing::diely::BOCAD_APPID;

bool je_bocad(const dxf::entities::Document& doc) {
    if (!drawing::diely::ma_appid_bocad(doc)) return false;
    bool diely = false, kusovnik = false;
    for (const dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const QString v = e->dxf().get_str("layer");
        diely = diely || drawing::diely::vrstva_dielov_bocad(v);
        kusovnik = kusovnik || v.startsWith(QLatin1String("97_"));
        if (diely && kusovnik) return true;
    }
    return false;
}

Prvky::Prvky(const dxf::entities::Document& doc) : doc_(&doc) {
    std::unordered_map<const dxf::entities::BlockLayout*, std::shared_ptr<const Entity>> zdielane;
    for (const dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const auto* ins = e->as<dxf::entities::Insert>();
        const QString meno = ins->name();
        const dxf::entities::BlockLayout* blok = doc.blocks().get(meno);
        if (!blok)
            throw base::KeyError(QStringLiteral("blok '") + meno + QStringLiteral("' odkazu vo vrstve ") +
                                 e->dxf().get_str("layer") + QStringLiteral(" nie je vo výkrese"));
        auto& ents = zdielane[blok];
        if (!ents) {
            // A block nested in the view's block (a bolt set of one bolt
            // block placed four times) draws where it stands: its entities
            // come in its place, the transformed ones as copies kept with
            // the list.
            auto v = std::make_shared<dxf::tools::KeptLeaves>();
            drawing::poistka::prejdi_blok_so_zdrojom(
                doc, blok->name(), [&](const dxf::entities::Entity& x, const dxf::entities::Entity& z) {
                    v->add(x, z);
                    return true;
                });
            ents = std::shared_ptr<const Entity>(v, &v->entities);
        }
        bloky.push_back(BlokListu{_vrstva(e->dxf().get_str("layer")), meno, ents});
    }
}

std::vector<const BlokListu*> Prvky::vrstva(const QString& cislo) const {
    std::vector<const BlokListu*> out;
    for (const BlokListu& b : bloky)
        if (b.vrstva == cislo) out.push_back(&b);
    return out;
}

namespace {

// The bulges of a polyline's segments, one per vertex (the last one's
// closing a closed polyline); none when the entity is no polyline.
std::optional<std::vector<double>> bulges(const dxf::entities::Entity& e) {
    std::vector<double> out;
    if (const auto* lw = e.dxftype() == "LWPOLYLINE" ? e.as<dxf::entities::LWPolyline>() : nullptr) {
        for (const dxf::entities::LwVertex& v : lw->vertices()) out.push_back(v.bulge);
        return out;
    }
    if (const auto* p = e.dxftype() == "POLYLINE" ? e.as<dxf::entities::Polyline>() : nullptr) {
        for (const dxf::entities::Entity* v : p->vertices())
            if (const auto* vx = v->as<dxf::entities::Vertex>()) out.push_back(vx->bulge());
        return out;
    }
    return std::nullopt;
}

}  // namespace

bool _hrana(const dxf::entities::Entity& e) {
    const auto b = bulges(e);
    if (!b) return false;
    if (std::any_of(b->begin(), b->end(), [](double v) { return !konecne(v); })) return false;
    // A POLYLINE of the export repeats its first vertex: its last bulge
    // starts no segment. A light-weight one closed by its flag closes with
    // its last vertex's.
    const bool zavrety = e.dxftype() == "LWPOLYLINE" && e.as<dxf::entities::LWPolyline>()->closed();
    const std::size_t n = zavrety ? b->size() : (b->empty() ? 0 : b->size() - 1);
    if (n == 0) return std::all_of(b->begin(), b->end(), [](double v) { return v == 0.0; });
    for (std::size_t i = 0; i < n; ++i)
        if ((*b)[i] == 0.0) return true;
    return false;
}

bool _rovna_hrana(const dxf::entities::Entity& e) {
    const auto b = bulges(e);
    return b && std::all_of(b->begin(), b->end(), [](double v) { return v == 0.0; });
}

std::vector<Vrchol> _vrcholy(const dxf::entities::Entity& e) {
    if (!bulges(e))
        throw base::ValueError(QStringLiteral("entita ") + QString::fromUtf8(e.dxftype()) +
                               QStringLiteral(" nemá vrcholy"));
    std::vector<Vrchol> out;
    bool zavrety = false;
    if (const auto* lw = e.as<dxf::entities::LWPolyline>()) {
        for (const dxf::entities::LwVertex& v : lw->vertices())
            if (konecne(v.x) && konecne(v.y)) out.push_back(Vrchol{v.x, v.y, v.bulge});
            else if (!out.empty())
                out.back().bulge = 0.0;  // its arc ended at the vertex left out
        zavrety = lw->closed();
    } else if (const auto* p = e.as<dxf::entities::Polyline>()) {
        for (const dxf::entities::Entity* v : p->vertices()) {
            const auto* vx = v->as<dxf::entities::Vertex>();
            if (!vx) continue;
            const dxf::tags::Vec3 l = vx->location();
            if (konecne(l.x) && konecne(l.y)) out.push_back(Vrchol{l.x, l.y, vx->bulge()});
            else if (!out.empty())
                out.back().bulge = 0.0;
        }
    }
    // A light-weight outline closed by its flag ends where it began (the
    // export's own polylines repeat their first vertex).
    if (zavrety && out.size() > 2 && (out.front().x != out.back().x || out.front().y != out.back().y))
        out.push_back(Vrchol{out.front().x, out.front().y, 0.0});
    if (!out.empty()) out.back().bulge = 0.0;  // no segment starts at the last
    return out;
}

std::vector<Bod2> _body(const dxf::entities::Entity& e) {
    std::vector<Bod2> out;
    for (const Vrchol& v : _vrcholy(e)) out.emplace_back(v.x, v.y);
    return out;
}

std::vector<TextBloku> _texty_bloku(const Entity& ents) {
    std::vector<TextBloku> out;
    for (const dxf::entities::Entity* e : ents) {
        if (e->dxftype() == "MTEXT") {
            // Each line of an MTEXT stands where the sheet shows it, as a
            // TEXT of its own would: a cell or a count written so is read
            // as one written as TEXT.
            for (const dxf::tools::TextLine& l : dxf::tools::layout_mtext(*e)) {
                const QString s = base::py::split(l.text).join(QLatin1Char(' '));
                if (s.isEmpty()) continue;
                if (!konecne(l.origin.x) || !konecne(l.origin.y) || !konecne(l.cap_height)) continue;
                double uhol = std::atan2(l.dir.y, l.dir.x) * 180.0 / std::numbers::pi;
                if (!konecne(uhol) || std::fabs(uhol) < 1e-9) uhol = 0.0;
                if (uhol < 0) uhol += 360.0;
                out.push_back(TextBloku{s, l.origin.x, l.origin.y, uhol, l.cap_height});
            }
            continue;
        }
        auto text = [&](const dxf::entities::Entity& a) {
            const auto* t = a.as<dxf::entities::Text>();
            if (!t) return;
            const QString s = t->plain_text();
            if (base::py::strip(s).isEmpty()) return;
            const dxf::tags::Vec3 p = dxf::tools::text_point(a);
            const double vyska = t->height();
            double uhol = t->rotation();
            if (!konecne(p.x) || !konecne(p.y) || !konecne(vyska)) return;
            if (!konecne(uhol) || uhol == 0.0) uhol = 0.0;
            out.push_back(TextBloku{base::py::split(s).join(QLatin1Char(' ')), p.x, p.y, uhol, vyska});
        };
        // A nested reference's visible attribute is a text where it stands.
        if (e->type() == dxf::entities::TypeId::Attrib) {
            if (e->is_alive() && !(e->dxf().get_int("flags", 0) & 1)) text(*e);
            continue;
        }
        if (e->dxftype() == "TEXT") text(*e);
    }
    return out;
}

std::optional<Box> _bbox(const Entity& ents) {
    std::optional<Box> b;
    auto pridaj = [&](const Box& k) {
        if (!b) b = k;
        b->x0 = std::min(b->x0, k.x0);
        b->y0 = std::min(b->y0, k.y0);
        b->x1 = std::max(b->x1, k.x1);
        b->y1 = std::max(b->y1, k.y1);
    };
    for (const dxf::entities::Entity* e : ents) {
        if (!_hrana(*e)) continue;
        const std::vector<Vrchol> v = _vrcholy(*e);
        for (std::size_t k = 0; k < v.size(); ++k) {
            pridaj(Box{v[k].x, v[k].y, v[k].x, v[k].y});
            if (k + 1 < v.size() && v[k].bulge != 0.0)
                pridaj(_rozsah_hrany(Usecka{v[k].x, v[k].y, v[k + 1].x, v[k + 1].y, false, v[k].bulge}));
        }
    }
    return b;
}

// ---------------------------------------------------------------------------
// Parts lists

const std::array<QString, 10>& _STLPCE() {
    static const std::array<QString, 10> s{
        QStringLiteral("Nr."),     QStringLiteral("Tnr"),    QStringLiteral("Pos."),     QStringLiteral("Benennung"),
        QStringLiteral("Stk."),    QStringLiteral("Profil"), QStringLiteral("Material"), QString::fromUtf8("Länge"),
        QStringLiteral("Gewicht"), QStringLiteral("Bem.")};
    return s;
}

QString text(const RiadokKusovnika& r) {
    return r.poz + QLatin1Char(' ') + r.nazov + QLatin1Char(' ') + QString::number(r.ks) + QStringLiteral("x ") +
           r.profil + QLatin1Char(' ') + r.material + QStringLiteral(" L=") + base::py::qfmt_g(r.dlzka);
}

std::optional<double> _cislo(const QString& t) {
    QString s = base::py::strip(t);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!re_cislo().cely(s)) return std::nullopt;
    return base::py::parse_finite(s);
}

namespace {

// Whether a column of the parts list states a figure of its row's part
// (its number, position, count, section, grade or length), not a word.
bool figura_bunky(const QString& stlpec) {
    const auto& S = _STLPCE();
    return stlpec == S[0] || stlpec == S[2] || stlpec == S[4] || stlpec == S[5] || stlpec == S[6] || stlpec == S[7];
}

}  // namespace

std::vector<Zvarenec> kusovniky(const Prvky& pr) {
    std::vector<TextBloku> texty;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("97"))) {
        auto t = _texty_bloku(b->ents());
        texty.insert(texty.end(), t.begin(), t.end());
    }
    std::vector<double> ys(texty.size());
    for (std::size_t i = 0; i < texty.size(); ++i) ys[i] = texty[i].y;
    const std::vector<std::size_t> po_y = detail::zoradene(ys);
    // The texts at the height y (|y' − y| < 0.3), in pool order.
    auto riadok_na = [&](double y) {
        std::vector<std::size_t> out;
        for (std::size_t i : detail::v_pasme(ys, po_y, y - 0.3, y + 0.3))
            if (std::fabs(texty[i].y - y) < 0.3) out.push_back(i);
        return out;
    };
    auto podla_x = [&](std::vector<std::size_t>& idx) {
        std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return texty[a].x < texty[b].x; });
    };
    std::vector<std::size_t> nr_texty;
    for (std::size_t i = 0; i < texty.size(); ++i)
        if (texty[i].text == QLatin1String("Nr.")) nr_texty.push_back(i);
    const QString NR = QStringLiteral("Nr."), BEM = QStringLiteral("Bem."), TOTAL = QStringLiteral("TOTAL");

    std::vector<Zvarenec> out;
    for (std::size_t c = 0; c < texty.size(); ++c) {
        if (texty[c].text != QLatin1String("Pos.")) continue;
        const double x = texty[c].x, y = texty[c].y;
        std::vector<std::size_t> riadok;
        for (std::size_t i : riadok_na(y))
            if (texty[i].x > x - 0.1) riadok.push_back(i);
        podla_x(riadok);
        QStringList vals;
        for (std::size_t i : riadok) vals << texty[i].text;
        if (vals.size() < 4 || vals[0] != QLatin1String("Pos.") || !vals.contains(TOTAL)) continue;
        Zvarenec z;
        z.poz = vals[1];
        z.x = x;
        z.y = y;
        // The count after "TOTAL", its "x" in the same text or the next
        // one: the whole of it is the count, or the assembly names it (a
        // count written as a word, "drei Stk.", "zwei", too). The header's
        // own word after it ("Ausführen **") leaves the count unwritten. A
        // header stating "TOTAL" twice with other counts names both.
        struct Total {
            std::optional<long long> pocet;
            QString text;  // the count's text, or why it is none
            bool chyba = false;
        };
        auto citaj_total = [&](qsizetype t) -> Total {
            if (t + 1 >= vals.size()) return {};
            QString c = vals[t + 1];
            if (c == TOTAL || c.startsWith(QString::fromUtf8("Ausführen"))) return {};
            static const base::py::Re ZNAK_X(QStringLiteral("[xX×]"));
            if (t + 2 < vals.size() && ZNAK_X.cely(base::py::strip(vals[t + 2])) && !re_pocet().hladaj(c))
                c += QLatin1Char(' ') + base::py::strip(vals[t + 2]);
            const base::figury::Figura f = base::figury::pocet(c);
            if (f.ok()) return {f.pocet, f.text, false};
            return {std::nullopt, f.text, true};
        };
        // The header ends where the next one begins on its line.
        const qsizetype koniec_hlavicky = [&] {
            const qsizetype d = vals.indexOf(QStringLiteral("Pos."), 1);
            return d < 0 ? vals.size() : d;
        }();
        std::vector<Total> totaly;
        for (qsizetype t = vals.indexOf(TOTAL); t >= 0 && t < koniec_hlavicky; t = vals.indexOf(TOTAL, t + 1)) {
            totaly.push_back(citaj_total(t));
            // A second count written over the first (an MTEXT on a TEXT)
            // before the header's next word is a second statement of it: a
            // text of a count's shape, its figure perhaps none ("1Ox", "½x",
            // "zweix"), not only one whose digits stand before an "x".
            const Total& prvy_t = totaly.back();
            if (!prvy_t.pocet) continue;
            for (qsizetype k = t + 2; k < koniec_hlavicky; ++k) {
                const QString& c = vals[k];
                if (c == TOTAL || c.startsWith(QString::fromUtf8("Ausführen"))) break;
                if (!re_pocet().hladaj(c) && base::figury::tvar(c) != base::figury::Druh::pocet) continue;
                totaly.push_back(citaj_total(k - 1));
                break;
            }
        }
        const Total& prvy = totaly.front();
        if (prvy.pocet) z.pocet = *prvy.pocet;
        else if (prvy.chyba)
            z.pocet_text = QStringLiteral("TOTAL ") + prvy.text;
        else
            z.pocet_neprecitany = true;
        for (std::size_t i = 1; i < totaly.size() && z.pocet_text.isEmpty(); ++i) {
            const Total& d = totaly[i];
            if (!d.pocet && !d.chyba) continue;  // no count after it
            if (d.pocet && prvy.pocet && *d.pocet == *prvy.pocet) continue;
            z.pocty_rozne = QString::fromUtf8("„TOTAL ") + prvy.text + QString::fromUtf8("“, „TOTAL ") + d.text +
                            QString::fromUtf8("“");
            z.pocet_neprecitany = false;
            break;
        }
        if (z.pocet_neprecitany || !z.pocet_text.isEmpty() || !z.pocty_rozne.isEmpty()) z.pocet = 1;

        // The heading row of the table: the nearest "Nr." below the header.
        std::optional<double> hl_y;
        for (std::size_t i : nr_texty)
            if (texty[i].y < y && std::fabs(texty[i].x - (x - 38)) < 80)
                hl_y = hl_y ? std::max(*hl_y, texty[i].y) : texty[i].y;
        if (!hl_y) {
            out.push_back(std::move(z));
            continue;
        }
        std::vector<std::size_t> hl_stl = riadok_na(*hl_y);
        podla_x(hl_stl);
        std::optional<std::size_t> nr;
        double najblizsie = 0.0;
        for (std::size_t i : hl_stl) {
            if (texty[i].text != NR) continue;
            const double d = std::fabs(texty[i].x - (x - 38));
            if (d < 80 && (!nr || d < najblizsie)) {
                nr = i;
                najblizsie = d;
            }
        }
        const double x0 = texty[*nr].x;
        std::vector<std::size_t> zoz;
        for (std::size_t i : hl_stl) {
            if (texty[i].x < x0 - 0.1) continue;
            zoz.push_back(i);
            if (texty[i].text == BEM) break;
        }
        const double x1 = texty[zoz.back()].x + 12;

        // The body: lines of texts below the headings.
        std::map<double, std::vector<std::size_t>> skupiny;
        for (std::size_t i : detail::v_pasme(ys, po_y, *hl_y - 120, *hl_y - 0.3)) {
            const TextBloku& tb = texty[i];
            if (tb.x >= x0 - 12 && tb.x <= x1 && tb.y > *hl_y - 120 && tb.y < *hl_y - 0.3)
                skupiny[base::py::round_half_even(tb.y)].push_back(i);
        }
        struct Riadok {
            double y;
            std::vector<std::size_t> texty;
        };
        std::vector<Riadok> riadky;
        for (auto it = skupiny.rbegin(); it != skupiny.rend(); ++it) {
            const double gy = texty[it->second.front()].y;
            if (!riadky.empty() && std::fabs(gy - riadky.back().y) < 1.0)
                riadky.back().texty.insert(riadky.back().texty.end(), it->second.begin(), it->second.end());
            else
                riadky.push_back({gy, it->second});
        }
        for (Riadok& l : riadky) {
            podla_x(l.texty);
            const QString& prvy = texty[l.texty.front()].text;
            // The heading row of a table below ends this one's body too.
            if (prvy == NR) break;
            if (prvy.startsWith(QLatin1String("Gesamtgewicht"))) {
                z.vahy = l.texty.size() > 1 ? _cislo(texty[l.texty[1]].text) : std::nullopt;
                break;
            }
            // A row begins with its number; one whose number is no whole
            // number ("1O", "2,5") but that holds a row's cells is kept, its
            // number named, rather than passed over.
            static const base::py::Re AKO_CISLO(QStringLiteral("[-+]?[0-9½][0-9.,/eE½+Oo-]*"));
            const bool cele = detail::re_cele().cely(prvy);
            if (!cele && !(AKO_CISLO.cely(prvy) && l.texty.size() >= 3)) continue;
            std::map<QString, QString> bunky;
            QString dva;  // a figure's cell stated twice
            for (std::size_t i : l.texty) {
                std::size_t naj = zoz.front();
                double dn = std::fabs(texty[naj].x - texty[i].x);
                for (std::size_t h : zoz) {
                    const double d = std::fabs(texty[h].x - texty[i].x);
                    if (d < dn) {
                        dn = d;
                        naj = h;
                    }
                }
                // Two texts in a figure's cell (a count written as TEXT and
                // again as MTEXT) are two statements of it.
                const auto [it, novy] = bunky.try_emplace(texty[naj].text, texty[i].text);
                if (!novy && it->second != texty[i].text && figura_bunky(texty[naj].text) && dva.isEmpty())
                    dva = QString::fromUtf8("stĺpec ") + texty[naj].text + QString::fromUtf8(" uvádza dva údaje („") +
                          it->second + QString::fromUtf8("“, „") + texty[i].text + QString::fromUtf8("“)");
            }
            auto bunka = [&](const QString& k) -> std::optional<QString> {
                const auto it = bunky.find(k);
                if (it == bunky.end()) return std::nullopt;
                return it->second;
            };
            RiadokKusovnika r;
            const auto& S = _STLPCE();
            if (const auto v = bunka(S[0])) {
                if (const auto n = cele ? base::py::parse_int(*v) : std::nullopt) r.nr = *n;
                else
                    r.chyba = QString::fromUtf8("„") + *v +
                              QString::fromUtf8("“ nie je číslo riadku kusovníka (stĺpec ") + S[0] +
                              QStringLiteral(")");
            }
            // The row's count and length read whole; one that is no figure
            // keeps the row, which names it.
            auto chyba = [&](const base::figury::Figura& f, const QString& stlpec) {
                if (r.chyba.isEmpty())
                    r.chyba = f.vyhrada() + QString::fromUtf8(" (stĺpec ") + stlpec + QStringLiteral(")");
            };
            if (const auto v = bunka(S[4])) {
                const base::figury::Figura f = base::figury::pocet(*v);
                r.ks = f.ok() ? f.pocet : 0;
                if (!f.ok()) chyba(f, S[4]);
            } else {
                r.bez_ks = true;
            }
            r.tnr = bunka(S[1]).value_or(QString());
            r.poz = bunka(S[2]).value_or(QString());
            r.nazov = bunka(S[3]).value_or(QString());
            r.profil = bunka(S[5]).value_or(QString());
            r.material = bunka(S[6]).value_or(QString());
            if (const auto v = bunka(S[7])) {
                const base::figury::Figura f = base::figury::rozmer(*v);
                r.dlzka = f.ok() ? f.cislo : 0.0;
                if (!f.ok()) chyba(f, S[7]);
            }
            if (const auto v = bunka(S[8])) r.hmotnost = _cislo(*v).value_or(0.0);
            if (!dva.isEmpty() && r.chyba.isEmpty()) r.chyba = dva;
            z.riadky.push_back(std::move(r));
        }
        // One position on two rows of one list is two statements of its
        // figures: rows that differ name both.
        {
            std::unordered_map<QString, std::size_t> prvy_riadok;
            for (std::size_t i = 0; i < z.riadky.size(); ++i) {
                RiadokKusovnika& r = z.riadky[i];
                if (r.poz.isEmpty()) continue;
                const auto [it, novy] = prvy_riadok.try_emplace(r.poz, i);
                if (novy) continue;
                RiadokKusovnika& p = z.riadky[it->second];
                if (p.profil == r.profil && p.dlzka == r.dlzka && p.ks == r.ks && p.material == r.material) continue;
                const QString chyba = QString::fromUtf8("stojí v dvoch riadkoch s inými údajmi („") + text(p) +
                                      QString::fromUtf8("“, „") + text(r) + QString::fromUtf8("“)");
                for (RiadokKusovnika* x : {&p, &r})
                    if (x->chyba.isEmpty()) x->chyba = chyba;
            }
        }
        for (std::size_t i = 0; i < z.riadky.size(); ++i)
            if (z.riadky[i].poz == z.poz) {
                z.hlavny = i;
                break;
            }
        // The assembly's own row that names no grade is its summary row, of
        // the main profile's section and length. One row of that section
        // under another position and of another length is the main part
        // whose length disagrees with the summary: it is named with both
        // figures, never passed over for the summary row taken as a part.
        // Several such rows leave the main part unknown: the summary row
        // names them all.
        if (z.hlavny && base::py::strip(z.riadky[*z.hlavny].material).isEmpty()) {
            const RiadokKusovnika& h = z.riadky[*z.hlavny];
            RiadokKusovnika* iny = nullptr;
            QStringList ine_texty;
            int rovnake = 0, ine = 0;
            for (std::size_t i = 0; i < z.riadky.size(); ++i) {
                RiadokKusovnika& r = z.riadky[i];
                if (i == *z.hlavny || r.poz == h.poz || r.profil != h.profil) continue;
                if (std::fabs(r.dlzka - h.dlzka) < 0.5) {
                    ++rovnake;
                } else {
                    if (!iny || iny->poz != r.poz) ++ine;
                    iny = &r;
                    ine_texty << QString::fromUtf8("„") + text(r) + QString::fromUtf8("“");
                }
            }
            if (rovnake == 0 && ine == 1 && iny->chyba.isEmpty()) {
                iny->chyba = QString::fromUtf8("uvádza dĺžku ") + base::py::qfmt_g(iny->dlzka) +
                             QString::fromUtf8(", riadok zvarenca ") + h.poz + QString::fromUtf8(" dĺžku ") +
                             base::py::qfmt_g(h.dlzka) + QString::fromUtf8(" („") + text(*iny) +
                             QString::fromUtf8("“, „") + text(h) + QString::fromUtf8("“)");
            } else if (rovnake == 0 && ine > 1 && h.chyba.isEmpty()) {
                const QString chyba =
                    QString::fromUtf8("nemá hlavný diel svojej dĺžky („") + text(h) + QString::fromUtf8("“), profil ") +
                    h.profil + QString::fromUtf8(" inej dĺžky majú riadky ") + ine_texty.join(QStringLiteral(", "));
                z.riadky[*z.hlavny].chyba = chyba;
            }
        }
        out.push_back(std::move(z));
    }
    return out;
}

const RiadokKusovnika* hlavny_riadok(const Zvarenec& z) {
    if (!z.hlavny || *z.hlavny >= z.riadky.size()) return nullptr;
    const RiadokKusovnika& h = z.riadky[*z.hlavny];
    const RiadokKusovnika* jeden = nullptr;
    int n = 0;
    for (std::size_t i = 0; i < z.riadky.size(); ++i) {
        if (i == *z.hlavny) continue;
        const RiadokKusovnika& r = z.riadky[i];
        if (r.profil == h.profil && (std::fabs(r.dlzka - h.dlzka) < 0.5 || !r.chyba.isEmpty())) {
            // One position on two rows is one part, its first row.
            if (r.poz == h.poz || (jeden && jeden->poz == r.poz)) continue;
            ++n;
            jeden = &r;
        }
    }
    return n == 1 ? jeden : &h;
}

// ---------------------------------------------------------------------------
// Scale and labels

double _mierka_listu(const Prvky& pr, QString* chybna, QStringList* ine) {
    std::optional<double> S;
    for (const BlokListu& b : pr.bloky) {
        if (b.vrstva != QLatin1String("99")) continue;
        for (const TextBloku& t : _texty_bloku(b.ents())) {
            // The first text wholly a scale ("1:10", "M 1:10", "1:10 (A3)",
            // "Maßstab: 1:10") is the scale, read whole by the one reader of
            // scales ("1:0" is none, and the sheet has none); a text that
            // only begins as one ("1:1O", "1:10 Blatt 2") is named when no
            // scale follows.
            const std::optional<base::figury::MierkaVTexte> m = base::figury::mierka_v_texte(t.text);
            const bool cela = m && m->cely;
            if (S) {
                // Another scale of the frame (a detail's?) is named.
                if (!cela || !ine) continue;
                if ((!m->figura.ok() || m->figura.cislo != *S) && !ine->contains(t.text)) *ine << t.text;
                continue;
            }
            if (cela) {
                if (!m->figura.ok()) {
                    if (chybna) *chybna = m->figura.vyhrada();
                    return 0.0;
                }
                S = m->figura.cislo;
                if (!ine) return *S;
                continue;
            }
            static const base::py::Re AKO_MIERKA(QStringLiteral("\\s*1\\s*:.*"), base::py::RE_S);
            if (chybna && chybna->isEmpty() && (m || AKO_MIERKA.cely(t.text)))
                *chybna = m ? m->figura.vyhrada() : base::figury::mierka(t.text).vyhrada();
        }
    }
    return S.value_or(0.0);
}

std::vector<Popis> _popisy(const Prvky& pr) {
    std::vector<Popis> out;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("23"))) {
        const auto texty = _texty_bloku(b->ents());
        if (texty.empty()) continue;
        Popis p{texty.front().text, {}, texty.front().vyska};
        for (const dxf::entities::Entity* e : b->ents()) {
            if (e->dxftype() != "POLYLINE") continue;
            const auto body = _body(*e);
            if (body.empty()) continue;  // a leader without vertices
            p.konce.push_back(body.front());
            p.konce.push_back(body.back());
        }
        if (p.konce.empty()) p.konce.emplace_back(texty.front().x, texty.front().y - 2.0);
        out.push_back(std::move(p));
    }
    for (const BlokListu* b : pr.vrstva(QStringLiteral("3")))
        for (const TextBloku& t : _texty_bloku(b->ents())) out.push_back(Popis{t.text, {{t.x, t.y - 2.0}}, t.vyska});
    return out;
}

// ---------------------------------------------------------------------------
// Main-part views

bool _ukazuje_na(const Popis& p, const Box& bb, const std::vector<Box>& vsetky) {
    auto vzdialenost = [](const Bod2& q, const Box& b) {
        const double dx = std::max({b.x0 - q.first, 0.0, q.first - b.x1});
        const double dy = std::max({b.y0 - q.second, 0.0, q.second - b.y1});
        return std::hypot(dx, dy);
    };
    auto v_boxe = [](const Bod2& q, const Box& b) {
        return b.x0 - 0.3 <= q.first && q.first <= b.x1 + 0.3 && b.y0 - 0.3 <= q.second && q.second <= b.y1 + 0.3;
    };
    for (const Bod2& q : p.konce)
        if (v_boxe(q, bb)) return true;
    // A leader that stops short of its part (at a small scale its tip lies
    // beside a small part): the part it points at is the one nearest, when
    // nothing else is as near and it is within the label's text height.
    for (const Bod2& q : p.konce) {
        const double d = vzdialenost(q, bb);
        if (!(d <= p.vyska)) continue;
        const bool ine = std::any_of(vsetky.begin(), vsetky.end(),
                                     [&](const Box& b) { return b != bb && (v_boxe(q, b) || vzdialenost(q, b) <= d); });
        if (!ine) return true;
    }
    return false;
}

Pohlady pohlady_dielov(const Prvky& pr, const std::vector<Zvarenec>& zvarence, double S) {
    const std::vector<Popis> popisy = _popisy(pr);
    std::unordered_map<QString, std::vector<std::size_t>> popisy_textu;
    for (std::size_t i = 0; i < popisy.size(); ++i) popisy_textu[popisy[i].text].push_back(i);

    std::vector<Pohlad> teile;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("3")))
        if (const auto bb = _bbox(b->ents())) teile.push_back(Pohlad{b->meno, *bb});
    // The parts by drawn height in mm and by start.
    std::vector<double> vysky(teile.size()), zaciatky(teile.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        vysky[i] = teile[i].bb.vyska() * S;
        zaciatky[i] = teile[i].bb.x0;
    }
    const auto po_vyske = detail::zoradene(vysky), po_zaciatku = detail::zoradene(zaciatky);
    std::vector<Box> boxy;
    for (const Pohlad& t : teile) boxy.push_back(t.bb);

    Pohlady out;
    for (const Zvarenec& z : zvarence)
        if (!out.contains(z.poz)) out.insert_or_assign(z.poz, {});
    std::unordered_set<QString> vlastnik;

    for (const Zvarenec& z : zvarence) {
        const RiadokKusovnika* r = hlavny_riadok(z);
        if (!r) continue;
        const auto rez = drawing::diery::prierez(r->profil);
        if (r->dlzka == 0 || !rez) continue;
        const double sirka = r->dlzka / S;
        const double h = rez->h, b = rez->b;
        std::vector<std::size_t> kand;
        for (const double q : {h, b})
            for (std::size_t i : detail::v_pasme(vysky, po_vyske, q - 1.5, q + 1.5)) kand.push_back(i);
        std::sort(kand.begin(), kand.end());
        kand.erase(std::unique(kand.begin(), kand.end()), kand.end());
        std::erase_if(kand, [&](std::size_t i) {
            const Box& bb = teile[i].bb;
            const double v = vysky[i];
            const bool vyska = std::fabs(v - h) <= 1.5 || std::fabs(v - b) <= 1.5;
            const double w = bb.sirka();
            return !vyska || !(0.1 * sirka <= w && w <= sirka * 1.006 + 0.05) || vlastnik.count(teile[i].meno);
        });
        QStringList cisla{z.poz};
        if (r->poz != z.poz) cisla << r->poz;
        auto popisany = [&](const Box& bb) {
            for (const QString& c : cisla) {
                const auto it = popisy_textu.find(c);
                if (it == popisy_textu.end()) continue;
                for (std::size_t i : it->second)
                    if (_ukazuje_na(popisy[i], bb, boxy)) return true;
            }
            return false;
        };
        std::vector<std::size_t> popisane;
        for (std::size_t i : kand)
            if (popisany(teile[i].bb)) popisane.push_back(i);
        std::vector<Pohlad>& zoznam = *out.get(z.poz);
        if (!popisane.empty()) {
            double w = 0.0;
            for (std::size_t i : popisane) w = std::max(w, teile[i].bb.sirka());
            for (std::size_t i : popisane)
                if (teile[i].bb.sirka() >= 0.98 * w) {
                    zoznam.push_back(teile[i]);
                    vlastnik.insert(teile[i].meno);
                }
        }
        // Views stacked above or below a listed one, of the same start and width.
        for (std::size_t c : kand) {
            const Pohlad& kp = teile[c];
            if (vlastnik.count(kp.meno)) continue;
            const Box& kb = kp.bb;
            const double sirka_b = kb.sirka();
            bool ma_pary = false;
            for (const Pohlad& l : zoznam) {
                const Box& lb = l.bb;
                if (std::fabs(lb.x0 - kb.x0) > 0.03 * sirka_b) continue;
                if (std::fabs(lb.sirka() - sirka_b) > 0.006 * sirka_b + 0.05) continue;
                if (std::fabs(lb.vyska() - kb.vyska()) < 0.3 && std::fabs(h - b) > 1.5) continue;
                const double medzera = kb.y0 >= lb.y1 ? kb.y0 - lb.y1 : lb.y0 - kb.y1;
                if (medzera < 0 || medzera > 100) continue;
                const double y0 = std::min(kb.y1, lb.y1), y1 = std::max(kb.y0, lb.y0);
                bool medzi = false;
                for (std::size_t i :
                     detail::v_pasme(zaciatky, po_zaciatku, kb.x0 - 0.03 * sirka_b, kb.x0 + 0.03 * sirka_b)) {
                    const Pohlad& t = teile[i];
                    if (t.meno == kp.meno || t.meno == l.meno) continue;
                    if (std::fabs(t.bb.sirka() - sirka_b) <= 0.1 && std::fabs(t.bb.x0 - kb.x0) <= 0.03 * sirka_b &&
                        y0 <= t.bb.y0 && t.bb.y0 <= y1) {
                        medzi = true;
                        break;
                    }
                }
                if (medzi) continue;
                ma_pary = true;
            }
            if (ma_pary) {
                zoznam.push_back(kp);
                vlastnik.insert(kp.meno);
            }
        }
    }
    return out;
}

}  // namespace bocad
