// Parts-list tables of Tekla sheets: the single-part list in a sheet
// corner, the assembly material lists, the sheet headings and the scale.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/harky_suboru.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"
#include "tekla/tekla_pohlady_detail.hpp"

namespace tekla::tekla_dxf {

namespace {

using namespace Qt::StringLiterals;

QRegularExpression tekla_dxf_tabulky_rx(const char* vzor, bool bez_velkosti = false) {
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (bez_velkosti) o |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(base::to_q(vzor), o);
}

bool tekla_dxf_tabulky_cely(const QRegularExpression& r, const QString& t) {
    const QRegularExpressionMatch m =
        r.match(t, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() && m.capturedEnd(0) == t.size();
}

// The block references placed directly in a layout, in stored order.
std::vector<const dxf::entities::Insert*> vlozenia(const dxf::entities::BaseLayout& l) {
    std::vector<const dxf::entities::Insert*> out;
    for (const dxf::entities::Entity* e : l) {
        if (e == nullptr) continue;
        if (const auto* i = e->as<dxf::entities::Insert>()) out.push_back(i);
    }
    return out;
}

bool ma_blok(const dxf::entities::Document& doc, const QString& meno) { return doc.blocks().get(meno) != nullptr; }

// The visible attributes of reference `i` as texts where they stand.
void atributy_vlozenia(const dxf::entities::Insert& i, std::vector<TextBloku>& out) {
    for (const dxf::entities::Entity* a : i.attribs()) {
        if (!a || !a->is_alive() || (a->dxf().get_int("flags", 0) & 1)) continue;
        const dxf::tags::Vec3 p = a->dxf().get_vec3("insert");
        if (std::isfinite(p.x) && std::isfinite(p.y))
            out.push_back({base::py::strip(a->dxf().get_str("text")), p.x, p.y, a->handle()});
    }
}

}  // namespace

VlozeniaBlokov _vlozenia_blokov(const dxf::entities::Document& doc) {
    VlozeniaBlokov out;
    for (const dxf::entities::Layout* l : doc.layouts())
        for (const dxf::entities::Insert* i : vlozenia(*l)) out[i->name()].push_back(i);
    return out;
}

std::vector<TextBloku> _texty_tabulky(const dxf::entities::Document& doc, const QString& meno) {
    return _texty_tabulky(doc, meno, _vlozenia_blokov(doc));
}

std::vector<TextBloku> _texty_tabulky(const dxf::entities::Document& doc, const QString& meno,
                                      const VlozeniaBlokov& vlozenia_blokov) {
    std::vector<TextBloku> out = _texty(doc, meno);
    // A block defining no attribute has none on its references (a constant
    // one the reading gave its references as theirs).
    const dxf::entities::BlockLayout* b = doc.blocks().get(meno);
    bool definuje = false;
    if (b)
        for (const dxf::entities::Entity* e : *b)
            definuje = definuje || (e && e->type() == dxf::entities::TypeId::AttDef);
    if (!definuje) return out;
    if (const auto it = vlozenia_blokov.find(meno); it != vlozenia_blokov.end())
        for (const dxf::entities::Insert* i : it->second) atributy_vlozenia(*i, out);
    return out;
}

std::vector<TextBloku> _texty_tabulky(const dxf::entities::Document& doc, const dxf::entities::Insert& i) {
    std::vector<TextBloku> out = _texty(doc, i.name());
    atributy_vlozenia(i, out);
    return out;
}

namespace {

// The texts of a list's header row: every text on the baseline of caption
// `lab` (within `km` units, the list's measure), whether the vocabulary
// knows its caption or not (a column it does not read keeps its cells).
std::vector<const TextBloku*> rad_hlaviciek(const std::vector<TextBloku>& tx, const TextBloku& lab, double km) {
    std::vector<const TextBloku*> out;
    for (const TextBloku& t : tx)
        if (!t.text.isEmpty() && std::fabs(t.y - lab.y) <= km) out.push_back(&t);
    return out;
}

// Whether cell `t` stands in the column of caption `lab`: of the header
// row's texts `lab` is the nearest to it across, and it lies within the
// column's span (as far as the neighbouring caption, at least 12 units of
// the list's measure `km`): a template may set its cells off their captions.
bool v_stlpci(const TextBloku& t, const TextBloku& lab, const std::vector<const TextBloku*>& rad, double km) {
    const double d = std::fabs(t.x - lab.x);
    double sused = 0.0;
    for (const TextBloku* h : rad) {
        if (h == &lab) continue;
        if (std::fabs(t.x - h->x) < d) return false;
        const double g = std::fabs(h->x - lab.x);
        if (g > 0.0 && (sused == 0.0 || g < sused)) sused = g;
    }
    return d < std::max(12.0 * km, sused);
}

}  // namespace

double _miera_zoznamu(const dxf::entities::Document& doc, const QString& meno) {
    return _miera_zoznamu(doc, meno, _vlozenia_blokov(doc));
}

double _miera_zoznamu(const dxf::entities::Document& doc, const QString& meno, const VlozeniaBlokov& vlozenia_blokov) {
    std::vector<double> vysky;
    const auto pridaj = [&](double h) {
        if (h > 0.0 && std::isfinite(h)) vysky.push_back(h);
    };
    _ents(doc, meno, [&](const dxf::entities::Entity& e) {
        if (e.dxftype() == "TEXT" || e.dxftype() == "MTEXT") pridaj(dxf::entities::shown_height(e));
        return true;
    });
    // The cells its references hold as visible attributes.
    if (const auto it = vlozenia_blokov.find(meno); it != vlozenia_blokov.end())
        for (const dxf::entities::Insert* i : it->second)
            for (const dxf::entities::Entity* a : i->attribs())
                if (a && a->is_alive() && !(a->dxf().get_int("flags", 0) & 1))
                    pridaj(a->dxf().get_double("height", 0.0));
    if (vysky.empty()) return 1.0;
    std::nth_element(vysky.begin(), vysky.begin() + static_cast<std::ptrdiff_t>(vysky.size() / 2), vysky.end());
    const double km = std::max(1.0, vysky[vysky.size() / 2] / 2.5);
    return std::isfinite(km) ? km : 1.0;
}

QStringList _bloky_tabuliek(const dxf::entities::Document& doc) {
    QStringList mena;
    QSet<QString> videne;  // a sheet has one reference per drawn object: thousands
    for (const dxf::entities::Layout* l : doc.layouts()) {
        for (const dxf::entities::Insert* i : vlozenia(*l)) {
            const QString n = i->name();
            bool kresba = false;
            for (std::string_view p : _BLOKY_KRESBY)
                if (n.startsWith(QLatin1String(p.data(), static_cast<qsizetype>(p.size())))) kresba = true;
            if (kresba || videne.contains(n)) continue;
            videne.insert(n);
            mena << n;
        }
    }
    QStringList prve, ostatne;
    for (const QString& n : mena) (base::py::lower(n).contains(QLatin1String("part_list")) ? prve : ostatne) << n;
    return prve + ostatne;
}

std::vector<std::vector<TextBloku>> _rady_textov(const std::vector<TextBloku>& tx, double tol) {
    std::vector<TextBloku> s = tx;
    std::stable_sort(s.begin(), s.end(), [](const TextBloku& a, const TextBloku& b) { return a.y > b.y; });
    std::vector<std::vector<TextBloku>> rady;
    for (const TextBloku& t : s) {
        if (!rady.empty() && rady.back().front().y - t.y <= tol) rady.back().push_back(t);
        else
            rady.push_back({t});
    }
    for (auto& r : rady)
        std::stable_sort(r.begin(), r.end(), [](const TextBloku& a, const TextBloku& b) { return a.x < b.x; });
    return rady;
}

long long collections_mode(const std::vector<long long>& vals) {
    if (vals.empty()) throw base::ValueError(std::string("collections_mode: prázdny zoznam"));
    std::vector<std::pair<long long, int>> pocty;  // first-seen order
    for (long long v : vals) {
        auto it = std::find_if(pocty.begin(), pocty.end(), [&](const auto& p) { return p.first == v; });
        if (it == pocty.end()) pocty.push_back({v, 1});
        else
            ++it->second;
    }
    auto best = pocty.begin();
    for (auto it = pocty.begin(); it != pocty.end(); ++it)
        if (it->second > best->second) best = it;
    return best->first;
}

Zaznam _tabulka(const dxf::entities::Document& doc, QString* blok, const QStringList& znacky) {
    static const QStringList ROLY = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
    static const QRegularExpression ZNACKA = tekla_dxf_tabulky_rx(R"([^\s:]*\d[^\s:]*)");
    // The first list read, for a sheet where no list holds a row of the
    // part's mark.
    std::optional<std::pair<QString, Zaznam>> prvy;
    const VlozeniaBlokov v = _vlozenia_blokov(doc);
    for (const QString& meno : _bloky_tabuliek(doc)) {
        if (!ma_blok(doc, meno)) continue;
        const std::vector<TextBloku> tx = _texty_tabulky(doc, meno, v);
        const double km = _miera_zoznamu(doc, meno, v);
        Zaznam rec;
        // Each column by its caption in any of the words a list heads it
        // with ("Güte", "QTY", "LENGTH [mm]"), the one vocabulary of the
        // assembly lists; a caption is never a column's value.
        const auto rola_textu = [](const TextBloku& t) -> QString { return rola_stlpca(t.text); };
        for (const QString& rola : ROLY) {
            auto lab = std::find_if(tx.begin(), tx.end(), [&](const TextBloku& t) { return rola_textu(t) == rola; });
            if (lab == tx.end()) continue;
            const TextBloku* best = nullptr;
            double bdy = 0.0, bdx = 0.0;
            const std::vector<const TextBloku*> rad = rad_hlaviciek(tx, *lab, km);
            for (const TextBloku& t : tx) {
                if (t.text.isEmpty() || !rola_textu(t).isEmpty()) continue;
                const double dy = t.y - lab->y, dx = std::fabs(t.x - lab->x);
                if (!(dy > 0.0 && dy < 8.0 * km && v_stlpci(t, *lab, rad, km))) continue;
                if (best == nullptr || dy < bdy || (dy == bdy && dx < bdx)) best = &t, bdy = dy, bdx = dx;
            }
            if (best != nullptr) rec.insert_or_assign(rola, best->text);
        }
        const bool zoznam = base::py::lower(meno).contains(QLatin1String("part_list")) && !rec.empty();
        const QString* mark = rec.get(QStringLiteral("MARK"));
        const QString* prof = rec.get(QStringLiteral("PROFILE"));
        if (zoznam || (mark != nullptr && tekla_dxf_tabulky_cely(ZNACKA, *mark) && prof != nullptr &&
                       !prof->isEmpty() && drawing::diery::znamy_profil(*prof))) {
            // The part's row is the row of its mark, wherever it stands in
            // the list and whichever list holds it; the list nearest the
            // header is the part's only where no list holds one.
            if (znacky.isEmpty() || (mark != nullptr && znacky.contains(*mark))) {
                if (blok) *blok = meno;
                return rec;
            }
            for (const Zaznam& z : _riadky_zoznamu(doc, meno))
                if (const QString* m = z.get(QStringLiteral("MARK")); m && znacky.contains(*m)) {
                    if (blok) *blok = meno;
                    return z;
                }
            if (!prvy) prvy.emplace(meno, std::move(rec));
        }
    }
    if (!prvy) return {};
    if (blok) *blok = prvy->first;
    return prvy->second;
}

std::vector<Zaznam> _riadky_zoznamu(const dxf::entities::Document& doc, const QString& blok) {
    static const QStringList ROLY = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
    static const QRegularExpression ZNACKA = tekla_dxf_tabulky_rx(R"([^\s:]*\d[^\s:]*)");
    std::vector<Zaznam> out;
    if (blok.isEmpty() || !ma_blok(doc, blok)) return out;
    const std::vector<TextBloku> tx = _texty_tabulky(doc, blok);
    const auto rola_textu = [](const TextBloku& t) -> QString { return rola_stlpca(t.text); };
    std::map<QString, const TextBloku*> popisy;
    for (const TextBloku& t : tx)
        if (const QString r = rola_textu(t); ROLY.contains(r) && !popisy.count(r)) popisy[r] = &t;
    const auto it_mark = popisy.find(QStringLiteral("MARK"));
    if (it_mark == popisy.end()) return out;
    const TextBloku& lab = *it_mark->second;
    const double km = _miera_zoznamu(doc, blok);
    const std::vector<const TextBloku*> rad = rad_hlaviciek(tx, lab, km);
    // The rows stand above the captions, one mark each, in the marks' order
    // upwards.
    std::vector<const TextBloku*> znacky;
    for (const TextBloku& t : tx)
        if (!t.text.isEmpty() && rola_textu(t).isEmpty() && t.y > lab.y && v_stlpci(t, lab, rad, km) &&
            tekla_dxf_tabulky_cely(ZNACKA, t.text) && std::isfinite(t.y))
            znacky.push_back(&t);
    std::sort(znacky.begin(), znacky.end(), [](const TextBloku* a, const TextBloku* b) { return a->y < b->y; });
    double tol = 1.5 * km;
    for (std::size_t i = 1; i < znacky.size(); ++i) tol = std::min(tol, 0.45 * (znacky[i]->y - znacky[i - 1]->y));
    for (const TextBloku* z : znacky) {
        Zaznam rec;
        for (const QString& rola : ROLY) {
            const auto p = popisy.find(rola);
            if (p == popisy.end()) continue;
            const TextBloku* best = nullptr;
            const std::vector<const TextBloku*> rad_roly = rad_hlaviciek(tx, *p->second, km);
            for (const TextBloku& t : tx) {
                if (t.text.isEmpty() || !rola_textu(t).isEmpty() || std::fabs(t.y - z->y) > tol ||
                    !v_stlpci(t, *p->second, rad_roly, km))
                    continue;
                if (best == nullptr || std::fabs(t.x - p->second->x) < std::fabs(best->x - p->second->x)) best = &t;
            }
            if (best != nullptr) rec.insert_or_assign(rola, best->text);
        }
        out.push_back(std::move(rec));
    }
    return out;
}

std::vector<std::pair<QString, QString>> _necitane_stlpce(const dxf::entities::Document& doc, const QString& blok,
                                                          const QString& znacka) {
    std::vector<std::pair<QString, QString>> out;
    if (blok.isEmpty() || znacka.isEmpty() || !ma_blok(doc, blok)) return out;
    const std::vector<TextBloku> tx = _texty_tabulky(doc, blok);
    const TextBloku* lab = nullptr;
    for (const TextBloku& t : tx)
        if (rola_stlpca(t.text) == QLatin1String("MARK")) {
            lab = &t;
            break;
        }
    if (lab == nullptr) return out;
    const double km = _miera_zoznamu(doc, blok);
    const std::vector<const TextBloku*> rad = rad_hlaviciek(tx, *lab, km);
    // The row of the mark: its cell in the mark's column, above the heads.
    const TextBloku* riadok = nullptr;
    for (const TextBloku& t : tx)
        if (base::py::strip(t.text) == znacka && t.y > lab->y && std::isfinite(t.y) && v_stlpci(t, *lab, rad, km) &&
            (riadok == nullptr || t.y < riadok->y))
            riadok = &t;
    if (riadok == nullptr) return out;
    for (const TextBloku* h : rad) {
        if (!rola_stlpca(h->text).isEmpty()) continue;
        const TextBloku* bunka = nullptr;
        for (const TextBloku& t : tx)
            if (!t.text.isEmpty() && &t != riadok && std::fabs(t.y - riadok->y) <= km && v_stlpci(t, *h, rad, km) &&
                (bunka == nullptr || std::fabs(t.x - h->x) < std::fabs(bunka->x - h->x)))
                bunka = &t;
        if (bunka != nullptr) out.emplace_back(h->text, bunka->text);
    }
    return out;
}

QString _riadok_zoznamu_bez_popisov(const dxf::entities::Document& doc, const QString& znacka) {
    if (base::py::strip(znacka).isEmpty()) return {};
    const VlozeniaBlokov v = _vlozenia_blokov(doc);
    for (const QString& meno : _bloky_tabuliek(doc)) {
        if (!ma_blok(doc, meno)) continue;
        const std::vector<TextBloku> tx = _texty_tabulky(doc, meno, v);
        const double km = _miera_zoznamu(doc, meno, v);
        // A list whose mark has its caption is read by its columns.
        if (std::any_of(tx.begin(), tx.end(),
                        [](const TextBloku& t) { return rola_stlpca(t.text) == QLatin1String("MARK"); }))
            continue;
        for (const TextBloku& z : tx) {
            if (base::py::strip(z.text) != znacka || !std::isfinite(z.y)) continue;
            std::vector<const TextBloku*> rad;
            bool udaj = false;
            for (const TextBloku& t : tx) {
                if (t.text.isEmpty() || !std::isfinite(t.x) || std::fabs(t.y - z.y) > km) continue;
                rad.push_back(&t);
                const QString s = base::py::strip(t.text);
                udaj = udaj || (&t != &z && (drawing::slovnik::je_akost(s) || drawing::diery::znamy_profil(s)));
            }
            if (!udaj) continue;
            std::stable_sort(rad.begin(), rad.end(),
                             [](const TextBloku* a, const TextBloku* b) { return a->x < b->x; });
            QStringList texty;
            for (const TextBloku* t : rad) texty << base::py::strip(t->text);
            return texty.join(QLatin1Char(' '));
        }
    }
    return {};
}

QString _riadok_dielu_bez_znacky(const dxf::entities::Document& doc, QString* blok) {
    const VlozeniaBlokov v = _vlozenia_blokov(doc);
    for (const QString& meno : _bloky_tabuliek(doc)) {
        if (!ma_blok(doc, meno)) continue;
        const std::vector<TextBloku> tx = _texty_tabulky(doc, meno, v);
        // A list whose mark has its caption is read by its columns; a
        // heading states its mark.
        if (tx.empty() || tekla::harky_suboru::nadpis_textu(tx.front().text).has_value() ||
            std::any_of(tx.begin(), tx.end(),
                        [](const TextBloku& t) { return rola_stlpca(t.text) == QLatin1String("MARK"); }))
            continue;
        // Its rows, each once, left to right (sorted: a list holds
        // thousands of texts).
        std::vector<TextBloku> miesta;
        for (const TextBloku& t : tx)
            if (!t.text.isEmpty() && std::isfinite(t.x) && std::isfinite(t.y)) miesta.push_back(t);
        for (const std::vector<TextBloku>& rad : _rady_textov(miesta, 1.0)) {
            if (rad.size() < 3 || std::none_of(rad.begin(), rad.end(), [](const TextBloku& t) {
                    const QString s = base::py::strip(t.text);
                    return drawing::slovnik::je_akost(s) || drawing::diery::znamy_profil(s);
                }))
                continue;
            QStringList texty;
            for (const TextBloku& t : rad) texty << base::py::strip(t.text);
            if (blok) *blok = meno;
            return texty.join(QLatin1Char(' '));
        }
    }
    return {};
}

namespace {

// The quantity a row states, read whole ("4", "4,0"), or none ("2,5",
// "4 O"): the row then keeps its text, which the record names.
std::optional<long long> cele_mnozstvo(const QString& t) {
    const base::figury::Figura f = base::figury::pocet(t);
    if (!f.ok()) return std::nullopt;
    return f.pocet;
}

std::optional<long long> cele_cislo_textu(const QString& t) {
    const std::optional<long long> v = base::py::parse_int(base::py::strip(t).toStdString());
    return v;
}

// The tables of the block `meno` read as one assembly material list, before
// acceptance.
Kusovnik tabulka_zostavy(const dxf::entities::Document& doc, const QString& meno,
                         std::map<QString, QStringList>* texty_riadkov, std::vector<NecitanyRiadok>* necitane) {
    static const QRegularExpression ZOSTAVY =
        tekla_dxf_tabulky_rx(R"(ASSEMBLY\s*:?\s*\S+\s*:\s*(\d+)\s*-?\s*PCS)", true);
    static const QRegularExpression LEN_CISLA = tekla_dxf_tabulky_rx(R"([\d.,]+)");
    static const QRegularExpression TOKEN = tekla_dxf_tabulky_rx(R"([^\s:]+)");
    static const QRegularExpression CISLICA = tekla_dxf_tabulky_rx(R"(\d)");
    Kusovnik out;
    std::vector<TextBloku> tx;
    // A text without a finite place cannot stand in any row or column.
    for (const TextBloku& t : _texty_tabulky(doc, meno))
        if (!t.text.isEmpty() && std::isfinite(t.x) && std::isfinite(t.y) && std::fabs(t.y) < 1e12) tx.push_back(t);
    std::vector<const TextBloku*> hlavicky;
    int s_rolou_mark = 0;
    for (const TextBloku& t : tx) {
        const QString rola = rola_stlpca(t.text);
        if (rola.isEmpty()) continue;
        hlavicky.push_back(&t);
        if (rola == QLatin1String("MARK")) ++s_rolou_mark;
    }
    if (hlavicky.size() < 3 || s_rolou_mark == 0) return out;

    const double km = _miera_zoznamu(doc, meno);

    std::vector<long long> yk;
    for (const TextBloku* h : hlavicky) yk.push_back(static_cast<long long>(base::py::round_half_even(h->y / km)));
    const double yh = static_cast<double>(collections_mode(yk)) * km;

    struct Bunka {
        double x;
        std::optional<QString> rola;
    };
    std::vector<Bunka> stlpce;
    for (const TextBloku& t : tx) {
        if (!(std::fabs(t.y - yh) <= 1.5 * km)) continue;
        const QString r = rola_stlpca(t.text);
        stlpce.push_back({t.x, r.isEmpty() ? std::nullopt : std::optional<QString>(r)});
    }
    std::stable_sort(stlpce.begin(), stlpce.end(), [](const Bunka& a, const Bunka& b) {
        if (a.x != b.x) return a.x < b.x;
        return a.rola.value_or(QString()) < b.rola.value_or(QString());
    });

    const auto rady = _rady_textov(tx, km);
    QStringList spojene;
    for (const auto& rad : rady)
        for (const TextBloku& t : rad) spojene << t.text;
    // The assemblies' count, read whole; one that cannot be read leaves each
    // row's quantity with it, which no record then reads as a count.
    long long zostav = 1;
    QString zostav_text;
    const QRegularExpressionMatch mz = ZOSTAVY.match(spojene.join(QLatin1Char(' ')));
    if (mz.hasMatch()) {
        const base::figury::Figura f = base::figury::pocet(mz.captured(1));
        if (f.ok()) zostav = f.pocet;
        else
            zostav_text = mz.captured(0);
    }

    for (const auto& rad : rady) {
        // The header and what stands above it (the assembly line, a title),
        // and a row heading a sub-assembly ("Assembly:"): the table's own
        // texts, under the empty key.
        const auto vlastne = [&] {
            if (texty_riadkov)
                for (const TextBloku& t : rad) (*texty_riadkov)[QString()] << t.handle;
        };
        if (rad.front().y >= yh - 2.0 * km) {
            vlastne();
            continue;
        }
        Zaznam rec;
        for (const TextBloku& t : rad) {
            const Bunka* stlpec = nullptr;
            for (const Bunka& b : stlpce)
                if (b.x <= t.x + 3.5 * km) stlpec = &b;
            if (stlpec == nullptr || !stlpec->rola || rec.contains(*stlpec->rola)) continue;
            rec.insert_or_assign(*stlpec->rola, t.text);
        }
        const QString poz = rec.get(QStringLiteral("MARK")) ? *rec.get(QStringLiteral("MARK")) : QString();
        // A decimal number ("10.5", "1,2") in the position column is no
        // position; a whole number ("12", "1042") is one.
        const bool desatinne = tekla_dxf_tabulky_cely(LEN_CISLA, poz) &&
                               (poz.contains(QLatin1Char('.')) || poz.contains(QLatin1Char(',')));
        const QString prof = rec.get(QStringLiteral("PROFILE")) ? *rec.get(QStringLiteral("PROFILE")) : QString();
        if (poz.isEmpty() || !CISLICA.match(poz).hasMatch() || desatinne || !tekla_dxf_tabulky_cely(TOKEN, poz)) {
            // A row that states a part by its section and count, with no
            // position the list reads: for the reader to name.
            if (necitane && rec.contains(QStringLiteral("QUANTITY")) && drawing::diery::znamy_profil(prof)) {
                NecitanyRiadok n;
                n.pozicia = poz, n.profil = prof;
                for (const TextBloku& t : rad) n.texty << t.text, n.handles << t.handle;
                necitane->push_back(std::move(n));
            }
            continue;
        }
        if (base::py::rstrip(prof).endsWith(QLatin1Char(':'))) {
            vlastne();
            continue;
        }
        // A row without its count in a list that states no assemblies' count
        // either: the 1 piece taken for it is no count the sheet states.
        if (!rec.get(QStringLiteral("QUANTITY")) && !mz.hasMatch())
            rec.insert_or_assign(POCET_NEUVEDENY, QStringLiteral("1"));
        const QString q =
            rec.get(QStringLiteral("QUANTITY")) ? *rec.get(QStringLiteral("QUANTITY")) : QStringLiteral("1");
        const std::optional<long long> n = cele_mnozstvo(q);
        if (n && zostav_text.isEmpty() && *n <= std::numeric_limits<long long>::max() / zostav)
            rec.insert_or_assign(QStringLiteral("QUANTITY"), QString::number(*n * zostav));
        else if (!zostav_text.isEmpty())
            rec.insert_or_assign(QStringLiteral("QUANTITY"),
                                 q + QStringLiteral(" × „") + zostav_text + QStringLiteral("“"));
        else
            rec.insert_or_assign(QStringLiteral("QUANTITY"), q);
        const QString kluc = poz.contains(QLatin1Char('*')) && !prof.isEmpty() ? poz + QLatin1Char('|') + prof : poz;
        if (texty_riadkov)
            for (const TextBloku& t : rad) (*texty_riadkov)[kluc] << t.handle;
        if (auto* bol = out.get(kluc)) {
            // A second row of the mark in another grade: the record keeps
            // it, for the grades the sheet states to be held together.
            const QString m1 =
                (**bol).get(QStringLiteral("MATERIAL")) ? *(**bol).get(QStringLiteral("MATERIAL")) : QString();
            const QString m2 = rec.get(QStringLiteral("MATERIAL")) ? *rec.get(QStringLiteral("MATERIAL")) : QString();
            if (!m2.isEmpty() && m2 != m1) (**bol).insert_or_assign(DALSIA_AKOST, m2);
            if (rec.get(POCET_NEUVEDENY)) (**bol).insert_or_assign(POCET_NEUVEDENY, QStringLiteral("1"));
            const auto a = cele_cislo_textu((**bol).at(QStringLiteral("QUANTITY")));
            const auto b = cele_cislo_textu(rec.at(QStringLiteral("QUANTITY")));
            if (a && b) (**bol).insert_or_assign(QStringLiteral("QUANTITY"), QString::number(*a + *b));
        } else {
            out.insert_or_assign(kluc, std::make_shared<Zaznam>(std::move(rec)));
        }
    }
    return out;
}

}  // namespace

Kusovnik kusovnik_zostavy(const dxf::entities::Document& doc, std::vector<RozporKusovnika>* rozpory,
                          std::map<QString, QStringList>* texty, std::vector<NecitanyRiadok>* necitane) {
    Kusovnik vysledok;
    for (const QString& meno : _bloky_tabuliek(doc)) {
        if (!ma_blok(doc, meno)) continue;
        std::map<QString, QStringList> riadky;
        std::vector<NecitanyRiadok> zle;
        Kusovnik t = tabulka_zostavy(doc, meno, texty ? &riadky : nullptr, necitane ? &zle : nullptr);
        if (t.empty()) continue;
        bool prijata = base::py::lower(meno).contains(QLatin1String("part_list"));
        for (auto it = t.begin(); !prijata && it != t.end(); ++it) {
            const QString* p = it->second->get(QStringLiteral("PROFILE"));
            if (drawing::diery::znamy_profil(p ? *p : QString())) prijata = true;
        }
        if (!prijata) continue;
        if (texty)
            for (const auto& [kluc, h] : riadky) (*texty)[kluc] << h;
        if (necitane) necitane->insert(necitane->end(), zle.begin(), zle.end());
        for (auto& [kluc, rec] : t) {
            if (const auto* bol = vysledok.get(kluc)) {
                const QString q1 = (**bol).at(QStringLiteral("QUANTITY")), q2 = rec->at(QStringLiteral("QUANTITY"));
                if (rozpory != nullptr && q1 != q2) rozpory->push_back({kluc, q1, q2});
                continue;
            }
            vysledok.insert_or_assign(kluc, rec);
        }
    }
    return vysledok;
}

QString varovanie_dvojity_riadok(const RozporKusovnika& r) {
    return u"kusovník: položka "_s + r.kluc + u" je aj v ďalšej tabuľke s počtom "_s + r.dalsi +
           u" ks — platí prvá tabuľka ("_s + r.prvy + u" ks), overiť"_s;
}

// ---------------------------------------------------------------------------
// Headings and scale

namespace {

// The word before a heading's mark: a mark's caption of the one list every
// reader takes (base::figury), its full stop with it, capitalised as the
// templates write it ("Pos.", "POS.", "Item"; "pos. 7" is no heading).
const QRegularExpression& tekla_dxf_tabulky_SLOVO_ZNACKY() { return tekla::harky_suboru::slovo_znacky(); }

// The statements of a heading's texts: each text split at a comma that
// stands between no two digits ("Pos. 1001, Anz. 5, S235JR"; "2,5 ks" is
// one), each stripped, the empty ones left out.
QStringList tekla_dxf_tabulky_vypovede(const QStringList& texty) {
    static const QRegularExpression CIARKA = tekla_dxf_tabulky_rx(R"(,(?!\d)|(?<!\d),)");
    QStringList out;
    for (const QString& t : texty)
        for (const QString& k : t.split(CIARKA)) {
            const QString v = base::py::strip(k);
            if (!v.isEmpty()) out << v;
        }
    return out;
}

std::optional<QString> tekla_dxf_tabulky_nadpis(const QString& prvy) { return tekla::harky_suboru::nadpis_textu(prvy); }

QString tekla_dxf_tabulky_zluc(const QString& t) { return base::py::split(t).join(QLatin1Char(' ')); }

}  // namespace

std::vector<NadpisVykresu> nadpisy_vykresu(const dxf::entities::Document& doc) {
    std::vector<NadpisVykresu> out;
    for (const dxf::entities::Insert* i : vlozenia(doc.modelspace())) {
        const QString n = i->name();
        if (!n.startsWith(QLatin1String("Unknown-")) || !ma_blok(doc, n)) continue;
        std::vector<TextBloku> kept;
        for (const TextBloku& b : _texty_tabulky(doc, *i))
            if (!base::py::strip(b.text).isEmpty()) kept.push_back(b);
        if (kept.empty()) continue;
        QStringList texty;
        for (const TextBloku& b : kept) texty << b.text;
        // A heading's first text sets its mark off ("Pos. 1001,"); a list's
        // column head or cell ("Pos.", "Pos. T3") is none.
        const std::optional<QString> prvy = tekla_dxf_tabulky_nadpis(kept.front().text);
        if (!prvy) continue;
        QStringList citane = texty;
        citane.front() = *prvy;
        const QStringList vypovede = tekla_dxf_tabulky_vypovede(citane);
        const QRegularExpressionMatch m = tekla_dxf_tabulky_SLOVO_ZNACKY().match(vypovede.front());
        NadpisVykresu h;
        h.text = tekla_dxf_tabulky_zluc(texty.join(QLatin1Char(' ')));
        h.handle = i->handle();
        // Its texts held as the reference's attributes, which no handle of
        // its block stands for: each read whole as the heading.
        for (const TextBloku& b : kept)
            for (const dxf::entities::Entity* a : i->attribs())
                if (a && a->handle() == b.handle) {
                    h.atributy << b.handle;
                    base::figury::precitany(b.text);
                }
        // The mark: the one token after its word (a ":" or "#" after the word
        // aside).
        QString zn = base::py::strip(vypovede.front().mid(m.capturedEnd(0)));
        if (zn.startsWith(QLatin1Char(':')) || zn.startsWith(QLatin1Char('#'))) zn = base::py::strip(zn.mid(1));
        if (!zn.isEmpty() && base::py::split(zn).size() == 1) h.znacka = zn;
        // A part's mark written in full, its section after it ("Pos. P12
        // PL10*200, Anz. 2", "Pos. P12 - PL10*200, Anz. 2"): the mark and the
        // section, held with the sheet's other sections of the part.
        if (const QStringList kusy = base::py::split(zn); kusy.size() >= 2) {
            QStringList zvysok = kusy.mid(1);
            if (zvysok.front() == QLatin1String("-") || zvysok.front() == QLatin1String("/")) zvysok.removeFirst();
            const QString profil = zvysok.join(QLatin1Char(' '));
            if (!profil.isEmpty() && drawing::diery::znamy_profil(profil)) h.znacka = kusy.front(), h.profily << profil;
        }
        for (qsizetype k = 1; k < vypovede.size(); ++k) {
            const QString& v = vypovede[k];
            // A request for mirrored pieces: read with the part's other
            // counts (`_zrkadlo_nadpisu`).
            if (base::figury::zrkadlo(v, base::figury::Slovnik::zrkadlo, true)) {
                h.zrkadla << tekla_dxf_tabulky_zluc(v);
                continue;
            }
            if (drawing::slovnik::je_akost(v)) {
                if (h.akost.isEmpty()) h.akost = drawing::slovnik::akost_z_textu(v);
                continue;
            }
            // A length after its letter ("L=2260", "L = 2260 mm"): held with
            // the sheet's other lengths of the part.
            static const QRegularExpression DLZKA = tekla_dxf_tabulky_rx(R"(\AL\s*[=:])");
            if (DLZKA.match(v).hasMatch()) {
                h.dlzky << tekla_dxf_tabulky_zluc(v);
                continue;
            }
            if (base::figury::tvar(v) != base::figury::Druh::pocet) {
                const QString z = tekla_dxf_tabulky_zluc(v);
                if (drawing::diery::znamy_profil(z)) h.profily << z;
                else if (std::any_of(z.begin(), z.end(), [](QChar c) { return c.isDigit(); }) ||
                         !base::figury::pocty_slovom(z).isEmpty())
                    h.necitane << z;
                continue;
            }
            h.pocty << tekla_dxf_tabulky_zluc(v);
            h.figury.push_back(base::figury::pocet(v, base::figury::jednotky_pred()));
        }
        double xmin = kept.front().x, xmax = xmin, ymax = kept.front().y;
        for (const TextBloku& b : kept) {
            xmin = std::min(xmin, b.x);
            xmax = std::max(xmax, b.x);
            ymax = std::max(ymax, b.y);
        }
        h.poloha = {(xmin + xmax) / 2.0, ymax};
        out.push_back(std::move(h));
    }
    return out;
}

namespace {

// An attribute's value read under its tag: a tag that is a caption of a
// count ("QUANTITY", "ANZAHL", "QTY") or of a grade ("MATERIAL", "WERKSTOFF")
// is the value's caption where the value writes none ("12" under
// "QUANTITY" reads as "QUANTITY: 12"); the value as written under any other
// tag, or where it writes its own caption.
QString s_popisom_tagu(const QString& tag, const QString& text) {
    const QString popis = base::py::strip(QString(tag).replace(QLatin1Char('_'), QLatin1Char(' ')));
    const QString t = tekla_dxf_tabulky_zluc(text);
    if (popis.isEmpty() || t.isEmpty()) return text;
    if (base::figury::len_popis(popis, base::figury::Slovnik::pocet_pred)) {
        static const QRegularExpression POPIS = tekla_dxf_tabulky_rx(
            (u"^(?:stk|ks|"_s + base::figury::vzor(base::figury::Slovnik::pocet_pred) + u")(?![^\\W\\d_])"_s)
                .toUtf8()
                .constData(),
            true);
        if (POPIS.match(t).hasMatch()) return text;
        return popis + u": "_s + t;
    }
    if (drawing::slovnik::popis_akosti(popis)) {
        if (const std::optional<drawing::slovnik::AkostTextu> a = drawing::slovnik::akost_celeho_textu(t);
            a && a->s_popisom)
            return text;
        return popis + u": "_s + t;
    }
    return text;
}

// Each text of the title blocks: the model space's block references that
// are no heading and no parts list, whatever their block is named: the
// export's objects of no part ("Unknown-…") and the blocks of no Tekla
// object at all (a template's "TITLE_A3"); their texts and their
// attributes. An object a view draws (a part, a mark, a text) is none. The
// readers take only a figure after its caption, so a list's cells state
// nothing.
template <class F>
void texty_peciatok(const dxf::entities::Document& doc, F&& f) {
    for (const dxf::entities::Insert* i : vlozenia(doc.modelspace())) {
        const QString n = i->name();
        if (!ma_blok(doc, n) || _je_zoznam(i)) continue;
        if (!n.startsWith(QLatin1String("Unknown-"))) {
            const QRegularExpressionMatch m = NAZOV().match(n);
            if (m.hasMatch() && m.capturedLength(0) == n.size()) continue;
        }
        std::vector<TextBloku> kept;
        for (const TextBloku& b : _texty_tabulky(doc, *i))
            if (!base::py::strip(b.text).isEmpty()) kept.push_back(b);
        if (kept.empty()) continue;
        if (tekla_dxf_tabulky_nadpis(kept.front().text).has_value()) continue;
        for (TextBloku& b : kept) {
            for (const dxf::entities::Entity* a : i->attribs())
                if (a && a->handle() == b.handle) b.text = s_popisom_tagu(a->dxf().get_str("tag"), b.text);
            f(b);
        }
    }
}

}  // namespace

std::vector<AkostPeciatky> akosti_peciatky(const dxf::entities::Document& doc) {
    std::vector<AkostPeciatky> out;
    texty_peciatok(doc, [&](const TextBloku& b) {
        const QString t = tekla_dxf_tabulky_zluc(b.text);
        // A grade after its caption ("MATERIAL: S235JR"): a bare grade of a
        // title block may be any note's.
        if (const std::optional<drawing::slovnik::AkostTextu> a = drawing::slovnik::akost_celeho_textu(t);
            a && a->s_popisom)
            out.push_back({t, a->akost, b.handle});
    });
    return out;
}

std::vector<PocetPeciatky> pocty_peciatky(const dxf::entities::Document& doc) {
    std::vector<PocetPeciatky> out;
    texty_peciatok(doc, [&](const TextBloku& b) {
        // A caption before its figure ("QTY: 4", "Anz. 2"): a bare "2x" of a
        // title block may be any note's.
        static const QRegularExpression POPIS =
            tekla_dxf_tabulky_rx((u"^(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_pred) +
                                  u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*\\S"_s)
                                     .toUtf8()
                                     .constData(),
                                 true);
        const QString t = tekla_dxf_tabulky_zluc(b.text);
        // A column's head ("POČET KS") states no count of its own.
        static const QRegularExpression CISLICA = tekla_dxf_tabulky_rx(R"(\d)");
        if (!CISLICA.match(t).hasMatch() && base::figury::pocty_slovom(t).isEmpty()) return;
        if (!POPIS.match(t).hasMatch() || base::figury::tvar(t) != base::figury::Druh::pocet) return;
        out.push_back({t, base::figury::pocet(t, base::figury::jednotky_pred()), b.handle});
    });
    return out;
}

std::vector<HmotnostPeciatky> hmotnosti_peciatky(const dxf::entities::Document& doc) {
    std::vector<HmotnostPeciatky> out;
    texty_peciatok(doc, [&](const TextBloku& b) {
        const QString t = tekla_dxf_tabulky_zluc(b.text);
        if (const std::optional<base::figury::Figura> f = base::figury::hmotnost_za_popisom(t))
            out.push_back({t, *f, b.handle});
    });
    return out;
}

std::vector<MierkaPeciatky> mierky_peciatky(const dxf::entities::Document& doc) {
    std::vector<MierkaPeciatky> out;
    texty_peciatok(doc, [&](const TextBloku& b) {
        // A text that states a scale whole, as the sheet's scale is read: a
        // scale that is none ("1:0") states nothing to hold.
        const QString t = tekla_dxf_tabulky_zluc(b.text);
        const std::optional<double> n = _mierka_textu(t);
        if (!n || !(*n > 0.0)) return;
        base::figury::Figura f;
        f.druh = base::figury::Druh::mierka;
        f.text = t;
        f.cislo = *n;
        out.push_back({t, f, b.handle});
    });
    return out;
}

Nadpisy nadpisy_pozicii(const dxf::entities::Document& doc) { return nadpisy_pozicii(nadpisy_vykresu(doc)); }

Nadpisy nadpisy_pozicii(const std::vector<NadpisVykresu>& nadpisy) {
    Nadpisy out;
    for (const NadpisVykresu& h : nadpisy) {
        if (!h.ok()) continue;
        // One count read whole, or each the same; anything else is no count.
        std::optional<long long> n;
        bool zle = h.figury.empty();
        for (const base::figury::Figura& f : h.figury) {
            if (!f.ok() || (n && *n != f.pocet)) zle = true;
            n = f.pocet;
        }
        if (zle) {
            out.erase(h.znacka);
            continue;
        }
        out.insert_or_assign(h.znacka, static_cast<int>(*n));
    }
    return out;
}

Polohy nadpisy_poloha(const dxf::entities::Document& doc) { return nadpisy_poloha(nadpisy_vykresu(doc)); }

Polohy nadpisy_poloha(const std::vector<NadpisVykresu>& nadpisy) {
    Polohy out;
    const Nadpisy pocty = nadpisy_pozicii(nadpisy);
    for (const NadpisVykresu& h : nadpisy)
        if (h.ok() && pocty.contains(h.znacka)) out.insert_or_assign(h.znacka, h.poloha);
    return out;
}

bool kresli_diel(const TPohlad& v) { return !v.segs.empty() || !v.arcs.empty(); }

std::array<double, 4> bbox_pohladu(const TPohlad& v) {
    if (!kresli_diel(v)) throw base::ValueError(std::string("_bbox: pohľad bez čiar"));
    constexpr double INF = std::numeric_limits<double>::infinity();
    std::array<double, 4> b{INF, INF, -INF, -INF};
    const auto pridaj = [&b](double x, double y) {
        b[0] = std::min(b[0], x), b[1] = std::min(b[1], y);
        b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
    };
    for (const Ciara& c : v.segs) pridaj(c.x1, c.y1), pridaj(c.x2, c.y2);
    // An arc reaches as far as its ends and the quarter points it passes.
    for (const Obluk& o : v.arcs) {
        double sweep = base::py::floor_mod(o.a1 - o.a0, 360.0);
        if (sweep == 0.0) sweep = 360.0;
        std::vector<double> uhly{o.a0, o.a1};
        for (const double u : {0.0, 90.0, 180.0, 270.0})
            if (const double t = base::py::floor_mod(u - o.a0, 360.0); 0.0 < t && t < sweep) uhly.push_back(u);
        for (const double u : uhly) {
            const double r = u * std::numbers::pi / 180.0;
            pridaj(o.cx + o.r * std::cos(r), o.cy + o.r * std::sin(r));
        }
    }
    return b;
}

std::optional<PremietanieVykresu> premietanie_vykresu(const dxf::entities::Document& doc) {
    static const std::vector<std::pair<QRegularExpression, char>> FORMY = [] {
        const char* slovo =
            R"((?:projekcia|premietanie|projekce|prom[ií]t[aá]n[ií]|projektion|projection(?:\s+method)?))";
        std::vector<std::pair<QRegularExpression, char>> out;
        for (const auto& [vzor, druh] : std::vector<std::pair<QString, char>>{
                 {uR"(\b(?:first|1st)[\s-]*angle\b)"_s, 'E'},
                 {uR"((?<![\d.])1\.\s*winkel)"_s, 'E'},
                 {uR"(\bprojektionsmethode\s*1\b)"_s, 'E'},
                 {u"\\b"_s + QString::fromUtf8(slovo) + uR"(\s*:?\s*e\b)"_s, 'E'},
                 {uR"(\beur[oó]psk[eéa]\s+(?:premietanie|projekcia|prom[ií]t[aá]n[ií])\b)"_s, 'E'},
                 {uR"(\b(?:third|3rd)[\s-]*angle\b)"_s, 'A'},
                 {uR"((?<![\d.])3\.\s*winkel)"_s, 'A'},
                 {uR"(\bprojektionsmethode\s*3\b)"_s, 'A'},
                 {u"\\b"_s + QString::fromUtf8(slovo) + uR"(\s*:?\s*a\b)"_s, 'A'},
                 {uR"(\bamerick[eéa]\s+(?:premietanie|projekcia|prom[ií]t[aá]n[ií])\b)"_s, 'A'},
             })
            out.push_back({QRegularExpression(vzor, QRegularExpression::CaseInsensitiveOption |
                                                        QRegularExpression::UseUnicodePropertiesOption),
                           druh});
        return out;
    }();
    std::vector<PremietanieVykresu> uvedene;
    for (const TextBloku& t : _texty_harku(doc)) {
        const QString text = base::py::split(t.text).join(QLatin1Char(' '));
        for (const auto& [r, druh] : FORMY)
            if (r.match(text).hasMatch()) {
                uvedene.push_back({druh, text});
                break;
            }
    }
    for (PremietanieVykresu& z : _znacky_premietania(doc)) uvedene.push_back(std::move(z));
    std::optional<PremietanieVykresu> out;
    for (const PremietanieVykresu& u : uvedene) {
        if (!out) {
            out = u;
            continue;
        }
        if (out->druh != 'X' && out->druh != u.druh)
            out = PremietanieVykresu{'X', u"„"_s + out->text + u"“ a „"_s + u.text + u"“"_s, out->prvky};
        for (const QString& h : u.prvky)
            if (!out->prvky.contains(h)) out->prvky << h;
    }
    return out;
}

std::vector<TextBloku> _texty_harku(const dxf::entities::Document& doc) {
    std::vector<TextBloku> out;
    const auto pridaj = [&out](const dxf::entities::Entity& e) {
        const dxf::tags::Vec3 p = e.dxf().get_vec3("insert");
        const QString t = base::py::strip(dxf::entities::shown_text(e));
        if (!t.isEmpty()) out.push_back({t, p.x, p.y, e.handle()});
    };
    // The spaces and blocks still to read, each block once however often
    // it is placed (a sheet places thousands).
    std::vector<const dxf::entities::BaseLayout*> cakaju;
    QSet<const dxf::entities::BlockLayout*> videne;
    for (const dxf::entities::Layout* l : doc.layouts()) cakaju.push_back(l);
    while (!cakaju.empty()) {
        const dxf::entities::BaseLayout* l = cakaju.back();
        cakaju.pop_back();
        for (const dxf::entities::Entity* e : *l) {
            if (!e) continue;
            switch (e->type()) {
                case dxf::entities::TypeId::Text:
                case dxf::entities::TypeId::MText: pridaj(*e); break;
                case dxf::entities::TypeId::AttDef:
                    // A constant attribute shows its value wherever its
                    // block is placed; another shows its reference's value.
                    if (e->dxf().get_int("flags", 0) & 2) pridaj(*e);
                    break;
                case dxf::entities::TypeId::Insert: {
                    const auto* i = e->as<dxf::entities::Insert>();
                    const QString n = i->name();
                    if (std::any_of(_BLOKY_KRESBY.begin(), _BLOKY_KRESBY.end(), [&n](std::string_view p) {
                            return n.startsWith(QLatin1String(p.data(), static_cast<qsizetype>(p.size())));
                        }))
                        break;
                    for (const dxf::entities::Entity* a : i->attribs())
                        if (a && !(a->dxf().get_int("flags", 0) & 1)) pridaj(*a);
                    const dxf::entities::BlockLayout* b = doc.blocks().get(n);
                    if (b && !videne.contains(b)) {
                        videne.insert(b);
                        cakaju.push_back(b);
                    }
                    break;
                }
                default: break;
            }
        }
    }
    return out;
}

QStringList _texty_vlozenia(const dxf::entities::Document& doc, const dxf::entities::Insert& i) {
    QStringList out;
    if (ma_blok(doc, i.name()))
        for (const TextBloku& t : _texty(doc, i.name())) out << t.text;
    for (const dxf::entities::Entity* a : i.attribs())
        if (a) out << base::py::strip(a->dxf().get_str("text"));
    return out;
}

std::optional<double> _mierka_vykresu(const dxf::entities::Document& doc) {
    for (const dxf::entities::Insert* i : vlozenia(doc.modelspace())) {
        for (const QString& t : _texty_vlozenia(doc, *i))
            if (const std::optional<double> n = _mierka_textu(t)) {
                if (!(*n > 0.0)) return std::nullopt;
                return n;
            }
    }
    return std::nullopt;
}

}  // namespace tekla::tekla_dxf
