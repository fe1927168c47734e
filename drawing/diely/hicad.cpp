// HiCAD shop drawings: the block readers (texts, dimension blocks, part
// descriptions, line points), the view records with their per-file cache
// and the parts list checked against the dimensions.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "base/akost.hpp"
#include "base/figury.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"

namespace drawing::diely {

namespace {

using namespace Qt::StringLiterals;

// The live entities of one block, in stored order.
template <class F>
void entity_bloku(const dxf::entities::BlockLayout& b, F&& f) {
    for (const dxf::entities::Entity* e : b.entity_slots())
        if (e && e->is_alive()) f(*e);
}

// Depth-first walk over block `name` and the blocks its references name,
// in stored order; `f` sees every entity that is not a reference. The
// guard's own walk: a reference cycle, nesting deeper than the guard allows
// or more entities than its budget stop it with the guard's error, so a
// damaged drawing can neither loop nor exhaust memory here, even in blocks
// that no layout reaches.
template <class F>
void prejdi(const dxf::entities::Document& doc, const QString& name, F&& f) {
    poistka::prejdi_blok(doc, name, [&](const dxf::entities::Entity& e) {
        f(e);
        return true;
    });
}

double cislo(const QString& t) {
    QString s = t;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return base::py::parse_float(s).value_or(0.0);
}

// A part description: its count (in brackets, "(2 x)", "( 2x" or "(2 Stk.)",
// or bare, "2x", "2 off", "x2", before the section; its unit one of the one list
// of count units), the section, a hyphen or dash, the length, the position
// and a grade after it. After a count in closed brackets any section ("(1x)
// 20Б1"); after another count, or none, the section begins with no figure:
// the figures before it are the count's ("( 3 x 2x Fl 100x6" is the count
// "( 3 x 2x"; "½x Fl 100x6" the count "½x", which is none).
// What stands after a description's position when it is more than one
// word: one grade, its parts spaced ("S 235 JR", "S355 J2 +N", a no-break
// space among them) as base::akost reads it, or what a blank parts from the
// mark but still belongs to it ("12 A", "12 / 1"), one grade perhaps after
// that. The mark so stated and the grade; none for any other text (two
// grades, a count, words), which leaves the description in no form read.
std::optional<std::pair<QString, QString>> za_poziciou(const QString& poz, const QString& text) {
    const auto jedna_akost = [](const QString& t) {
        const QString z = base::akost::zapis(t);
        return !z.contains(u' ') && drawing::slovnik::je_akost(z);
    };
    const QStringList slova = base::py::split(text);
    if (slova.isEmpty()) return std::pair{poz, QString()};
    if (jedna_akost(text)) return std::pair{poz, slova.join(u' ')};
    for (qsizetype k = 1; k <= 2 && k <= slova.size(); ++k) {
        const QString zvysok = slova.mid(k).join(u' ');
        const QString znacka = poz + u' ' + slova.mid(0, k).join(u' ');
        if (drawing::slovnik::rozdelena_znacka(znacka) && (zvysok.isEmpty() || jedna_akost(zvysok)))
            return std::pair{znacka, zvysok};
    }
    return std::nullopt;
}

// A description read first with one word after its position (the grade:
// "... 500 12 S235JR"), so that a section holding a dash keeps it ("PL 10 -
// 200 - 300 7"); only a description it does not read is read with all that
// stands after the position where that is a grade of spaced parts ("S 235
// JR") or a mark a blank splits ("12 A": za_poziciou). A request for
// mirrored pieces after it is the mirror reading's, which reads the
// description before it.
QRegularExpressionMatch POPIS(const QString& text) {
    static const QString jednotka =
        u"(?:[xX×]|(?i:(?<![^\\W\\d_])(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_za) + u")\\.?))"_s;
    static const QString zaciatok = QStringLiteral(R"(\A(?:(?<pocet>\([^()]*\))\s+(?<profil>\S.*?))"
                                                   R"(|(?<pocet2>\([^()]*?)") +
                                    jednotka + QStringLiteral(R"(|[^\s()]*\p{N}[^\s()]*?\s*)") + jednotka +
                                    QStringLiteral(R"(|[xX×]\s*\p{N}[^\s()]*)\s+(?<profil2>[^\s\d].*?))"
                                                   R"(|(?<profil3>[^\s\d(].*?)))"
                                                   R"(\s+[-–—]\s*(?<dlzka>\S+)\s+(?<poz>\S+))");
    static const QRegularExpression slovo(zaciatok + QStringLiteral(R"((?:\s+(?<akost>\S+))?\z)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression zvysok(zaciatok + QStringLiteral(R"(\s+(?<akost>\S.*?)\s*\z)"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (QRegularExpressionMatch m = slovo.match(text); m.hasMatch()) return m;
    {
        const base::figury::BezZapisu skusa;  // the description's reading notes the request
        if (base::figury::zrkadlo(text)) return {};
    }
    QRegularExpressionMatch m = zvysok.match(text);
    if (m.hasMatch() && !za_poziciou(m.captured(u"poz"_s), m.captured(u"akost"_s))) return {};
    return m;
}

const QRegularExpression& VIEW_BLOK() {
    static const QRegularExpression re(QStringLiteral("^VIEW_(\\d+)_"), QRegularExpression::UseUnicodePropertiesOption |
                                                                            QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& OHYB() {
    static const QRegularExpression re(QStringLiteral("\\AR\\d+\\z"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// The view once for each part its descriptions name: a part described
// twice with other figures, or a view holding several parts' descriptions,
// names them and is read by hand.
std::vector<Pohlad> s_popismi(const Pohlad& v, const std::vector<PopisHicad>& popisy) {
    if (popisy.empty()) return {v};
    QStringList pozicie;
    for (const PopisHicad& p : popisy)
        if (!pozicie.contains(p.pozicia)) pozicie << p.pozicia;
    QStringList texty;
    for (const PopisHicad& p : popisy) texty << u"„"_s + p.text + u"“"_s;
    std::vector<Pohlad> out;
    for (const QString& poz : pozicie) {
        Pohlad w = v;
        const PopisHicad* prvy = nullptr;
        for (const PopisHicad& p : popisy) {
            if (p.pozicia != poz) continue;
            for (const QString& c : p.chyby)
                if (!w.chyby.contains(c)) w.chyby << c;
            if (!prvy) {
                prvy = &p;
                continue;
            }
            if (p.pocet != prvy->pocet || p.zrkadlo != prvy->zrkadlo || p.profil != prvy->profil ||
                p.dlzka != prvy->dlzka || p.akost != prvy->akost) {
                const QString c = u"pohľad "_s + v.view + u": popisy dielu "_s + poz + u" sa líšia („"_s + prvy->text +
                                  u"“, „"_s + p.text + u"“) — ručne"_s;
                if (!w.chyby.contains(c)) w.chyby << c;
            }
        }
        w.pozicia = poz;
        w.pocet = prvy->pocet;
        w.zrkadlo = prvy->zrkadlo;
        w.profil = prvy->profil;
        w.dlzka = prvy->dlzka;
        w.akost = prvy->akost;
        if (pozicie.size() > 1)
            w.chyby << u"pohľad "_s + v.view + u" nesie popisy viacerých dielov ("_s + texty.join(u", "_s) +
                           u") — ktorý diel ukazuje, sa určiť nedá, ručne"_s;
        out.push_back(std::move(w));
    }
    return out;
}

// The texts of a description block joined, when they look like a part's
// description (figures on both sides of a dash: "4x Fl 100x6 - 1 0 12",
// "Fl 100x6-1O0")
// that is not read; empty for another note ("4xØ22", "Schnitt A - A").
QString podoba_popisu(const QStringList& texty) {
    static const QRegularExpression re(QStringLiteral("\\d\\S*\\s+[-–—]\\s*\\S*\\d|\\d[-–—]\\d"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const QString t = base::py::split(texty.join(QLatin1Char(' '))).join(QLatin1Char(' '));
    return re.match(t).hasMatch() ? t : QString();
}

// A description block that holds nothing but a request for mirrored
// pieces of the view's part ("+ 5x spiegelbildlich", "4x gespiegelt"),
// read by the one reading of such requests; none for another block.
struct ZiadostBloku {
    QString text;
    base::figury::Zrkadlo zrkadlo;
};
std::optional<ZiadostBloku> ziadost_bloku(const QStringList& texty) {
    const QString t = base::py::split(texty.join(QLatin1Char(' '))).join(QLatin1Char(' '));
    std::optional<base::figury::Zrkadlo> z = drawing::slovnik::ziadost_zrkadla(t);
    if (!z) return std::nullopt;
    return ZiadostBloku{t, std::move(*z)};
}

// The requests for mirrored pieces a view's blocks write apart from its
// descriptions join each description's count; a request whose count is
// none, or a description that asks for mirrored pieces itself beside it,
// names both texts.
void ziadosti_pohladu(const QString& view, const std::vector<ZiadostBloku>& ziadosti, std::vector<PopisHicad>& popisy) {
    for (PopisHicad& p : popisy) {
        const bool vlastna = p.zrkadlo > 0;
        for (const ZiadostBloku& z : ziadosti) {
            const QString pred = u"pohľad "_s + view + u": „"_s + z.text + u"“ pri popise dielu „"_s + p.text + u"“"_s;
            if (!z.zrkadlo.pocet) p.chyby << pred + u": "_s + z.zrkadlo.chyba + u" — ručne"_s;
            else if (vlastna || ziadosti.size() > 1)
                p.chyby << pred + u" žiada zrkadlové kusy ešte raz — ktorý počet platí, sa určiť nedá; ručne"_s;
            else
                p.zrkadlo = *z.zrkadlo.pocet;
        }
    }
}

// The pieces of a description block in the order they are read: line by
// line from the top, each line along the direction of its texts, whatever
// order the block stores them in (a piece edited later is written last).
// Pieces of different directions, or at no finite place, keep the block's
// order.
std::vector<TextHicad> po_riadkoch(std::vector<TextHicad> t) {
    std::vector<KusTextu> kusy;
    kusy.reserve(t.size());
    for (const TextHicad& a : t) kusy.push_back({a.bod, a.vyska, a.natocenie});
    const std::optional<std::vector<std::vector<size_t>>> riadky = riadky_kusov(kusy);
    if (!riadky) return t;
    std::vector<TextHicad> out;
    out.reserve(t.size());
    for (const std::vector<size_t>& r : *riadky)
        for (size_t k : r) out.push_back(t[k]);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// The lines of a note written in pieces

std::optional<std::vector<std::vector<size_t>>> riadky_kusov(const std::vector<KusTextu>& kusy) {
    std::vector<std::vector<size_t>> out;
    if (kusy.empty()) return out;
    const double smer = kusy.front().natocenie;
    double vyska = 0.0;
    for (const KusTextu& a : kusy) {
        if (!std::isfinite(a.bod.x) || !std::isfinite(a.bod.y) || !std::isfinite(a.natocenie) ||
            std::fabs(std::remainder(a.natocenie - smer, 360.0)) > 1.0)
            return std::nullopt;
        if (std::isfinite(a.vyska) && a.vyska > vyska) vyska = a.vyska;
    }
    const double r = smer * M_PI / 180.0, ux = std::cos(r), uy = std::sin(r);
    auto pozdlz = [&](size_t a) { return kusy[a].bod.x * ux + kusy[a].bod.y * uy; };
    auto kolmo = [&](size_t a) { return kusy[a].bod.y * ux - kusy[a].bod.x * uy; };
    std::vector<size_t> poradie(kusy.size());
    for (size_t i = 0; i < kusy.size(); ++i) poradie[i] = i;
    std::stable_sort(poradie.begin(), poradie.end(), [&](size_t a, size_t b) { return kolmo(a) > kolmo(b); });
    for (size_t i = 0; i < poradie.size();) {
        size_t j = i + 1;
        while (j < poradie.size() && kolmo(poradie[i]) - kolmo(poradie[j]) <= 1.25 * vyska) ++j;
        std::vector<size_t> riadok(poradie.begin() + static_cast<std::ptrdiff_t>(i),
                                   poradie.begin() + static_cast<std::ptrdiff_t>(j));
        std::stable_sort(riadok.begin(), riadok.end(), [&](size_t a, size_t b) { return pozdlz(a) < pozdlz(b); });
        out.push_back(std::move(riadok));
        i = j;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Block readers

std::vector<TextHicad> _texts(const dxf::entities::Document& doc, const QString& name) {
    std::vector<TextHicad> out;
    prejdi(doc, name, [&](const dxf::entities::Entity& e) {
        if (const auto* t = e.as<dxf::entities::Text>(); t && (e.dxftype() == "TEXT" || e.dxftype() == "ATTRIB")) {
            const dxf::tags::Vec3 p = dxf::tools::text_point(e);
            out.push_back({base::py::strip(t->plain_text()),
                           e.dxf().get_str("layer"),
                           {p.x, p.y},
                           e.dxf().get_double("height", 0.0),
                           e.dxf().get_double("rotation", 0.0)});
        } else if (const auto* m = e.as<dxf::entities::MText>()) {
            const dxf::tags::Vec3 p = dxf::tools::text_point(e);
            out.push_back({base::py::split(m->plain_text()).join(QLatin1Char(' ')),
                           e.dxf().get_str("layer"),
                           {p.x, p.y},
                           e.dxf().get_double("char_height", 0.0),
                           e.dxf().get_double("rotation", 0.0)});
        }
    });
    return out;
}

std::optional<Kota> _kota(const dxf::entities::Document& doc, const QString& name, QStringList* zle) {
    // A plain number, its thousands perhaps grouped by blanks ("3 000"), or
    // any other form the one reading of dimension texts takes as the span's
    // length ("600 mm", "(600)", "7*100=700"). A blank inside a figure
    // otherwise ("5 00", "50 0") leaves no figure: the digits are not joined.
    std::vector<double> cisla;
    std::vector<std::pair<dxf::tags::Vec3, dxf::tags::Vec3>> ciary;
    entity_bloku(doc.blocks().at(name), [&](const dxf::entities::Entity& e) {
        // Its figure a text, or a note's (a leader's or a multileader's MTEXT).
        const auto* m = e.as<dxf::entities::MText>();
        if (e.dxftype() == "TEXT" || m) {
            const QString cely = m ? base::py::split(m->plain_text()).join(QLatin1Char(' '))
                                   : base::py::strip(e.as<dxf::entities::Text>()->plain_text());
            const std::optional<QString> t = base::figury::bez_medzier_tisicov(cely);
            if (t && _NUM().match(*t).hasMatch()) {
                cisla.push_back(cislo(*t));
            } else if (const base::figury::TextKoty k = base::figury::kota(cely); k.dlzka()) {
                cisla.push_back(*k.dlzka());
            } else if (zle && !k.merana && !k.figura.ok() && !zle->contains(cely)) {
                *zle << cely;
            }
        } else if (const auto* l = e.as<dxf::entities::Line>(); l && e.dxftype() == "LINE") {
            ciary.push_back({l->start(), l->end()});
        }
    });
    if (cisla.size() != 1 || ciary.size() < 3) return std::nullopt;
    const double hodnota = cisla.front();
    std::vector<const std::pair<dxf::tags::Vec3, dxf::tags::Vec3>*> vod, zvi;
    for (const auto& c : ciary) {
        const double dx = std::fabs(c.second.x - c.first.x), dy = std::fabs(c.second.y - c.first.y);
        if (dy < 1e-6 && dx > 1e-6) vod.push_back(&c);
        else if (dx < 1e-6 && dy > 1e-6)
            zvi.push_back(&c);
    }
    if (vod.size() == 1 && zvi.size() >= 2) {
        std::set<double> xs;
        for (const auto* c : zvi) xs.insert(base::py::round(c->first.x, 3));
        if (xs.size() >= 2)
            return Kota{hodnota, {*xs.begin(), 0.0}, {*xs.rbegin(), 0.0}, true, base::py::round(vod[0]->first.y, 1),
                        {}};
    }
    if (zvi.size() == 1 && vod.size() >= 2) {
        std::set<double> ys;
        for (const auto* c : vod) ys.insert(base::py::round(c->first.y, 3));
        if (ys.size() >= 2)
            return Kota{hodnota, {0.0, *ys.begin()}, {0.0, *ys.rbegin()}, false, base::py::round(zvi[0]->first.x, 1),
                        {}};
    }
    return std::nullopt;
}

std::optional<PopisHicad> _popis(const QStringList& texts) {
    namespace fg = base::figury;
    QStringList kusy;
    for (const QString& t : texts)
        if (!t.isEmpty()) kusy << t;
    QString text = base::py::split(kusy.join(QLatin1Char(' '))).join(QLatin1Char(' '));
    QRegularExpressionMatch m;
    // A hole mark written beside the description in its block ("2xØ14"):
    // the view's text, held against its holes there; the description is
    // the rest.
    {
        QStringList bez_znaciek;
        {
            const fg::BezZapisu skusa;  // the view's reading notes the marks it takes
            for (const QString& t : kusy) {
                const std::vector<fg::ZnackaDier> z = fg::znacky_dier(t);
                if (z.size() != 1 || z.front().text != base::py::split(t).join(QLatin1Char(' '))) bez_znaciek << t;
            }
        }
        if (!bez_znaciek.isEmpty() && bez_znaciek.size() < kusy.size()) {
            const QString zvysok = base::py::split(bez_znaciek.join(QLatin1Char(' '))).join(QLatin1Char(' '));
            if (const QRegularExpressionMatch n = POPIS(zvysok); n.hasMatch()) text = zvysok, m = n;
        }
    }
    // A request for mirrored pieces after the description ("+ 3x mirrored",
    // a text of its own or not): its count read whole, the description the
    // text before it.
    std::optional<fg::Zrkadlo> zrkadlo;
    if (!m.hasMatch()) {
        zrkadlo = fg::zrkadlo(text);
        if (zrkadlo) {
            const QString pred = base::py::strip(fg::pred_ziadostou(text));
            if (const QRegularExpressionMatch n = POPIS(pred); n.hasMatch()) text = pred, m = n;
            else
                zrkadlo.reset();
        }
    }
    if (!m.hasMatch()) m = POPIS(text);
    // A flat or plate whose length is joined to its designation by a dash
    // without blanks ("Fl 80x10-250 455"): the one reading of a plate's
    // designation tells the length from the sizes.
    if (!m.hasMatch())
        if (const auto o = drawing::slovnik::oznacenie_plechu(text); o && o->za_pomlckou && !o->profil().isEmpty())
            m = POPIS(text.left(o->pomlcka_od) + u" - "_s + text.mid(o->pomlcka_po));
    if (!m.hasMatch()) return std::nullopt;
    // The description read as a whole (with what stood beside it in its
    // block): the sheet's account knows its text.
    fg::precitany(text);
    fg::precitany(base::py::split(kusy.join(QLatin1Char(' '))).join(QLatin1Char(' ')));
    PopisHicad p;
    p.text = text;
    if (zrkadlo) {
        p.text = base::py::split(kusy.join(QLatin1Char(' '))).join(QLatin1Char(' '));
        if (zrkadlo->pocet) p.zrkadlo = *zrkadlo->pocet;
        else
            p.chyby << u"popis dielu „"_s + p.text + u"“: "_s + zrkadlo->chyba;
    }
    const QString pocet = m.captured(u"pocet"_s) + m.captured(u"pocet2"_s);
    p.profil = base::py::strip(m.captured(u"profil"_s) + m.captured(u"profil2"_s) + m.captured(u"profil3"_s));
    const QString pred = u"popis dielu „"_s + text + u"“: "_s;
    // A grade written after the section, before the dash ("PL10x120 S355",
    // "PL20x200 / S355J2", "PL15x250, S355"): the part's grade, the section
    // the text before it; one also after the mark is the same grade or
    // both are named.
    QString akost_prierezu;
    {
        static const QRegularExpression re(
            QStringLiteral(R"(\A(?<prierez>\S.*?)(?:\s*[,/]\s*|\s+)(?<akost>[^\s,/]+)\z)"),
            QRegularExpression::UseUnicodePropertiesOption);
        if (const QRegularExpressionMatch a = re.match(p.profil);
            a.hasMatch() && drawing::slovnik::je_akost(a.captured(u"akost"_s))) {
            akost_prierezu = a.captured(u"akost"_s);
            p.profil = base::py::strip(a.captured(u"prierez"_s));
        }
    }
    // A section with another offered beside it ("Fl 80x10 bzw. Fl 80x12"):
    // which one the part is, the description does not say.
    if (const std::optional<fg::Moznost> a = fg::moznost(p.profil))
        p.chyby << pred + u"profil „"_s + p.profil + u"“ "_s + a->chyba();
    if (pocet.isEmpty()) {
        p.chyby << pred + u"neuvádza počet kusov"_s;
    } else if (const std::optional<QString> slova = fg::menia_pocet(pocet); slova && !zrkadlo) {
        p.chyby << pred + fg::vyhrada_menia(pocet, *slova);
    } else if (const fg::Figura f = fg::pocet(pocet); f.ok()) {
        p.pocet = int(f.pocet);
    } else {
        p.chyby << pred + f.vyhrada();
    }
    if (const fg::Figura f = fg::rozmer(m.captured(u"dlzka"_s)); f.ok()) p.dlzka = f.cislo;
    else
        p.chyby << pred + f.vyhrada();
    p.pozicia = m.captured(u"poz"_s);
    // What stands after the mark: the grade, its parts perhaps spaced, or a
    // mark a blank splits, named below and shown as stated ("12 A").
    QString akost = m.captured(u"akost"_s);
    if (const auto z = za_poziciou(p.pozicia, akost)) std::tie(p.pozicia, akost) = *z;
    // The mark as the one mark reading reads it ("#9" is mark 9).
    if (const fg::Figura f = fg::znacka(p.pozicia); !f.ok()) p.chyby << pred + f.vyhrada();
    else if (p.pozicia.startsWith(u'#'))
        p.pozicia = f.znacka;
    if (!akost.isEmpty()) {
        if (drawing::slovnik::je_akost(akost)) p.akost = akost;
        else
            p.chyby << pred + u"za pozíciou „"_s + p.pozicia + u"“ stojí „"_s + akost + u"“, čo nie je akosť"_s;
    }
    if (!akost_prierezu.isEmpty()) {
        drawing::slovnik::Akosti akosti;
        akosti.pridaj(akost_prierezu, text);
        if (!p.akost.isEmpty()) akosti.pridaj(p.akost, text);
        if (akosti.rozne()) p.chyby << pred + akosti.vyhrada();
        p.akost = akost_prierezu;
    }
    return p;
}

std::optional<PopisHicad> popis_v_texte(const QString& text) {
    const base::figury::BezZapisu ticho;
    return _popis(QStringList{text});
}

std::vector<Bod> _points(const dxf::entities::Document& doc, const QString& name) {
    std::vector<Bod> out;
    prejdi(doc, name, [&](const dxf::entities::Entity& e) {
        if (const auto* l = e.as<dxf::entities::Line>(); l && e.dxftype() == "LINE") {
            out.push_back({l->start().x, l->start().y});
            out.push_back({l->end().x, l->end().y});
        }
    });
    return out;
}

std::optional<QString> cislo_pohladu(const QString& blok) {
    const QRegularExpressionMatch m = VIEW_BLOK().match(blok);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

QString predpona_geometrie(const QString& view) {
    const long long n = static_cast<long long>(base::py::parse_float(view).value_or(0.0));
    return QStringLiteral("_ANS%1_").arg(n, 4, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------
// View records

std::vector<Pohlad> _pohlady(const QString& path) {
    const Dokument d = nacitaj(path);
    const dxf::entities::Document& doc = *d;
    std::vector<Pohlad> out;
    for (const dxf::entities::BlockLayout* b : doc.blocks().all()) {
        const std::optional<QString> cislo_v = cislo_pohladu(b->name());
        if (!cislo_v) continue;
        Pohlad v;
        v.view = *cislo_v;
        std::vector<PopisHicad> popisy;
        std::vector<ZiadostBloku> ziadosti;
        entity_bloku(*b, [&](const dxf::entities::Entity& e) {
            const auto* diel = e.as<dxf::entities::Insert>();
            if (!diel) return;
            entity_bloku(doc.blocks().at(diel->name()), [&](const dxf::entities::Entity& e2) {
                const auto* ins = e2.as<dxf::entities::Insert>();
                if (!ins) return;
                const QString n = ins->name();
                const QString nu = n.toUpper();
                if (nu.startsWith(QStringLiteral("_D"))) {
                    for (const TextHicad& t : _texts(doc, n)) v.texty << t.text;
                    QStringList zle;
                    if (auto k = _kota(doc, n, &zle)) v.kotys.push_back(*k);
                    for (const QString& t : zle)
                        if (const QString c = u"pohľad "_s + v.view + u": kóta „"_s + t +
                                              u"“ neudáva rozmer (číslo väčšie ako 0) — ručne"_s;
                            !v.chyby.contains(c))
                            v.chyby << c;
                } else if (nu.startsWith(QStringLiteral("SHAPE"))) {
                    // A description written as texts of its block or as the
                    // block reference's attributes, read where they stand.
                    std::vector<TextHicad> kusy = _texts(doc, n);
                    for (const dxf::entities::Entity* a : ins->attribs()) {
                        if (!a || !a->is_alive() || base::py::strip(a->dxf().get_str("text")).isEmpty()) continue;
                        const dxf::tags::Vec3 p = dxf::tools::text_point(*a);
                        kusy.push_back({base::py::strip(a->dxf().get_str("text")),
                                        a->dxf().get_str("layer"),
                                        {p.x, p.y},
                                        a->dxf().get_double("height", 0.0),
                                        a->dxf().get_double("rotation", 0.0)});
                    }
                    QStringList texty;
                    for (const TextHicad& t : po_riadkoch(std::move(kusy))) texty << t.text;
                    v.texty << texty;
                    // A block asking for mirrored pieces alone is that
                    // request, read before a description: "+ -2x
                    // spiegelbildlich" is no part "spiegelbildlich" of length "2x".
                    if (auto z = ziadost_bloku(texty)) ziadosti.push_back(std::move(*z));
                    else if (auto p = _popis(texty))
                        popisy.push_back(std::move(*p));
                    else if (const QString t = podoba_popisu(texty); !t.isEmpty()) {
                        v.popis_necitany = true;
                        // Two grades after the mark are named as such,
                        // through the one grade check.
                        drawing::slovnik::Akosti akosti;
                        akosti.pridaj_text(t);
                        v.chyby << u"pohľad "_s + v.view + u": text „"_s + t + u"“ "_s +
                                       (akosti.rozne()
                                            ? akosti.vyhrada()
                                            : u"nie je v tvare popisu dielu (počet, profil - dĺžka pozícia)"_s) +
                                       u" — ručne"_s;
                    }
                }
            });
        });
        ziadosti_pohladu(v.view, ziadosti, popisy);
        const std::vector<Bod> body = _points(doc, b->name());
        if (!body.empty()) {
            std::array<double, 4> bb{body[0].x, body[0].y, body[0].x, body[0].y};
            for (const Bod& p : body) {
                bb[0] = std::min(bb[0], p.x), bb[1] = std::min(bb[1], p.y);
                bb[2] = std::max(bb[2], p.x), bb[3] = std::max(bb[3], p.y);
            }
            v.bbox = bb;
        }
        for (Pohlad& w : s_popismi(v, popisy)) out.push_back(std::move(w));
    }
    return out;
}

std::shared_ptr<std::vector<Pohlad>> pohlady(const QString& path) {
    const Kluc k = kluc(path);
    if (auto v = POHLADY().get(k)) return *v;
    auto v = std::make_shared<std::vector<Pohlad>>(_pohlady(path));
    POHLADY().set(k, v);
    return v;
}

// ---------------------------------------------------------------------------
// Parts list

std::vector<RiadokDielov> diely_z_pohladov(const std::vector<Pohlad>& views) {
    // Positions in order of first appearance, each with its views.
    std::vector<std::pair<QString, std::vector<const Pohlad*>>> by_pos;
    auto skupina = [&](const QString& poz) -> std::vector<const Pohlad*>& {
        for (auto& [p, v] : by_pos)
            if (p == poz) return v;
        by_pos.push_back({poz, {}});
        return by_pos.back().second;
    };
    std::vector<const Pohlad*> bez;
    for (const Pohlad& v : views) {
        if (!v.pozicia.isEmpty()) skupina(v.pozicia).push_back(&v);
        else
            bez.push_back(&v);
    }
    std::vector<const Pohlad*> labeled;
    for (const auto& [p, v] : by_pos) labeled.insert(labeled.end(), v.begin(), v.end());

    // A view without a description is the part's whose labelled view it
    // lies under; a part drawn in its labelled view alone takes the one
    // nearest it above or below (its face view drawn apart). A tie names
    // no part.
    auto spolocne = [](const Pohlad* p, const Pohlad* q) {
        const double ov = std::min(p->bbox[2], q->bbox[2]) - std::max(p->bbox[0], q->bbox[0]);
        return ov > 0.5 * (p->bbox[2] - p->bbox[0]);
    };
    // A view whose own description was not read shows a part of its own:
    // it is named, never taken as another part's view.
    std::vector<const Pohlad*> nepriradene;
    for (const Pohlad* p : bez) {
        if (p->popis_necitany) {
            nepriradene.push_back(p);
            continue;
        }
        const Pohlad* best = nullptr;
        double gap_best = 0.0;
        for (const Pohlad* q : labeled) {
            const double gap = q->bbox[1] - p->bbox[3];
            if (spolocne(p, q) && gap > -1 && (!best || gap < gap_best)) {
                best = q;
                gap_best = gap;
            }
        }
        if (best && gap_best < 400) skupina(best->pozicia).push_back(p);
        else
            nepriradene.push_back(p);
    }
    {
        std::vector<const Pohlad*> zostali;
        std::vector<std::pair<QString, const Pohlad*>> pridane;
        for (const Pohlad* p : nepriradene) {
            if (p->popis_necitany) {
                zostali.push_back(p);
                continue;
            }
            const Pohlad* best = nullptr;
            double d_best = 0.0;
            bool rovnako = false;
            for (const Pohlad* q : labeled) {
                if (!spolocne(p, q) || skupina(q->pozicia).size() > 1) continue;
                const double d = std::max(q->bbox[1] - p->bbox[3], p->bbox[1] - q->bbox[3]);
                if (!best || d < d_best - 1e-6) {
                    best = q, d_best = d, rovnako = false;
                } else if (std::fabs(d - d_best) <= 1e-6 && q->pozicia != best->pozicia) {
                    rovnako = true;
                }
            }
            if (best && !rovnako) pridane.emplace_back(best->pozicia, p);
            else
                zostali.push_back(p);
        }
        // Each such part takes one view only: two apart are no part's.
        std::map<QString, int> kolko;
        for (const auto& [poz, p] : pridane) ++kolko[poz];
        for (const auto& [poz, p] : pridane)
            if (kolko[poz] == 1) skupina(poz).push_back(p);
            else
                zostali.push_back(p);
        nepriradene = std::move(zostali);
    }

    std::vector<RiadokDielov> rows;
    for (const auto& [poz, vs] : by_pos) {
        const Pohlad& prvy = *vs.front();
        std::vector<double> horiz;
        std::vector<std::pair<std::pair<size_t, double>, double>> chains;
        int kot = 0;
        bool ohyb = false;
        for (size_t i = 0; i < vs.size(); ++i) {
            kot += static_cast<int>(vs[i]->kotys.size());
            for (const Kota& k : vs[i]->kotys) {
                if (!k.vodorovna) continue;
                horiz.push_back(k.hodnota);
                bool nasiel = false;
                for (auto& [kl, sucet] : chains)
                    if (kl.first == i && kl.second == k.ciara) {
                        sucet += k.hodnota;
                        nasiel = true;
                        break;
                    }
                if (!nasiel) chains.push_back({{i, k.ciara}, k.hodnota});
            }
            for (const QString& t : vs[i]->texty)
                if (t == QStringLiteral("R") || OHYB().match(t).hasMatch()) ohyb = true;
        }
        for (const auto& c : chains) horiz.push_back(c.second);
        std::vector<double> kratke;
        for (double h : horiz)
            if (h <= prvy.dlzka + 1.0) kratke.push_back(h);
        if (!kratke.empty()) horiz = std::move(kratke);
        const double najdlhsia = horiz.empty() ? 0.0 : *std::max_element(horiz.begin(), horiz.end());
        const bool dlzka_ok = !horiz.empty() && std::fabs(najdlhsia - prvy.dlzka) <= 1.0;
        const bool polomer = base::py::upper(prvy.profil).startsWith(QStringLiteral("DIN 2605")) || (ohyb && !dlzka_ok);
        QStringList nalezy;
        if (polomer) nalezy << u"ohýbaný diel / oblúk — nie pre linku"_s;
        else if (!horiz.empty() && !dlzka_ok)
            nalezy << u"najdlhšia kóta "_s + base::py::qfmt_g(najdlhsia) + u" ≠ dĺžka "_s +
                          base::py::qfmt_g(prvy.dlzka);
        else if (horiz.empty())
            nalezy << u"bez vodorovnej kóty"_s;
        std::vector<std::tuple<int, QString, double>> popisy;
        for (const Pohlad* v : vs) {
            if (v->pozicia.isEmpty()) continue;
            const auto t = std::make_tuple(v->pocet, v->profil, v->dlzka);
            if (std::find(popisy.begin(), popisy.end(), t) == popisy.end()) popisy.push_back(t);
        }
        if (popisy.size() > 1) nalezy << u"pohľady sa líšia v popise"_s;
        for (const Pohlad* v : vs)
            for (const QString& c : v->chyby)
                if (!nalezy.contains(c)) nalezy << c;
        RiadokDielov r;
        r.pozicia = poz;
        r.pocet = prvy.pocet;
        r.zrkadlo = prvy.zrkadlo;
        r.profil = prvy.profil;
        r.dlzka = prvy.dlzka;
        r.akost = prvy.akost;
        r.pohladov = static_cast<int>(vs.size());
        r.kot = kot;
        r.kontrola = nalezy.join(QStringLiteral("; "));
        for (const Pohlad* v : vs) r.pohlady << v->view;
        rows.push_back(std::move(r));
    }
    for (const Pohlad* v : nepriradene) {
        RiadokDielov r;
        r.pohladov = 1;
        r.kot = static_cast<int>(v->kotys.size());
        r.kontrola = u"pohľad "_s + v->view + u" bez popisu"_s;
        r._view = v->view;
        r.pohlady << v->view;
        rows.push_back(std::move(r));
    }
    auto kluc = [](const RiadokDielov& r) {
        long long n = 0;
        if (!r.pozicia.isEmpty() && base::py::is_decimal(r.pozicia))
            n = static_cast<long long>(base::py::parse_float(r.pozicia).value_or(0.0));
        return std::pair<bool, long long>{r.pozicia.isEmpty(), n};
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const RiadokDielov& a, const RiadokDielov& b) { return kluc(a) < kluc(b); });
    return rows;
}

std::vector<RiadokDielov> diely(const QString& path) { return diely_z_pohladov(*pohlady(path)); }

}  // namespace drawing::diely
