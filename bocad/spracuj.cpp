// The Bocad sheet conversion: per assembly the main part's views cleaned,
// written as a 1:1 flat drawing in a temporary folder and read by the flat
// reader, its records completed from the parts list; the checks before it
// (a profile drawn turned, the mirror twin's views), the preview's blocks of
// every main part, and the connections to the driver and the preview.

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/akost.hpp"
#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"
#include "bocad/detail.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/poistka.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/spracuj.hpp"
#include "flat/ucet/inventura.hpp"
#include "tekla/diel/pohlady.hpp"

namespace bocad {

using detail::g;

namespace {

const base::py::Re& re_zrkadlo() {
    static const base::py::Re r(QStringLiteral("spiegelgleich wie Bauteil[\\s\\x{1c}-\\x{1f}]+(\\d+)"));
    return r;
}
const base::py::Re& re_akost() {
    static const base::py::Re r(QStringLiteral("S\\d{3}.*"));
    return r;
}

// os.path.splitext of the file name: "a.b.dxf" → "a.b", ".dxf" stays.
QString kmen(const QString& path) {
    const QString meno = QFileInfo(path).fileName();
    const qsizetype bodka = meno.lastIndexOf(QLatin1Char('.'));
    if (bodka <= 0) return meno;
    for (qsizetype i = 0; i < bodka; ++i)
        if (meno[i] != QLatin1Char('.')) return meno.left(bodka);
    return meno;
}

// A count of the record; a value it cannot hold counts as 0 (records
// without NC1 only, whose message names the real number).
int ako_int(long long n) { return (n < INT_MIN || n > INT_MAX) ? 0 : static_cast<int>(n); }

// The flat reader's records of the file and the per-run caches forgotten
// when the temporary folder goes.
struct Zabudni {
    QString cesta;
    ~Zabudni() {
        try {
            const auto k = drawing::diely::kluc(cesta);
            auto vsetko = [](const QString&, const auto&) { return true; };
            flat::plochy::POLIA_KRESBA().erase_if(k, vsetko);
            flat::plochy::OBLASTI_STITKOV().erase_if(k, vsetko);
        } catch (const base::Error&) {
            // Never saved: nothing was read of it.
        }
        drawing::diely::zabudni(cesta);
    }
};

// Whether a view's segments map onto themselves mirrored end for end
// (x → x0 + x1 − x): each mirrored segment has its own counterpart of the
// same kind, ends within _EPS in either direction.
bool sumerny(const std::vector<Usecka>& us, const Box& bb) {
    std::vector<bool> vzate(us.size(), false);
    auto blizko = [](double ax, double ay, double bx, double by) {
        return std::fabs(ax - bx) <= _EPS && std::fabs(ay - by) <= _EPS;
    };
    for (const Usecka& u : us) {
        const double x1 = bb.x0 + bb.x1 - u.x1, x2 = bb.x0 + bb.x1 - u.x2;
        bool nasiel = false;
        for (std::size_t j = 0; j < us.size() && !nasiel; ++j) {
            const Usecka& t = us[j];
            if (vzate[j] || t.skryta != u.skryta) continue;
            // Mirroring turns an arc the other way; run backwards it turns back.
            if ((blizko(t.x1, t.y1, x1, u.y1) && blizko(t.x2, t.y2, x2, u.y2) &&
                 std::fabs(t.bulge + u.bulge) <= 1e-6) ||
                (blizko(t.x1, t.y1, x2, u.y2) && blizko(t.x2, t.y2, x1, u.y1) && std::fabs(t.bulge - u.bulge) <= 1e-6))
                vzate[j] = nasiel = true;
        }
        if (!nasiel) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The 1:1 drawing

std::unique_ptr<dxf::entities::Document> plochy_vykres(const HlavnyDiel& h, double S, const QString& poz,
                                                       const QString& profil, double dlzka, const QString& material) {
    if (h.pohlady.empty()) throw base::ValueError(QStringLiteral("hlavný diel bez pohľadu sa nedá nakresliť"));
    auto doc = dxf::entities::Document::new_document("R2010");
    doc->header().set("$INSUNITS", dxf::tags::Value(4LL));
    dxf::entities::Layout& m = doc->modelspace();
    const dxf::entities::AttrList kruh{{"layer", dxf::tags::Value(QStringLiteral("0"))},
                                       {"lineweight", dxf::tags::Value(50LL)}};
    for (const PohladDielu& p : h.pohlady) {
        for (const Usecka& u : p.usecky) {
            const dxf::entities::AttrList a{
                {"layer", dxf::tags::Value(QStringLiteral("0"))},
                {"lineweight", dxf::tags::Value(50LL)},
                {"linetype", dxf::tags::Value(u.skryta ? QStringLiteral("DASHED") : QStringLiteral("CONTINUOUS"))}};
            dxf::entities::LwVertex zac{u.x1 * S, u.y1 * S};
            zac.bulge = u.bulge;
            m.add_lwpolyline({zac, dxf::entities::LwVertex{u.x2 * S, u.y2 * S}}, false, a);
        }
        for (const Kruh& c : p.kruhy) m.add_circle({c.cx * S, c.cy * S, 0}, c.r * S, kruh);
        // A slot as one closed polyline: a side, the half circle about the
        // second end, the other side, the half circle about the first.
        for (const Drazka& d : p.drazky) {
            const double ux = d.x2 - d.x1, uy = d.y2 - d.y1, l = std::hypot(ux, uy);
            if (!(l > 0)) {
                m.add_circle({d.x1 * S, d.y1 * S, 0}, d.r * S, kruh);
                continue;
            }
            const double nx = -uy / l * d.r, ny = ux / l * d.r;
            auto v = [&](double x, double y, double bulge) {
                dxf::entities::LwVertex w{x * S, y * S};
                w.bulge = bulge;
                return w;
            };
            m.add_lwpolyline({v(d.x1 - nx, d.y1 - ny, 0.0), v(d.x2 - nx, d.y2 - ny, 1.0), v(d.x2 + nx, d.y2 + ny, 0.0),
                              v(d.x1 + nx, d.y1 + ny, 1.0)},
                             true, kruh);
        }
    }
    for (const KotaListu& k : h.koty) {
        const dxf::tags::Vec3 zaklad = k.vodorovna ? dxf::tags::Vec3{k.p1.first * S, k.ciara * S, 0}
                                                   : dxf::tags::Vec3{k.ciara * S, k.p1.second * S, 0};
        m.add_linear_dim(zaklad, {k.p1.first * S, k.p1.second * S, 0}, {k.p2.first * S, k.p2.second * S, 0},
                         k.vodorovna ? 0.0 : 90.0, g(k.hodnota), QStringLiteral("Standard"),
                         {{"layer", dxf::tags::Value(QStringLiteral("0"))}});
    }
    double X = h.pohlady.front().bb.x0, Y = h.pohlady.front().bb.y0;
    for (const PohladDielu& p : h.pohlady) {
        X = std::min(X, p.bb.x0);
        Y = std::min(Y, p.bb.y0);
    }
    X *= S;
    Y = Y * S - 400;
    const QString riadky[4] = {
        QStringLiteral("Pos. ") + poz, QStringLiteral("1 x ") + profil + QStringLiteral("   L = ") + g(dlzka),
        material.isEmpty() ? QString() : QStringLiteral("Material ") + material, QStringLiteral("M 1:1")};
    for (int i = 0; i < 4; ++i) {
        if (riadky[i].isEmpty()) continue;
        m.add_text(riadky[i], {{"layer", dxf::tags::Value(QStringLiteral("0"))},
                               {"insert", dxf::tags::Value(dxf::tags::Vec3{X, Y - 60.0 * i, 0})},
                               {"height", dxf::tags::Value(25.0)},
                               {"style", dxf::tags::Value(QStringLiteral("Standard"))}});
    }
    return doc;
}

// ---------------------------------------------------------------------------
// A profile drawn turned, the mirror twin

std::vector<double> _natocene_pohlady(const Prvky& pr, const Zvarenec& z, const RiadokKusovnika& r, double S) {
    const auto rez = drawing::diery::prierez(r.profil);
    if (!rez || r.dlzka == 0) return {};
    const double sirka = r.dlzka / S;
    const std::vector<Popis> popisy = _popisy(pr);
    std::vector<double> out;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("3"))) {
        const auto bb = _bbox(b->ents());
        if (!bb) continue;
        const double w = bb->sirka();
        if (!(0.1 * sirka <= w && w <= 1.006 * sirka + 0.05)) continue;
        const double vyska = bb->vyska() * S;
        if (std::fabs(vyska - rez->h) <= 1.5 || std::fabs(vyska - rez->b) <= 1.5) continue;
        const bool popisany = std::any_of(popisy.begin(), popisy.end(), [&](const Popis& p) {
            if (p.text != z.poz && p.text != r.poz) return false;
            return std::any_of(p.konce.begin(), p.konce.end(), [&](const Bod2& q) {
                return bb->x0 - 0.3 <= q.first && q.first <= bb->x1 + 0.3 && bb->y0 - 0.3 <= q.second &&
                       q.second <= bb->y1 + 0.3;
            });
        });
        if (popisany) out.push_back(base::py::round(vyska, 1));
    }
    return out;
}

std::vector<Pohlad> _stojace_pohlady(const Prvky& pr, const Zvarenec& z, const RiadokKusovnika& r, double S,
                                     const Pohlady& pohlady) {
    const auto rez = drawing::diery::prierez(r.profil);
    if (!rez || rez->kod != QLatin1String("B") || !(r.dlzka > 0) || !(S > 0)) return {};
    const double dlzka = r.dlzka / S;
    std::unordered_set<QString> vzate;
    for (const auto& [poz, pv] : pohlady)
        for (const Pohlad& p : pv) vzate.insert(p.meno);
    std::vector<Pohlad> bloky;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("3")))
        if (const auto bb = _bbox(b->ents())) bloky.push_back(Pohlad{b->meno, *bb, true});
    std::vector<Box> boxy;
    for (const Pohlad& p : bloky) boxy.push_back(p.bb);
    const std::vector<Popis> popisy = _popisy(pr);
    std::vector<Pohlad> out;
    for (const Pohlad& p : bloky) {
        if (vzate.count(p.meno)) continue;
        const double w = p.bb.sirka() * S;
        if (std::fabs(w - rez->h) > 1.5 && std::fabs(w - rez->b) > 1.5) continue;
        if (std::fabs(p.bb.vyska() - dlzka) > 0.006 * dlzka + 0.05) continue;
        const bool popisany = std::any_of(popisy.begin(), popisy.end(), [&](const Popis& q) {
            return (q.text == z.poz || q.text == r.poz) && _ukazuje_na(q, p.bb, boxy);
        });
        if (popisany && std::none_of(out.begin(), out.end(), [&](const Pohlad& o) { return o.meno == p.meno; }))
            out.push_back(p);
    }
    return out;
}

const Zvarenec* _zrkadlovy_dvojnik(const Prvky& pr, const Zvarenec& z, const RiadokKusovnika& r,
                                   const std::vector<Zvarenec>& zvarence, const Pohlady& pohlady) {
    auto vzdialenost = [](double x, double y, const Box& bb) {
        const double dx = std::max({bb.x0 - x, 0.0, x - bb.x1}), dy = std::max({bb.y0 - y, 0.0, y - bb.y1});
        return std::sqrt(dx * dx + dy * dy);
    };
    for (const BlokListu& b : pr.bloky)
        for (const TextBloku& t : _texty_bloku(b.ents())) {
            const auto m = re_zrkadlo().fullmatch(t.text);
            if (!m.hasMatch()) continue;
            std::optional<std::pair<double, QString>> naj;
            for (const Zvarenec& z2 : zvarence) {
                const auto* pv = pohlady.get(z2.poz);
                if (!pv) continue;
                for (const Pohlad& p : *pv) {
                    const double d = vzdialenost(t.x, t.y, p.bb);
                    if (!naj || d < naj->first || (d == naj->first && base::py::cp_less(z2.poz, naj->second)))
                        naj = std::pair{d, z2.poz};
                }
            }
            if (!naj || naj->second != z.poz || naj->first > 150.0) continue;
            const QString cislo = m.captured(1);
            const auto d =
                std::find_if(zvarence.begin(), zvarence.end(), [&](const Zvarenec& x) { return x.poz == cislo; });
            if (d == zvarence.end()) continue;
            const RiadokKusovnika* rd = hlavny_riadok(*d);
            if (!rd) continue;
            const auto* pd = pohlady.get(d->poz);
            if (rd->profil == r.profil && std::fabs(rd->dlzka - r.dlzka) < 0.5 && pd && !pd->empty()) return &*d;
        }
    return nullptr;
}

QStringList _nevzate_v_pohladoch(const Prvky& pr, const std::vector<Pohlad>& pv) {
    static const std::map<QByteArray, QString> DRUHY{{"CIRCLE", QString::fromUtf8("kružnica")},
                                                     {"ARC", QString::fromUtf8("oblúk")},
                                                     {"ELLIPSE", QString::fromUtf8("elipsa")},
                                                     {"SPLINE", QString::fromUtf8("krivka")},
                                                     {"LINE", QString::fromUtf8("čiara")},
                                                     {"LWPOLYLINE", QString::fromUtf8("lomená čiara s oblúkmi")},
                                                     {"HATCH", QString::fromUtf8("šrafa")},
                                                     {"SOLID", QString::fromUtf8("výplň")},
                                                     {"POLYLINE", QString::fromUtf8("lomená čiara s oblúkmi")}};
    auto v_pohlade = [&](double x, double y) {
        return std::any_of(pv.begin(), pv.end(), [&](const Pohlad& p) {
            return p.bb.x0 - 0.3 <= x && x <= p.bb.x1 + 0.3 && p.bb.y0 - 0.3 <= y && y <= p.bb.y1 + 0.3;
        });
    };
    // The slots and the holes the views were read with.
    std::unordered_set<const dxf::entities::Entity*> drazky;
    for (const Pohlad& p : pv) {
        const BlokListu* vlastny = nullptr;
        for (const BlokListu* b : pr.vrstva(QStringLiteral("3")))
            if (b->meno == p.meno) vlastny = b;
        _drazky(pr, p.bb, vlastny, &drazky);
        _kruhy(pr, p.bb, &drazky);
    }
    QStringList out;
    auto pomenuj_v = [&](const BlokListu& b, const QString& co, double x, double y) {
        const QString t = co + QString::fromUtf8(" v bloku ") + b.meno + QString::fromUtf8(" pri x ") + g(x) +
                          QString::fromUtf8(", y ") + g(y) + QString::fromUtf8(" listu");
        if (!out.contains(t)) out << t;
    };
    // The bolt blocks draw hole circles and slots, beside the bolts' own
    // straight lines: a curve there within a view that is neither (an arc,
    // an ellipse, a spline, a polyline with arcs) may be a hole, and is
    // named, never passed over.
    for (const BlokListu* b : pr.vrstva(QStringLiteral("5")))
        for (const dxf::entities::Entity* e : b->ents()) {
            const QByteArray typ(e->dxftype().data(), qsizetype(e->dxftype().size()));
            if (drazky.count(e) || _rovna_hrana(*e)) continue;
            if (typ != "ARC" && typ != "ELLIPSE" && typ != "SPLINE" && typ != "LWPOLYLINE" && typ != "POLYLINE")
                continue;
            const auto druh = DRUHY.find(typ);
            const dxf::geom::BoundingBox bb = dxf::tools::bbox::extents({e}, true);
            if (!bb.has_data || !std::isfinite(bb.center().x) || !std::isfinite(bb.center().y) ||
                !v_pohlade(bb.center().x, bb.center().y))
                continue;
            pomenuj_v(*b, druh->second, bb.center().x, bb.center().y);
        }
    for (const BlokListu* b : pr.vrstva(QStringLiteral("3"))) {
        const bool vlastny = std::any_of(pv.begin(), pv.end(), [&](const Pohlad& p) { return p.meno == b->meno; });
        for (const dxf::entities::Entity* e : b->ents()) {
            // A dot (a line of no length) draws nothing of a part, in a
            // Bocad block as on any sheet: no edge, hole or cut-out.
            if (drazky.count(e) || drawing::diely::bodka(*e)) continue;
            auto pomenuj = [&](const QString& co, double x, double y) {
                if (!std::isfinite(x) || !std::isfinite(y) || (!vlastny && !v_pohlade(x, y))) return;
                pomenuj_v(*b, co, x, y);
            };
            const QByteArray typ(e->dxftype().data(), qsizetype(e->dxftype().size()));
            if (typ == "TEXT" || typ == "MTEXT") {
                for (const TextBloku& t : _texty_bloku(Entity{e}))
                    if (base::figury::tvar(t.text))
                        pomenuj(QString::fromUtf8("text „") + t.text + QString::fromUtf8("“"), t.x, t.y);
                continue;
            }
            const auto druh = DRUHY.find(typ);
            if (druh == DRUHY.end()) continue;
            // The export draws a part's edges as POLYLINEs: the main part's
            // blocks are read from light-weight ones too, but a block of
            // them within a view is no plate the export drew, which the
            // cleaning could drop.
            // A view's own outline may round its corners with arcs; a polyline
            // of arcs alone there is no edge (a circle drawn so), and named.
            const bool hrana = _hrana(*e);
            if ((vlastny && hrana) || (!vlastny && typ == "POLYLINE")) continue;
            const dxf::geom::BoundingBox bb = dxf::tools::bbox::extents({e}, true);
            if (!bb.has_data) continue;
            pomenuj(hrana ? QString::fromUtf8("lomená čiara") : druh->second, bb.center().x, bb.center().y);
        }
    }
    return out;
}

QStringList _koty_proti_kresbe(const HlavnyDiel& h, const std::vector<Pohlad>& pv,
                               const std::vector<NesediaciText>& nesediace, double S) {
    QStringList out;
    auto pridaj = [&](const QString& t) {
        if (!out.contains(t)) out << t;
    };
    // A dimension taken measures its span as the cleaned (and unrolled)
    // view draws it, within the tolerance its pairing allows.
    for (const KotaListu& k : h.koty) {
        const double kreslena =
            (k.vodorovna ? std::fabs(k.p2.first - k.p1.first) : std::fabs(k.p2.second - k.p1.second)) * S;
        if (std::fabs(k.hodnota - kreslena) > 0.6)
            pridaj(QString::fromUtf8("kóta ") + g(k.hodnota) + QString::fromUtf8(" nad kreslenou vzdialenosťou ") +
                   g(base::py::round(kreslena, 1)));
    }
    // A text at the dimension line of a chain along a view, up to 80 sheet
    // units away from it, that measures no span of it.
    for (const NesediaciText& n : nesediace) {
        const bool pri = std::any_of(pv.begin(), pv.end(), [&](const Pohlad& p) {
            const double a0 = n.vodorovna ? p.bb.x0 : p.bb.y0, a1 = n.vodorovna ? p.bb.x1 : p.bb.y1;
            const double c0 = n.vodorovna ? p.bb.y0 : p.bb.x0, c1 = n.vodorovna ? p.bb.y1 : p.bb.x1;
            const double od = std::max({c0 - n.ciara, 0.0, n.ciara - c1});
            return n.od <= a1 + 0.05 && a0 - 0.05 <= n.po && od <= 80.0;
        });
        if (!pri) continue;
        const base::figury::TextKoty t = [&] {
            const base::figury::BezZapisu len_kontrola;
            return base::figury::kota(n.text);
        }();
        const QString kde =
            QString::fromUtf8(" (pri x ") + g(n.x) + QString::fromUtf8(", y ") + g(n.y) + QString::fromUtf8(" listu)");
        if (!t.figura.ok()) pridaj(QString::fromUtf8("text kóty ") + t.figura.vyhrada() + kde);
        else
            pridaj(QString::fromUtf8("kóta „") + n.text + QString::fromUtf8("“") + kde +
                   (n.rozpatie > 0
                        ? QString::fromUtf8(" nad kreslenou vzdialenosťou ") + g(base::py::round(n.rozpatie, 1))
                        : QString::fromUtf8(" nemeria žiadnu kreslenú vzdialenosť")));
    }
    return out;
}

// ---------------------------------------------------------------------------
// The preview's blocks

std::map<QString, QStringList> bloky_dielov(const dxf::entities::Document& doc) {
    const Prvky pr(doc);
    const double S = _mierka_listu(pr);
    const std::vector<Zvarenec> zvarence = kusovniky(pr);
    if (S == 0 || zvarence.empty()) return {};
    const Pohlady pohlady = pohlady_dielov(pr, zvarence, S);
    // The box of each block's points (polyline vertices, circle centres,
    // text insertion points), once per block: every point lies in a
    // rectangle exactly when the box does.
    std::unordered_map<const Entity*, std::optional<Box>> rozsahy;
    auto rozsah = [&](const BlokListu& b) -> const std::optional<Box>& {
        auto [it, nove] = rozsahy.try_emplace(b.entity.get());
        if (!nove) return it->second;
        std::optional<Box>& bx = it->second;
        auto pridaj = [&](double x, double y) {
            if (!std::isfinite(x) || !std::isfinite(y)) return;
            if (!bx) bx = Box{x, y, x, y};
            bx->x0 = std::min(bx->x0, x), bx->y0 = std::min(bx->y0, y);
            bx->x1 = std::max(bx->x1, x), bx->y1 = std::max(bx->y1, y);
        };
        for (const dxf::entities::Entity* e : b.ents()) {
            const auto t = e->dxftype();
            if (_hrana(*e)) {
                for (const auto& [x, y] : _body(*e)) pridaj(x, y);
            } else if (t == "CIRCLE") {
                const dxf::tags::Vec3 c = e->as<dxf::entities::Circle>()->center();
                pridaj(c.x, c.y);
            } else if (t == "TEXT") {
                const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
                pridaj(p.x, p.y);
            }
        }
        return bx;
    };
    std::map<QString, QStringList> out;
    for (const Zvarenec& z : zvarence) {
        const RiadokKusovnika* r = hlavny_riadok(z);
        const auto* pv = pohlady.get(z.poz);
        std::vector<Pohlad> stojace;
        if (r && (!pv || pv->empty())) {
            stojace = _stojace_pohlady(pr, z, *r, S, pohlady);
            pv = &stojace;
        }
        if (!r || !pv || pv->empty()) continue;
        double x0 = pv->front().bb.x0, x1 = pv->front().bb.x1, y0 = pv->front().bb.y0, y1 = pv->front().bb.y1;
        for (const Pohlad& p : *pv) {
            x0 = std::min(x0, p.bb.x0), x1 = std::max(x1, p.bb.x1);
            y0 = std::min(y0, p.bb.y0), y1 = std::max(y1, p.bb.y1);
        }
        x0 -= 30.0, x1 += 30.0, y0 -= 35.0, y1 += 35.0;
        QStringList mena;
        for (const BlokListu& b : pr.bloky) {
            if (b.vrstva == QLatin1String("97") || b.vrstva == QLatin1String("99") || b.vrstva == QLatin1String("98") ||
                b.vrstva == QLatin1String("96"))
                continue;
            const auto& bx = rozsah(b);
            if (bx && x0 <= bx->x0 && bx->x1 <= x1 && y0 <= bx->y0 && bx->y1 <= y1) mena << b.meno;
        }
        out[r->poz] = mena;
        out[z.poz] = mena;
    }
    return out;
}

// ---------------------------------------------------------------------------
// The sheet

namespace {

// A record of a sheet that could not be read answers for the whole sheet.
Vysledok _za_list(Vysledok v) {
    auto u = std::make_shared<drawing::diery::UcetDielu>();
    u->cely_list = true;
    v._ucet.v = std::move(u);
    return v;
}

}  // namespace

Vysledok _bez_diela(const QString& poz, int pocet, const QString& profil, double dlzka, const QString& dovod) {
    Vysledok v(poz, pocet, profil, dlzka);
    v.zdroj = QStringLiteral("BOCAD");
    v.kontrola << dovod;
    return v;
}

QString _meno_suboru(const QString& poz) {
    QString s;
    for (const QChar c : poz) {
        const bool zle = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
        s += zle ? QChar(u'_') : c;
    }
    while (!s.isEmpty() && (s.back() == QLatin1Char('.') || s.back() == QLatin1Char(' '))) s.chop(1);
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..")) return QStringLiteral("diel");
    return s;
}

Zoznam spracuj(const QString& path) {
    return spracuj(path, [](const QString& p) { return flat::spracuj(p); });
}

Zoznam spracuj(const QString& path, const CitacPlochych& plochy) {
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(path);
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(*doc));
    const QString stem = kmen(path);

    std::optional<Prvky> pr;
    double S = 0.0;
    QString mierka_chyba;    // a scale text of the title block that is no scale
    QStringList ine_mierky;  // the title block's other scales
    std::vector<Zvarenec> zvarence;
    Pohlady pohlady;
    std::vector<KotaListu> koty_listu;
    std::vector<NesediaciText> nesediace_listu;  // texts at dimension lines that measure no span
    try {
        pr.emplace(*doc);
        S = _mierka_listu(*pr, &mierka_chyba, &ine_mierky);
        zvarence = kusovniky(*pr);
        if (S != 0 && !zvarence.empty()) pohlady = pohlady_dielov(*pr, zvarence, S);
    } catch (const drawing::ChybaZlozitosti&) {
        throw;
    } catch (const std::exception& e) {
        return {_za_list(_bez_diela(
            stem, 1, QString(), 0,
            QStringLiteral("list BOCAD sa nepodarilo prečítať (") + base::describe(e) + QStringLiteral(") — ručne")))};
    }
    if (zvarence.empty()) {
        // The sheet was read, only its main part is unknown: the record
        // answers for the export's blocks, and the account names anything
        // else drawn on the sheet.
        Zoznam bez{_bez_diela(stem, 1, QString(), 0,
                              QStringLiteral("list BOCAD bez kusovníka zvarenca — hlavný diel sa nedá určiť, ručne"))};
        _odovzdaj_ucet(*doc, bez, zvarence, {});
        return bez;
    }

    std::unordered_map<QString, const BlokListu*> bloky;
    for (const BlokListu* b : pr->vrstva(QStringLiteral("3"))) bloky[b->meno] = b;
    bool koty_hotove = false;

    Zoznam out;
    // Per converted record: the assembly it came from.
    std::vector<std::pair<std::size_t, QString>> prevedene;
    // Per converted record: the blocks of the views it was read from.
    std::vector<std::pair<std::size_t, QStringList>> pohlady_zaznamov;
    std::set<QString> videne_zvarence;
    for (const Zvarenec& z : zvarence) {
        const std::size_t zaciatok = out.size();
        const RiadokKusovnika* r0 = hlavny_riadok(z);
        // Steps A1 to A14; a step that makes a record without NC1 returns.
        auto zvarenec = [&]() {
            // A parts list that stands twice: the same main part would be
            // written twice, each time with the full count.
            if (!videne_zvarence.insert(z.poz).second) {
                out.push_back(_bez_diela(r0 ? r0->poz : z.poz, ako_int(z.pocet), r0 ? r0->profil : QString(),
                                         r0 ? r0->dlzka : 0.0,
                                         QStringLiteral("zvarenec ") + z.poz +
                                             QStringLiteral(": kusovník zvarenca je na liste viackrát — ručne")));
                return;
            }
            QString dvojnik_info;
            if (!r0) {
                out.push_back(_bez_diela(z.poz, ako_int(z.pocet), QString(), 0,
                                         QStringLiteral("kusovník zvarenca ") + z.poz +
                                             QStringLiteral(" nemá riadok hlavného dielu — ručne")));
                return;
            }
            const RiadokKusovnika& r = *r0;
            const QString zv = QStringLiteral("zvarenec ") + z.poz + QStringLiteral(" (") + QString::number(z.pocet) +
                               QStringLiteral(" ks), hlavný diel pozícia ") + r.poz + QLatin1Char(' ') + r.nazov;
            auto bez = [&](int pocet, const QString& dovod) {
                out.push_back(_bez_diela(r.poz, pocet, r.profil, r.dlzka, dovod));
            };
            if (!z.pocet_text.isEmpty()) {
                bez(0, QStringLiteral("zvarenec ") + z.poz + QStringLiteral(": „") + z.pocet_text +
                           QStringLiteral("“ neudáva počet zvarencov (celé číslo od 1) — ručne"));
                return;
            }
            if (!z.pocty_rozne.isEmpty()) {
                bez(0, QStringLiteral("zvarenec ") + z.poz +
                           QString::fromUtf8(": hlavička uvádza rôzne počty zvarencov (") + z.pocty_rozne +
                           QString::fromUtf8(") — ručne"));
                return;
            }
            if (!r.chyba.isEmpty()) {
                bez(0, zv + QStringLiteral(": riadok kusovníka ") + r.poz + QStringLiteral(" ") + r.chyba +
                           QString::fromUtf8(" — ručne"));
                return;
            }
            long long sucin = 0;
            const bool pretiekol = __builtin_mul_overflow(z.pocet, r.ks, &sucin);
            if (pretiekol || sucin > INT_MAX) {
                bez(0, zv + QStringLiteral(": počet kusov z kusovníka ") + QString::number(z.pocet) +
                           QStringLiteral(" × ") + QString::number(r.ks) + QStringLiteral(" sa nedá zapísať — ručne"));
                return;
            }
            if (sucin < 1) {
                bez(ako_int(sucin), zv + QStringLiteral(": počet kusov z kusovníka ") + QString::number(sucin) +
                                        QStringLiteral(" nie je kladný — ručne"));
                return;
            }
            const int pocet = static_cast<int>(sucin);
            const auto rez = drawing::diery::prierez(r.profil);
            if (!rez) {
                bez(pocet,
                    zv + QStringLiteral(": profil ") + r.profil + QStringLiteral(" nie je v tabuľke profilov — ručne"));
                return;
            }
            std::vector<Pohlad> pv;
            if (const auto* p = pohlady.get(z.poz)) pv = *p;
            // A plate whose outline's long side is its length stands upright
            // on the sheet: no purlin in a slope.
            if (pv.empty() && S != 0) pv = _stojace_pohlady(*pr, z, r, S, pohlady);
            if (S == 0) {
                bez(pocet, zv + (mierka_chyba.isEmpty() ? QStringLiteral(": list nemá mierku v pečiatke — ručne")
                                                        : QString::fromUtf8(": mierka v pečiatke ") + mierka_chyba +
                                                              QString::fromUtf8(" — ručne")));
                return;
            }
            if (pv.empty()) {
                const std::vector<double> natoc = _natocene_pohlady(*pr, z, r, S);
                if (!natoc.empty())
                    bez(pocet, zv + QStringLiteral(": v pohľadoch je profil natočený (výška obrysu ") +
                                   g(*std::min_element(natoc.begin(), natoc.end())) + QStringLiteral(" mm, profil ") +
                                   g(rez->h) + QStringLiteral(" × ") + g(rez->b) +
                                   QStringLiteral(" — väznica v sklone) — ručne"));
                else
                    bez(pocet,
                        zv + QStringLiteral(": hlavný diel nie je nakreslený v plnej dĺžke (") + g(r.dlzka) +
                            QStringLiteral(" mm pri 1:") + g(S) +
                            QStringLiteral(
                                ") — diel je v pohľadoch natočený / ohnutý alebo sa jeho obrys nenašiel, ručne"));
                return;
            }
            std::vector<double> vysky;
            bool chybaju = false;
            auto plochy_pohladov = [&] {
                vysky.clear();
                for (const Pohlad& p : pv) vysky.push_back((p.stojaci ? p.bb.sirka() : p.bb.vyska()) * S);
                chybaju = false;
                if (rez->kod == QLatin1String("I") || rez->kod == QLatin1String("U") || rez->kod == QLatin1String("L"))
                    for (const double q : {rez->h, rez->b})
                        if (std::none_of(vysky.begin(), vysky.end(), [&](double v) { return std::fabs(v - q) <= 1.5; }))
                            chybaju = true;
            };
            plochy_pohladov();
            if (chybaju)
                if (const Zvarenec* d = _zrkadlovy_dvojnik(*pr, z, r, zvarence, pohlady)) {
                    std::vector<Pohlad> doplnok;
                    for (const Pohlad& p : *pohlady.get(d->poz)) {
                        const double v = p.bb.vyska() * S;
                        if (std::all_of(vysky.begin(), vysky.end(), [&](double w) { return std::fabs(v - w) > 1.5; }))
                            doplnok.push_back(p);
                    }
                    // Mirroring changes nothing in a view without holes only
                    // when its outline is the same end for end.
                    const bool mozno =
                        !doplnok.empty() && std::all_of(doplnok.begin(), doplnok.end(), [&](const Pohlad& p) {
                            if (!_kruhy(*pr, p.bb).empty()) return false;
                            const auto it = bloky.find(p.meno);
                            return it != bloky.end() && _drazky(*pr, p.bb, it->second).empty() &&
                                   sumerny(_zluc(_zacel_skryte(_usecky(it->second->ents()))), p.bb);
                        });
                    if (mozno) {
                        pv.insert(pv.end(), doplnok.begin(), doplnok.end());
                        dvojnik_info =
                            QStringLiteral("chýbajúci pohľad na pásnicu prevzatý od zrkadlového zvarenca ") + d->poz +
                            QStringLiteral(" („spiegelgleich\" na liste) — bez otvorov, zrkadlenie nič nemení");
                        plochy_pohladov();
                    }
                }
            if (chybaju || (rez->kod == QLatin1String("M") && pv.size() < 2)) {
                QStringList v;
                for (const double x : vysky) v << g(x);
                bez(pocet,
                    zv + QStringLiteral(": list ukazuje len ") + QString::number(pv.size()) +
                        QStringLiteral(" pohľad hlavného profilu (výška ") + v.join(QStringLiteral(", ")) +
                        QStringLiteral(" mm) — chýba pohľad na druhú plochu, jej diery by výkres neurčoval, ručne"));
                return;
            }
            if (!koty_hotove) {
                koty_listu = kotovanie(*pr, S, &nesediace_listu);
                koty_hotove = true;
            }
            HlavnyDiel h;
            try {
                h = vycisti_diel(*pr, pv, S, r.dlzka, koty_listu);
            } catch (const NespracovatelnyPohlad& e) {
                bez(pocet, zv + QStringLiteral(": ") + e.reason());
                return;
            }
            const QStringList nevzate = _nevzate_v_pohladoch(*pr, pv);
            const QStringList koty_proti = _koty_proti_kresbe(h, pv, nesediace_listu, S);
            const auto ploch = plochy_vykres(h, S, r.poz, rez->nazov, r.dlzka, r.material);
            Zoznam rs;
            {
                QTemporaryDir dir(QDir(QDir::tempPath()).filePath(QStringLiteral("velbrant-bocad-XXXXXX")));
                if (!dir.isValid())
                    throw base::IOError(QStringLiteral("dočasný priečinok sa nedá vytvoriť: ") + dir.errorString());
                const QString cesta = dir.filePath(_meno_suboru(r.poz) + QStringLiteral(".dxf"));
                const Zabudni zabudni{cesta};  // before the folder goes
                ploch->saveas(cesta);
                // The sheet's dimensions stood up to 80 mm of its paper from
                // their views: at 1:S that is 80·S in the 1:1 drawing, which
                // its "M 1:1" stamp alone would cap at 80.
                drawing::diely::nacitaj(cesta)->set_attr(drawing::diely::VLB_DOSAH, 80.0 * S);
                rs = plochy(cesta);
            }
            if (rs.empty()) {
                bez(pocet, zv + QStringLiteral(": plochý výkres hlavného dielu nedal žiadny diel — ručne"));
                return;
            }
            for (Vysledok& v : rs) {
                // Read from the main part's blocks, which the Bocad reader
                // knows, through a drawing of their own: of the sheet's model
                // space the record was read from nothing.
                v._ucet.v = std::make_shared<const drawing::diery::UcetDielu>();
                v.pozicia = r.poz;
                v.pocet = pocet;
                v.profil = r.profil;
                // The list's structural grade in any letter case or spaced
                // ("s235jr" is S235JR); a material of another kind is not.
                if (!r.material.isEmpty() && v.akost.isEmpty() && re_akost().cely(base::akost::zapis(r.material)))
                    v.akost = r.material;
                QStringList varovania;
                for (const QString& t : v.varovania) {
                    if (t.startsWith(QStringLiteral("počet kusov výkres neuvádza"))) continue;
                    // Removed only when the grade is known after all.
                    if (t.startsWith(QStringLiteral("akosť (materiál) výkres neuvádza")) && !v.akost.isEmpty())
                        continue;
                    varovania << t;
                }
                if (r.bez_ks)
                    varovania << QString::fromUtf8("riadok kusovníka ") + r.poz +
                                     QString::fromUtf8(
                                         " nemá počet kusov (stĺpec Stk.) — počíta sa 1 na zvarenec, overiť");
                if (!ine_mierky.isEmpty())
                    varovania << QString::fromUtf8("pečiatka uvádza aj inú mierku („") +
                                     ine_mierky.join(QString::fromUtf8("“, „")) +
                                     QString::fromUtf8("“) — použitá mierka 1:") + g(S) +
                                     QString::fromUtf8(", pri ktorej výšky pohľadov sedia s profilom; overiť");
                v.varovania = varovania;
                v.info.prepend(zv +
                               QStringLiteral(": pripojené plechy, skrutky, zvary a ich kóty odstránené, prečítané ") +
                               QString::number(h.pohlady.size()) + QStringLiteral(" pohľady hlavného profilu, ") +
                               QString::number(h.koty.size()) + QStringLiteral(" kót"));
                if (!dvojnik_info.isEmpty()) v.info.insert(1, dvojnik_info);
                if (rs.size() > 1)
                    v.kontrola << zv + QStringLiteral(": plochý výkres hlavného dielu dal ") +
                                      QString::number(rs.size()) + QStringLiteral(" diely — ručne");
                if (!nevzate.isEmpty())
                    v.kontrola << zv + QString::fromUtf8(": v pohľadoch hlavného dielu je, čo čítanie nevzalo (") +
                                      nevzate.join(QStringLiteral("; ")) +
                                      QString::fromUtf8(") — diera, výrez alebo údaj dielu? ručne");
                // No view of the main part is one of its section: the list's
                // section is named with the refusal, as what no view draws.
                if (v.kontrola.contains(tekla::diel::ZIADNY_POHLAD) && !base::py::strip(r.profil).isEmpty())
                    v.kontrola << zv + QString::fromUtf8(": žiadny pohľad hlavného dielu nekreslí profil „") +
                                      base::py::strip(r.profil) + QString::fromUtf8("“ z kusovníka — ručne");
                if (!koty_proti.isEmpty())
                    v.kontrola << zv + QString::fromUtf8(": kóty hlavného dielu odporujú kresbe (") +
                                      koty_proti.join(QStringLiteral("; ")) +
                                      QString::fromUtf8(") — rozmer dielu z nich nie je istý; ručne");
                if (v.kontrola.isEmpty()) {
                    if (std::fabs(v.dlzka - r.dlzka) > 1.0) {
                        v.kontrola << zv + QStringLiteral(": dĺžka z pohľadov ") + g(v.dlzka) +
                                          QStringLiteral(" ≠ kusovník ") + g(r.dlzka) + QStringLiteral(" — ručne");
                    } else if (v.dlzka != r.dlzka && v.ak.empty() && v.ak_dalsie.empty() && v.ik.empty()) {
                        v.info << QStringLiteral("dĺžka z kresby ") + g(v.dlzka) + QStringLiteral(" → ") + g(r.dlzka) +
                                      QStringLiteral(" z kusovníka");
                        v.dlzka = r.dlzka;
                    }
                }
                prevedene.emplace_back(out.size(), z.poz);
                QStringList mena;
                for (const Pohlad& p : pv) mena << p.meno;
                pohlady_zaznamov.emplace_back(out.size(), mena);
                out.push_back(std::move(v));
            }
        };
        try {
            zvarenec();
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception& e) {
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(zaciatok), out.end());
            std::erase_if(prevedene, [&](const auto& p) { return p.first >= zaciatok; });
            std::erase_if(pohlady_zaznamov, [&](const auto& p) { return p.first >= zaciatok; });
            const RiadokKusovnika* r2 = hlavny_riadok(z);
            out.push_back(
                _bez_diela(r2 ? r2->poz : z.poz, ako_int(z.pocet), r2 ? r2->profil : QString(), r2 ? r2->dlzka : 0.0,
                           QStringLiteral("zvarenec ") + z.poz + QStringLiteral(": chyba pri čítaní listu (") +
                               base::describe(e) + QStringLiteral(") — ručne")));
        }
        if (z.pocet_neprecitany)
            for (std::size_t i = zaciatok; i < out.size(); ++i)
                out[i].varovania << QStringLiteral("počet zvarencov za TOTAL sa neprečítal — počíta sa 1");
    }
    // One position as the main part of several assemblies: each count stands
    // in its own record.
    std::map<QString, QStringList> zvarence_pozicie;
    for (const auto& [i, zp] : prevedene)
        if (!zvarence_pozicie[out[i].pozicia].contains(zp)) zvarence_pozicie[out[i].pozicia] << zp;
    for (const auto& [i, zp] : prevedene) {
        const QStringList& l = zvarence_pozicie[out[i].pozicia];
        if (l.size() > 1)
            out[i].varovania << QStringLiteral("pozícia ") + out[i].pozicia +
                                    QStringLiteral(" je hlavným dielom viacerých zvarencov (") +
                                    l.join(QStringLiteral(", ")) +
                                    QStringLiteral(") — počty sú v samostatných záznamoch");
    }
    _odovzdaj_ucet(*doc, out, zvarence, pohlady_zaznamov);
    return out;
}

std::unordered_set<QString> _bloky_mimo_pohladov(const Prvky& pr, const std::unordered_set<QString>& pohlady,
                                                 const std::unordered_set<QString>& pozicie) {
    // Each part's or bolt's block: its edges' and its circles' box.
    struct Blok {
        QString meno;
        Box bb;
        bool vzaty = false;
    };
    std::vector<Blok> bloky;
    std::vector<Box> vzate;  // the views' boxes and those of the blocks by them
    std::unordered_set<QString> videne;
    for (const BlokListu& b : pr.bloky) {
        if (b.vrstva != QLatin1String("3") && b.vrstva != QLatin1String("5")) continue;
        if (!videne.insert(b.meno).second) continue;
        std::optional<Box> bb = _bbox(b.ents());
        for (const dxf::entities::Entity* e : b.ents()) {
            if (e->dxftype() != "CIRCLE") continue;
            const dxf::tags::Vec3 c = e->dxf().get_vec3("center");
            const double r = e->dxf().get_double("radius", 0.0);
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r)) continue;
            const Box k{c.x - r, c.y - r, c.x + r, c.y + r};
            bb =
                bb ? Box{std::min(bb->x0, k.x0), std::min(bb->y0, k.y0), std::max(bb->x1, k.x1), std::max(bb->y1, k.y1)}
                   : k;
        }
        if (!bb) continue;  // a block that draws nothing stands nowhere
        if (pohlady.count(b.meno)) vzate.push_back(*bb);
        else
            bloky.push_back({b.meno, *bb});
    }
    if (vzate.empty()) return {};
    double h = 0.0;
    for (const Box& b : vzate) h = std::max(h, std::min(b.sirka(), b.vyska()));
    const double dosah = 2.0 * h;
    const auto blizko = [&](const Box& a, const Box& b) {
        const double dx = std::max({0.0, a.x0 - b.x1, b.x0 - a.x1});
        const double dy = std::max({0.0, a.y0 - b.y1, b.y0 - a.y1});
        return std::hypot(dx, dy) <= dosah;
    };
    // A label of a listed position pointing into a block takes it.
    for (const Popis& p : _popisy(pr)) {
        if (!pozicie.count(p.text)) continue;
        for (Blok& b : bloky)
            for (const auto& [x, y] : p.konce)
                if (x >= b.bb.x0 - 0.5 && x <= b.bb.x1 + 0.5 && y >= b.bb.y0 - 0.5 && y <= b.bb.y1 + 0.5)
                    b.vzaty = true;
    }
    std::vector<std::size_t> rad;
    for (std::size_t i = 0; i < bloky.size(); ++i)
        if (bloky[i].vzaty) rad.push_back(i);
    const auto ber = [&](const Box& k) {
        for (std::size_t i = 0; i < bloky.size(); ++i)
            if (!bloky[i].vzaty && blizko(k, bloky[i].bb)) {
                bloky[i].vzaty = true;
                rad.push_back(i);
            }
    };
    for (const Box& v : vzate) ber(v);
    while (!rad.empty()) {
        const std::size_t i = rad.back();
        rad.pop_back();
        ber(bloky[i].bb);
    }
    std::unordered_set<QString> out;
    for (const Blok& b : bloky)
        if (!b.vzaty) out.insert(b.meno);
    return out;
}

void _odovzdaj_ucet(const dxf::entities::Document& doc, Zoznam& out, const std::vector<Zvarenec>& zvarence,
                    const std::vector<std::pair<std::size_t, QStringList>>& pohlady_zaznamov) {
    if (out.empty()) return;
    // The positions of the sheet's lists: a label naming one is a label the
    // reading took (of the main part, or of a part the list carries).
    std::unordered_set<QString> pozicie;
    for (const Zvarenec& z : zvarence) {
        pozicie.insert(z.poz);
        for (const RiadokKusovnika& r : z.riadky) pozicie.insert(r.poz);
    }
    std::unordered_map<QString, std::vector<std::size_t>> vlastnici;  // a view's block -> its records
    for (const auto& [i, mena] : pohlady_zaznamov)
        for (const QString& m : mena) vlastnici[m].push_back(i);
    std::vector<drawing::diery::UcetDielu> u(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i]._ucet.v) u[i] = *out[i]._ucet.v;
    // A part or bolt far from every view read, which no label of a listed
    // position points at, is drawn on the sheet beside its assemblies: the
    // account names it, the reading never went through it.
    std::unordered_set<QString> mimo;
    {
        std::unordered_set<QString> pohlady;
        for (const auto& [i, mena] : pohlady_zaznamov)
            for (const QString& m : mena) pohlady.insert(m);
        try {
            mimo = _bloky_mimo_pohladov(Prvky(doc), pohlady, pozicie);
        } catch (const base::KeyError&) {
            mimo.clear();  // a reference to a block the drawing lacks: its reading refused it already
        }
    }
    // The sheet's blocks on the export's numbered layers: the reading went
    // through them for the assemblies' views, bolts, dimensions, labels,
    // notes, parts lists and the frame. A block on any other layer is no
    // Bocad object, and the sheet's account names what it draws. A view's
    // block is its records'; every other one the whole sheet's, on the
    // first record. A label's block and a part's block answer for the texts
    // the reading took as labels, each by itself: another text there (a
    // count beside a label, a label of a count or a caption) is the
    // account's. A label of a mark alone that no list of the sheet carries
    // names a part the sheet has neither a row nor a view of (a renumbered
    // drawing, a row the list lacks): the mark with its labels' texts, each
    // mark once.
    std::map<QString, std::vector<QString>> cudzie;
    for (const dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const QString vrstva = e->dxf().get_str("layer");
        if (!detail::re_vrstva().match(vrstva).hasMatch()) continue;
        const QString cislo = _vrstva(vrstva);
        const QString meno = e->as<dxf::entities::Insert>()->name();
        const bool popisy = cislo == QLatin1String("3") || cislo == QLatin1String("23");
        std::vector<QString> citane;
        if (const dxf::entities::BlockLayout* b = popisy ? doc.blocks().get(meno) : nullptr) {
            bool prvy = true;
            for (const dxf::entities::Entity* x : *b) {
                const std::vector<TextBloku> texty = _texty_bloku(Entity{x});
                if (texty.empty()) continue;
                // A label's first text names its part (_popisy); every text
                // of a part's block is read as a label.
                const bool stitok = cislo == QLatin1String("3") || prvy;
                prvy = false;
                if (std::any_of(texty.begin(), texty.end(), [&](const TextBloku& t) {
                        return (stitok && pozicie.count(t.text)) || re_zrkadlo().fullmatch(t.text).hasMatch();
                    })) {
                    citane.push_back(x->handle());
                    continue;
                }
                // A label's mark is its first line; every text of a part's
                // block is one. A sheet without lists names no part at all.
                if (!stitok || zvarence.empty()) continue;
                for (std::size_t k = 0; k < (cislo == QLatin1String("3") ? texty.size() : 1); ++k) {
                    const QString& t = texty[k].text;
                    if (base::figury::tvar(t) || !flat::ucet::samotna_znacka(t)) continue;
                    std::vector<QString>& h = cudzie[t];
                    // A text of one line is the label whole; the other lines
                    // of one of several stand for themselves.
                    if (texty.size() == 1) h.push_back(x->handle());
                }
            }
        }
        if (popisy) u.front().po_textoch.push_back(e->handle());
        const auto it = vlastnici.find(meno);
        if (it == vlastnici.end() && mimo.count(meno)) continue;
        if (it == vlastnici.end()) {
            u.front().listu.push_back(e->handle());
            u.front().listu.insert(u.front().listu.end(), citane.begin(), citane.end());
            continue;
        }
        for (std::size_t i : it->second) {
            u[i].prvky.push_back(e->handle());
            u[i].bloky.push_back(e->handle());
            u[i].prvky.insert(u[i].prvky.end(), citane.begin(), citane.end());
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        if (i == 0 || out[i]._ucet.v || !u[i].prvky.empty())
            out[i]._ucet.v = std::make_shared<const drawing::diery::UcetDielu>(std::move(u[i]));
    // Each such mark a manual record of its own, its labels named there.
    for (const auto& [znacka, handles] : cudzie) {
        Vysledok v =
            _bez_diela(znacka, 0, QString(), 0,
                       QStringLiteral("štítok „") + znacka + QStringLiteral("“ označuje pozíciu ") + znacka +
                           QStringLiteral(", ktorú kusovníky listu neuvádzajú — diel ") + znacka +
                           QStringLiteral(" list nemá (prečíslovaný výkres, chýbajúci riadok kusovníka?), ručne"));
        auto uv = std::make_shared<drawing::diery::UcetDielu>();
        uv->pomenovane = handles;
        v._ucet.v = std::move(uv);
        out.push_back(std::move(v));
    }
}

// ---------------------------------------------------------------------------
// Connections

void pripoj_bocad(drawing::prevod::Citacky& c) {
    c.je_bocad = [](const dxf::entities::Document& d) { return je_bocad(d); };
    c.bocad = [](const QString& p) { return spracuj(p); };
}

void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s) {
    s.je_bocad = [](const dxf::entities::Document& d) { return je_bocad(d); };
    s.bloky_dielov = [](const dxf::entities::Document& d) { return bloky_dielov(d); };
}

}  // namespace bocad
