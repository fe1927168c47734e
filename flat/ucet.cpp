#include "flat/ucet.hpp"

#include <algorithm>
#include <any>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <QFileInfo>

#include "base/akost.hpp"
#include "base/disjoint_sets.hpp"
#include "base/zhluky.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/plechy/list.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/ucet/inventura.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat {

namespace {

using namespace Qt::StringLiterals;
namespace py = base::py;
using drawing::diery::Vysledok;
using plochy::MriezkaRozsahov;
using plochy::Rozsah;

using ucet::List;
using ucet::Polozka;

QString g1(double v) { return py::qfmt_g(py::round(v, 1)); }

bool konecny(const Rozsah& r) {
    return std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
}

bool vnutri(const Rozsah& vonku, const Rozsah& r) {
    return vonku.x0 <= r.x0 && r.x1 <= vonku.x1 && vonku.y0 <= r.y0 && r.y1 <= vonku.y1;
}

bool je_text(dxf::entities::TypeId t) {
    return t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText || t == dxf::entities::TypeId::Attrib;
}

// A line's weight as the messages name it.
QString hrubka_ciary(int lw) {
    return lw > 0 ? u"hrúbka čiary "_s + py::qfmt_g(lw / 100.0) + u" mm"_s
                  : u"hrúbka čiary predvolená (DEFAULT), podľa bloku alebo 0"_s;
}

// A thin ellipse or spline: "uzavretá elipsa x 130…170, y 490…510
// (hrúbka čiary …)", `za` before its weight.
QString opis_krivky(const ucet::TenkaKrivka& k, const QString& za = {}) {
    const QString co = k.elipsa ? (k.uzavreta ? u"uzavretá elipsa"_s : u"eliptický oblúk"_s)
                                : (k.uzavreta ? u"uzavretá krivka (SPLINE)"_s : u"krivka (SPLINE)"_s);
    return co + u" x "_s + g1(k.box.x0) + u"…"_s + g1(k.box.x1) + u", y "_s + g1(k.box.y0) + u"…"_s + g1(k.box.y1) +
           za + u" ("_s + hrubka_ciary(k.lw) + u")"_s;
}

// The words a thin item outside every part is named with.
const QString& TENKA_MIMO() {
    static const QString t = u" čiarou tenšou ako hrany dielov"_s;
    return t;
}

// The entities a handle handed over stands for: an entity's own, a block
// reference's every entity within it, but for the texts of one that answers
// for its drawing only (`po_textoch`: a text there stands for itself).
template <class F>
void entity_handle(const List& l, const std::unordered_set<QString>& po_textoch, const QString& h, F&& f) {
    const bool bez_textov = po_textoch.count(h) != 0;
    const auto [od, po] = l.podla_handle.equal_range(h);
    for (auto it = od; it != po; ++it)
        if (!bez_textov || l.handle[it->second] == h || !je_text(l.entity[it->second]->type())) f(it->second);
}

// The entities of the sheet a record was read from. A region stands for
// what lies in it but a text of a part's mark alone, which its reading
// hands over by itself where it took it (flat::plochy::prvky_v_oblastiach).
std::vector<size_t> entity_zaznamu(const List& l, const MriezkaRozsahov& m, const drawing::diery::UcetDielu& u,
                                   const std::unordered_set<QString>& po_textoch) {
    std::vector<size_t> out;
    for (const QString& h : u.prvky) entity_handle(l, po_textoch, h, [&](size_t e) { out.push_back(e); });
    for (const std::array<double, 4>& o : u.oblasti) {
        const Rozsah r{o[0], o[1], o[2], o[3]};
        if (!konecny(r)) continue;
        const double t =
            0.01 * std::max({r.x1 - r.x0, r.y1 - r.y0, 0.0}) + 1e-6 * (1.0 + std::fabs(r.x0) + std::fabs(r.y0));
        const Rozsah w{r.x0 - t, r.y0 - t, r.x1 + t, r.y1 + t};
        m.v_okne(w.x0, w.y0, w.x1, w.y1, [&](int i) {
            const dxf::entities::Entity& e = *l.entity[size_t(i)];
            if (vnutri(w, l.boxy[size_t(i)]) &&
                !(je_text(e.type()) && plochy::len_znacka(dxf::entities::shown_text(e))))
                out.push_back(size_t(i));
        });
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The circles among a written part's entities that none of its diameters
// explains, by diameter: (diameter, the circles).
std::vector<std::pair<double, std::vector<const Polozka*>>> cudzie_kruhy(const List& l,
                                                                         const std::vector<size_t>& entity,
                                                                         const Vysledok& r, double mm) {
    std::vector<const Polozka*> kruhy;
    // A circle drawn twice counts once: centres and radii within a thousandth
    // of a unit, however their digits round.
    base::Zhluky<3> videne(0.001);
    for (size_t i : entity) {
        const int pi = l.polozka_entity[i];
        if (pi < 0) continue;
        const Polozka& p = l.polozky[size_t(pi)];
        if (p.druh != Polozka::Druh::kruh || plochy::_skryta(*l.entity[i])) continue;
        if (const std::size_t n = videne.size(); videne.pridaj({p.cx, p.cy, p.r}) < n) continue;
        kruhy.push_back(&p);
    }
    if (kruhy.empty()) return {};
    const plochy::PriemeryDielu pr = plochy::priemery_dielu(r);
    std::vector<char> pouzity(pr.jednotlive.size(), 0);
    std::map<long long, std::pair<double, std::vector<const Polozka*>>> cudzie;
    std::stable_sort(kruhy.begin(), kruhy.end(), [](const Polozka* a, const Polozka* b) { return a->r < b->r; });
    for (const Polozka* k : kruhy) {
        const double d = 2.0 * k->r * mm;
        bool ok =
            std::any_of(pr.lubovolne.begin(), pr.lubovolne.end(), [&](double x) { return plochy::priemer_sedi(d, x); });
        for (size_t j = 0; !ok && j < pr.jednotlive.size(); ++j)
            if (!pouzity[j] && plochy::priemer_sedi(d, pr.jednotlive[j])) pouzity[j] = 1, ok = true;
        if (ok) continue;
        auto& c = cudzie[std::llround(d * 10)];
        c.first = d;
        c.second.push_back(k);
    }
    std::vector<std::pair<double, std::vector<const Polozka*>>> out;
    for (auto& [kl, c] : cudzie) out.push_back(std::move(c));
    return out;
}

// The diameters the texts among a written part's entities state ("Ø26",
// "4x Ø18", "%%c22"), held against its holes, countersinks and round
// outlines: an error for each that none has or that is no diameter. A
// figure is taken as written and in the file's units (`jednotka` mm per
// unit): a drawing read in another unit than its header's holds either.
// A hole mark's count as well: a part with fewer holes of its diameter than
// a mark states is an error naming both.
QStringList cudzie_priemery(const List& l, const std::vector<size_t>& entity, const Vysledok& r, double jednotka) {
    namespace fg = base::figury;
    const fg::BezZapisu len_kontrola;  // what the readers took is noted already
    QStringList out;
    std::set<size_t> videne;
    // The most holes a mark of each diameter states, with its text.
    std::vector<std::pair<double, std::pair<long long, QString>>> najviac;
    for (size_t i : entity) {
        const int pi = l.polozka_entity[i];
        if (pi < 0 || !videne.insert(size_t(pi)).second) continue;
        const Polozka& p = l.polozky[size_t(pi)];
        if (p.druh != Polozka::Druh::text) continue;
        // A text of a diameter, or one whose hole marks stand among words
        // ("Bohrungen 4x Ø22 durchgehend").
        const std::vector<fg::ZnackaDier> z = fg::znacky_dier(p.text);
        if (z.empty() && fg::tvar(p.text) != fg::Druh::priemer) continue;
        bool necitana = false;
        for (const fg::ZnackaDier& m : z) {
            if (!m.pocet.ok()) {
                out << u"značka dier „"_s + m.text + u"“: "_s + m.pocet.vyhrada() +
                           u" — koľko dier značka uvádza, sa nedá prečítať; ručne"_s;
                necitana = true;
            }
            if (!m.pocet.ok() || !m.priemer.ok()) continue;
            auto it = std::find_if(najviac.begin(), najviac.end(),
                                   [&](const auto& q) { return plochy::priemer_sedi(m.priemer.cislo, q.first); });
            if (it == najviac.end()) it = najviac.insert(najviac.end(), {m.priemer.cislo, {0, QString()}});
            if (m.pocet.pocet > it->second.first) it->second = {m.pocet.pocet, m.text};
        }
        if (necitana) continue;
        const QString co = u"text „"_s + p.text + u"“"_s;
        std::vector<fg::Figura> priemery;
        for (const fg::ZnackaDier& m : z) priemery.push_back(m.priemer);
        if (z.empty()) priemery.push_back(fg::priemer(p.text));
        for (const fg::Figura& d : priemery) {
            if (!d.ok()) {
                out << co + u" pri diere "_s + d.chyba + u" — ručne"_s;
                break;
            }
            const std::optional<double> pol = fg::pol_cislice(d.hodnota);
            const QString t = plochy::priemer_proti_dieram(r, d.cislo, co, pol);
            if (!t.isEmpty() &&
                (jednotka == 1.0 ||
                 !plochy::priemer_proti_dieram(r, d.cislo * jednotka, co, pol ? std::optional(*pol * jednotka) : pol)
                      .isEmpty())) {
                out << t;
                break;
            }
        }
    }
    for (const auto& [d, n] : najviac) {
        long long v_diele = 0;
        for (const drawing::diery::Diera& h : r.diery)
            if (h.slot == 0.0 && h.slot_y == 0.0 && plochy::priemer_sedi(d, h.d)) ++v_diele;
        if (v_diele >= n.first) continue;
        const QString dt = py::qfmt_g(d);
        out << u"značka dier „"_s + n.second + u"“ uvádza "_s + QString::number(n.first) + u" × Ø"_s + dt +
                   u", diel má "_s + QString::number(v_diele) + u" × Ø"_s + dt +
                   u" — NC1 by bol bez dier, ktoré značka uvádza; ručne"_s;
    }
    return out;
}

// `co` stands in `text` whole (not as a piece of another word: "12x" is no
// part of "P12x250").
bool cele_v(const QString& text, const QString& co) {
    if (co.isEmpty()) return false;
    const auto slovo = [](QChar c) { return c.isLetterOrNumber(); };
    for (qsizetype i = text.indexOf(co); i >= 0; i = text.indexOf(co, i + 1)) {
        const qsizetype k = i + co.size();
        if ((i == 0 || !slovo(text[i - 1])) && (k >= text.size() || !slovo(text[k]))) return true;
    }
    return false;
}

// A record's position stated in a text: the whole mark, or (a part of a
// sheet of fields is written as "<sheet>-<mark>") its mark alone.
bool pozicia_v(const QString& text, const QString& pozicia) {
    const QString poz = py::strip(pozicia);
    if (poz.isEmpty()) return false;
    if (cele_v(text, poz)) return true;
    // A sheet's record is its sheet's name, a dash and the mark; the name may
    // hold dashes of its own ("hd-plates-001"), the mark too ("00-7").
    for (qsizetype pomlcka = poz.indexOf(u'-'); pomlcka > 0 && pomlcka + 1 < poz.size();
         pomlcka = poz.indexOf(u'-', pomlcka + 1))
        if (cele_v(text, poz.mid(pomlcka + 1))) return true;
    return false;
}

// What a text states of a part: a count of pieces, a plate's thickness, a
// plate's designation of thickness, width and length, or a grade, each read
// whole (base/figury, base/akost). `s_popisom`: the figure stands after its
// caption or sign ("Werkstoff: S355J2", "t=12", "Blech t=12"), as a note of
// the whole sheet writes it.
struct Vyrok {
    enum class Druh { pocet, hrubka, oznacenie, akost, znacka, zrkadlo } druh = Druh::pocet;
    long long pocet = 0;
    double cislo = 0.0;
    std::vector<double> rozmery{};
    QString akost{};
    bool s_popisom = false;
};

// A request for mirrored pieces written alone ("4 Stk. spiegelbildlich")
// states the part's mirrored pieces. `vlastny`: the text stands in the
// part's own blocks, where a mark after its caption ("Pos. 13") is a
// statement too.
std::optional<Vyrok> vyrok_textu(const QString& text, bool vlastny = false) {
    namespace fg = base::figury;
    const fg::BezZapisu len_kontrola;
    Vyrok v;
    const std::optional<fg::Druh> d = fg::tvar(text);
    if (d == fg::Druh::znacka && vlastny) {
        const QRegularExpressionMatch m = drawing::slovnik::POZICIA_RE().match(text);
        if (!m.hasMatch() || py::strip(text.mid(m.capturedEnd(0))).size() > 0) return std::nullopt;
        if (const fg::Figura f = fg::znacka(py::strip(m.captured(1))); f.ok()) {
            v.druh = Vyrok::Druh::znacka;
            v.akost = f.znacka;
            return v;
        }
        return std::nullopt;
    }
    if (const std::optional<fg::Zrkadlo> z = drawing::slovnik::ziadost_zrkadla(text); z && z->pocet) {
        v.druh = Vyrok::Druh::zrkadlo;
        v.pocet = *z->pocet;
        return v;
    }
    if (d == fg::Druh::pocet) {
        if (fg::zrkadlo(text) || fg::zrkadlo(text, fg::Slovnik::ako_nakreslene) || fg::menia_pocet(text))
            return std::nullopt;
        const fg::Figura f = fg::pocet(text);
        if (!f.ok()) return std::nullopt;
        v.druh = Vyrok::Druh::pocet;
        v.pocet = f.pocet;
        return v;
    }
    if (d == fg::Druh::hrubka) {
        const fg::Figura f = fg::hrubka(text);
        if (!f.ok()) return std::nullopt;
        v.druh = Vyrok::Druh::hrubka;
        v.cislo = f.cislo;
        v.s_popisom = true;
        return v;
    }
    if (d) return std::nullopt;
    if (const std::optional<std::vector<double>> o = ucet::figury_oznacenia(text); o && o->size() == 3) {
        v.druh = Vyrok::Druh::oznacenie;
        v.rozmery = *o;
        return v;
    }
    if (const std::optional<double> t = kresba::hrubka_textu(text)) {
        v.druh = Vyrok::Druh::hrubka;
        v.cislo = *t;
        // A plate's word and the thickness after its sign ("Blech t=12"); a
        // designation ("PL12-250", a label's "P12x250-400") is a part's.
        v.s_popisom = drawing::slovnik::PLECH_RE().search(text).hasMatch();
        return v;
    }
    // A plate's designation by its thickness alone, the whole text ("PL15",
    // "BL12"): a part's thickness as a label or a heading writes it.
    if (const std::optional<profiles::prierez::Plech> p = profiles::prierez::plech(text);
        p && !p->plochac && !p->sirka && p->hrubka > 0) {
        v.druh = Vyrok::Druh::hrubka;
        v.cislo = p->hrubka;
        return v;
    }
    if (const std::optional<drawing::slovnik::AkostTextu> a = drawing::slovnik::akost_celeho_textu(text);
        a && base::akost::citaj(a->akost)) {
        v.druh = Vyrok::Druh::akost;
        v.akost = a->akost;
        v.s_popisom = a->s_popisom;
        return v;
    }
    return std::nullopt;
}

// A statement held against a written part: none where it says nothing of
// this part (a thickness of a part that is no plate); the empty text where it agrees; else what it states and
// what the part has ("uvádza počet 5, diel má počet 3 — ktorý platí, sa
// určiť nedá; ručne").
// `zdroj`: the record's reading took the text as the count it multiplies
// (pieces per assembly, times the assemblies).
std::optional<QString> rozpor(const Vyrok& v, const Vysledok& r, bool zdroj = false) {
    const bool plech = r.kod == u"B"_s && r.b > 0;
    switch (v.druh) {
        case Vyrok::Druh::pocet: {
            const long long z = r.zrkadlo.pocet.value_or(0);
            if (v.pocet == r.pocet || (z > 0 && (v.pocet == z || v.pocet == r.pocet + z))) return QString();
            if (zdroj && v.pocet > 0 && r.pocet > 0 && r.pocet % v.pocet == 0) return QString();
            return u"uvádza počet "_s + QString::number(v.pocet) + u", diel má počet "_s + QString::number(r.pocet) +
                   u" — ktorý platí, sa určiť nedá; ručne"_s;
        }
        case Vyrok::Druh::hrubka:
            if (!plech) return std::nullopt;
            if (std::fabs(v.cislo - r.b) <= 0.01) return QString();
            return u"uvádza hrúbku "_s + py::qfmt_g(v.cislo) + u", diel má hrúbku "_s + py::qfmt_g(r.b) +
                   u" — ktorá platí, sa určiť nedá; ručne"_s;
        case Vyrok::Druh::oznacenie: {
            if (!plech || !r.ka.empty()) return std::nullopt;
            // Each figure one of the part's thickness, width and length.
            std::vector<double> dielu = {r.b, r.h, r.dlzka};
            for (double f : v.rozmery) {
                const auto it =
                    std::find_if(dielu.begin(), dielu.end(), [&](double x) { return std::fabs(x - f) <= 0.05; });
                if (it == dielu.end())
                    return u"uvádza plech s rozmermi "_s + py::qfmt_g(v.rozmery[0]) + u" × "_s +
                           py::qfmt_g(v.rozmery[1]) + u" × "_s + py::qfmt_g(v.rozmery[2]) + u", diel je "_s + r.profil +
                           u" dĺžky "_s + py::qfmt_g(r.dlzka) + u" — ktorý platí, sa určiť nedá; ručne"_s;
                dielu.erase(it);
            }
            return QString();
        }
        case Vyrok::Druh::zrkadlo:
            if (r.zrkadlo.pocet == v.pocet) return QString();
            return u"žiada "_s + QString::number(v.pocet) + u" zrkadlových kusov, "_s +
                   (r.zrkadlo.pocet ? u"diel má "_s + QString::number(*r.zrkadlo.pocet)
                                    : u"diel je bez zrkadlových kusov"_s) +
                   u" — ktorý počet platí, sa určiť nedá; ručne"_s;
        case Vyrok::Druh::znacka:
            if (pozicia_v(v.akost, r.pozicia) || pozicia_v(r.pozicia, v.akost)) return QString();
            return u"uvádza pozíciu "_s + v.akost + u", diel je pozícia "_s + py::strip(r.pozicia) +
                   u" — ktorá platí, sa určiť nedá; ručne"_s;
        case Vyrok::Druh::akost:
            if (py::strip(r.akost).isEmpty())
                return u"uvádza akosť "_s + v.akost + u", diel je bez akosti — NC1 by ju nemal; ručne"_s;
            if (base::akost::rovnaka(v.akost, r.akost) != false) return QString();
            return u"uvádza akosť "_s + v.akost + u", diel má akosť "_s + r.akost +
                   u" — ktorá platí, sa určiť nedá; ručne"_s;
    }
    return std::nullopt;
}

// What a statement states, as a part's note names it: "počet 3",
// "hrúbku 10", "pozíciu P7".
QString co_uvadza(const Vyrok& v) {
    switch (v.druh) {
        case Vyrok::Druh::pocet: return u"počet "_s + QString::number(v.pocet);
        case Vyrok::Druh::hrubka: return u"hrúbku "_s + py::qfmt_g(v.cislo);
        case Vyrok::Druh::oznacenie:
            return u"plech "_s + py::qfmt_g(v.rozmery[0]) + u" × "_s + py::qfmt_g(v.rozmery[1]) + u" × "_s +
                   py::qfmt_g(v.rozmery[2]);
        case Vyrok::Druh::akost: return u"akosť "_s + v.akost;
        case Vyrok::Druh::znacka: return u"pozíciu "_s + v.akost;
        case Vyrok::Druh::zrkadlo: return QString::number(v.pocet) + u" zrkadlových kusov"_s;
    }
    return {};
}

// The texts of a sheet that state a figure of a part, each held against the
// part it stands by: in the region of one part's views and of the texts it
// alone was read from (its label, its heading), with a margin, whichever
// reader read it; a text that stands in the regions of several parts is the
// part's of any it agrees with. One that agrees is the part's; one that
// states another figure leaves the part manual, naming both: the NC1 would
// follow one of two statements. A grade or a thickness written with its
// caption outside every part ("Werkstoff: S355J2", "Blech t=12") is a note
// of the whole sheet, held against every part it would cover. A table's
// rows (`v_riadku`) are held against their parts by the table's reading;
// `pouzita`: the entities a record was read from or names.
// A text in the blocks of a part's own views (`vlastnik`), handed over
// whole or not, is that part's wherever it stands, its mark after a caption
// ("Pos. 13") a statement too: such a block answers for the texts its
// reading took, not for another figure written beside them, and one that
// agrees with the part is taken with a note on the part (`potvrdene`),
// never silently; in a block of its views' drawing alone (`v_geometrii`),
// where its reading takes no text, one that agrees is named all the same.
// Gives (record, message) pairs for the records `otvorene` marks; `drzane`
// gets the texts held.
std::vector<std::pair<size_t, QString>> figury_pri_dieloch(
    const List& l, const std::vector<Vysledok>& rs, const std::vector<std::vector<size_t>>& entity,
    const std::vector<char>& otvorene, const std::vector<char>& v_riadku, const std::vector<char>& pouzita,
    const std::vector<char>& v_celom_bloku, const std::vector<int>& vlastnik, const std::vector<int>& v_geometrii,
    const base::figury::Zapis& zapis, const QString& spravy, std::vector<char>& drzane,
    std::vector<std::pair<size_t, QString>>& potvrdene) {
    // How many written parts' entities each entity is among.
    std::vector<int> zaznamov(l.entity.size(), 0);
    std::vector<size_t> vsetky, diely;  // the written parts; those read from entities of the sheet
    for (size_t i = 0; i < rs.size(); ++i) {
        if (!rs[i]._ucet.v || rs[i]._ucet.v->cely_list) continue;
        vsetky.push_back(i);
        if (entity[i].empty()) continue;
        diely.push_back(i);
        for (size_t e : entity[i]) ++zaznamov[e];
    }
    if (vsetky.empty()) return {};
    // Each part's region: its own entities' box (the views alone in
    // `pohlady`), or where it has none of its own, the box of all of them.
    const auto rozsir = [](Rozsah& r, const Rozsah& b) {
        r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Rozsah prazdny{inf, inf, -inf, -inf};
    std::vector<Rozsah> oblasti(diely.size(), prazdny), pohlady(diely.size(), prazdny);
    for (size_t k = 0; k < diely.size(); ++k) {
        const std::vector<size_t>& E = entity[diely[k]];
        const bool vlastne = std::any_of(E.begin(), E.end(), [&](size_t e) { return zaznamov[e] == 1; });
        for (size_t e : E) {
            if (vlastne && zaznamov[e] != 1) continue;
            if (!konecny(l.boxy[e])) continue;
            const bool text = je_text(l.entity[e]->type());
            // A block handed over whole reaches as far as its texts only
            // where it holds the part's own views.
            if (text && v_celom_bloku[e] && vlastnik[e] != int(diely[k])) continue;
            rozsir(oblasti[k], l.boxy[e]);
            if (!text) rozsir(pohlady[k], l.boxy[e]);
        }
        for (const std::array<double, 4>& o : rs[diely[k]]._ucet.v->okolie)
            if (const Rozsah r{o[0], o[1], o[2], o[3]}; konecny(r)) rozsir(oblasti[k], r);
        Rozsah& o = oblasti[k];
        if (!konecny(o)) continue;
        const double t = 0.05 * std::max(o.x1 - o.x0, o.y1 - o.y0) + 1e-6 * (1.0 + std::fabs(o.x0) + std::fabs(o.y0));
        o = {o.x0 - t, o.y0 - t, o.x1 + t, o.y1 + t};
    }
    const MriezkaRozsahov mriezka(oblasti);
    // The parts whose own blocks hold each text.
    std::vector<std::vector<size_t>> v_blokoch(l.entity.size());
    {
        std::vector<int> k_zaznamu(rs.size(), -1);
        for (size_t k = 0; k < diely.size(); ++k) k_zaznamu[diely[k]] = int(k);
        for (size_t e = 0; e < l.entity.size(); ++e)
            if (const int i = vlastnik[e]; i >= 0 && k_zaznamu[size_t(i)] >= 0 && je_text(l.entity[e]->type()))
                v_blokoch[e].push_back(size_t(k_zaznamu[size_t(i)]));
    }
    // The entities that stand in a record's views' drawing alone: a copy of
    // one placed in an annotation block too is answered for there.
    std::unordered_set<QString> v_kresbe;
    for (size_t e = 0; e < l.entity.size(); ++e)
        if (v_geometrii[e] >= 0 && !l.handle[e].isEmpty()) v_kresbe.insert(l.handle[e]);
    std::vector<std::pair<size_t, QString>> out;
    std::set<std::pair<size_t, QString>> videne;
    const auto pridaj = [&](size_t i, const QString& t) {
        if (otvorene[i] && videne.emplace(i, t).second) out.emplace_back(i, t);
    };
    // The messages with their white space collapsed: a text of several lines
    // is quoted with its line breaks.
    const QString spravy_1 = py::split(spravy).join(u' ');
    for (size_t e = 0; e < l.entity.size(); ++e) {
        if (!je_text(l.entity[e]->type()) || v_riadku[e] || !konecny(l.boxy[e])) continue;
        const bool vlastny = !v_blokoch[e].empty();
        if (v_celom_bloku[e] && !vlastny) continue;
        const Rozsah& b = l.boxy[e];
        const double x = 0.5 * (b.x0 + b.x1), y = 0.5 * (b.y0 + b.y1);
        std::vector<size_t> kde = v_blokoch[e];
        if (!v_celom_bloku[e])
            mriezka.v_okne(x, y, x, y, [&](int k) {
                const Rozsah& o = oblasti[size_t(k)];
                if (o.x0 <= x && x <= o.x1 && o.y0 <= y && y <= o.y1) kde.push_back(size_t(k));
            });
        std::sort(kde.begin(), kde.end());
        kde.erase(std::unique(kde.begin(), kde.end()), kde.end());
        const QStringList riadky = ucet::riadky_textu(*l.entity[e]);
        // A text a record's message quotes whole (a part's heading its
        // reading could not take) is that part's: none of its lines is a
        // note of the sheet.
        const bool citovany = spravy_1.contains(u"„"_s + py::split(riadky.join(u' ')).join(u' ') + u"“"_s);
        for (const QString& riadok : riadky) {
            const QString text = py::strip(riadok);
            if (text.isEmpty()) continue;
            const std::optional<Vyrok> v = vyrok_textu(text, vlastny);
            if (!v) continue;
            if (kde.empty()) {
                // A note of the whole sheet: a grade or a thickness after its
                // caption that no record was read from or names (a part's
                // heading is its record's), held against every part it would
                // cover.
                if (!v->s_popisom || (v->druh != Vyrok::Druh::akost && v->druh != Vyrok::Druh::hrubka)) continue;
                if (pouzita[e] || citovany || spravy.contains(u"„"_s + text + u"“"_s)) continue;
                drzane[e] = 1;
                for (size_t i : vsetky)
                    if (v->druh == Vyrok::Druh::akost && py::strip(rs[i].akost).isEmpty()) {
                        continue;  // a part without a grade: the reading's warning asks for it
                    } else if (const std::optional<QString> z = rozpor(*v, rs[i]); z && !z->isEmpty())
                        pridaj(i, u"text „"_s + text + u"“ mimo dielov listu "_s + *z);
                continue;
            }
            std::vector<std::pair<size_t, QString>> ine;
            bool sedi = false;
            const bool precitany = zapis.precitany(text);
            for (size_t k : kde) {
                // A count the part's reading took and names as the source
                // of its count.
                bool zdroj = false;
                if (precitany && v->druh == Vyrok::Druh::pocet) {
                    const Vysledok& r = rs[diely[k]];
                    for (const QStringList* t : {&r.info, &r.varovania}) zdroj = zdroj || cele_v(t->join(u'\n'), text);
                }
                const std::optional<QString> z = rozpor(*v, rs[diely[k]], zdroj);
                if (!z) continue;
                if (z->isEmpty()) {
                    sedi = true;
                    if (v_geometrii[e] == int(diely[k]) && !spravy.contains(u"„"_s + text + u"“"_s)) {
                        pridaj(diely[k], u"text „"_s + text + u"“ v kresbe pohľadu dielu (blok geometrie) uvádza "_s +
                                             co_uvadza(*v) +
                                             u" — čítanie dielu texty v kresbe neberie, ktorý údaj platí, over; "_s
                                             u"ručne"_s);
                        break;
                    }
                    if (v_geometrii[e] < 0 && v_kresbe.count(l.handle[e])) break;
                    if (vlastny && !precitany && !spravy.contains(u"„"_s + text + u"“"_s) &&
                        std::find(v_blokoch[e].begin(), v_blokoch[e].end(), k) != v_blokoch[e].end())
                        potvrdene.emplace_back(diely[k], u"text „"_s + text + u"“ v blokoch pohľadov dielu uvádza "_s +
                                                             co_uvadza(*v) + u" ako diel — vzatý ako údaj dielu"_s);
                    break;
                }
                const Rozsah& p = pohlady[k];
                const bool v_pohlade = konecny(p) && p.x0 <= x && x <= p.x1 && p.y0 <= y && y <= p.y1;
                ine.emplace_back(diely[k],
                                 u"text „"_s + text + (v_pohlade ? u"“ v pohľade dielu "_s : u"“ pri diele "_s) + *z);
            }
            if (sedi || !ine.empty()) drzane[e] = 1;
            if (sedi) continue;
            for (const auto& [i, t] : ine) pridaj(i, t);
        }
    }
    return out;
}

// A text a record took: one a record's message quotes; a figure a reading
// was given (base::figury notes it), a mark only where it is a record's
// position (the readers try every text for a heading's mark); a label where
// a record was read from it (the readers try every text for a label's
// count, and an orphan label shares its count with another). A part's
// mark written alone ("102") outside every record's views and texts is that
// part's where it is the sheet's one text of that mark there beside the
// mark cells of its parts tables' rows (a label's mark beside its label):
// every reader tries every text for a mark, so its note says nothing, and a
// mark written a second time apart from its part is no part's. Another
// figure written alone ("200", "1.0038") is no item. A count of pieces is
// taken where a record was read from it, or apart from every record where
// it states the count of a record no text the records were read from states
// (`pocty_bez_textu`: a count read from a title block's or a note's field):
// the readers try every text for a count, so the note says only that one
// tried it.
bool precitany_text(const Polozka& p, const base::figury::Zapis& zapis, const QString& spravy, bool pouzity,
                    const std::vector<Vysledok>& rs, const std::map<QString, int>& samotne_znacky,
                    const std::set<long long>& pocty_bez_textu) {
    // A text that is nothing but a request for mirrored pieces ("2x
    // spiegelbildlich", "+ 2x zrkadlovo"): the readers try every text for
    // one and a label quotes the request within its own, so it is taken
    // where a record was read from the text itself or quotes it whole, or
    // where the sheet's one part asks for those mirrored pieces (its
    // header reads the sheet's request as the part's). On a sheet of
    // several parts it does not say whose pieces it asks for.
    if (const std::optional<base::figury::Zrkadlo> z = drawing::slovnik::ziadost_zrkadla(p.text)) {
        if (pouzity || spravy.contains(u"„"_s + p.text + u"“"_s)) return true;
        const Vysledok* jediny = nullptr;
        int casti = 0;
        for (const Vysledok& r : rs)
            if (r._ucet.v && !r._ucet.v->cely_list && r.zrkadlovy_k.isEmpty() && ++casti == 1) jediny = &r;
        return casti == 1 && z->pocet && jediny->zrkadlo.pocet == *z->pocet && zapis.precitany(p.text);
    }
    if (cele_v(spravy, p.text)) return true;
    const std::optional<base::figury::Druh> d = base::figury::tvar(p.text);
    // A bolt mark with its count ("4xM20", a token a part's mark reads too)
    // states the bolts of holes: it is read where a reading took it, never
    // passed over as a mark written alone.
    if (!d && pouzity) return true;
    if (!d) {
        const base::figury::BezZapisu len_skuska;
        const std::optional<base::figury::ZnackaSkrutiek> z = base::figury::znacka_skrutiek(p.text);
        if (z && z->velkost.ok() && z->pocet) return zapis.precitany(p.text);
    }
    if (!d && ucet::samotna_znacka(p.text)) {
        if (pouzity) return true;
        const QString z = py::strip(p.text);
        const auto it = samotne_znacky.find(z);
        return it == samotne_znacky.end() || it->second <= 1 ||
               std::none_of(rs.begin(), rs.end(), [&](const Vysledok& r) {
                   return pozicia_v(z, r.pozicia) || pozicia_v(z, r.zrkadlo.pozicia);
               });
    }
    if (!d) {
        if (pouzity) return true;
        // A part's whole description states a part on its own: the words
        // of another description read elsewhere ("Fl 100x10", "500") are
        // not it; only the text itself read is.
        if (ucet::popis_dielu(p.text)) return zapis.presne(p.text);
        // A section or a label outside every record's views is a record's
        // where a reading took it: the readers that take a section or a
        // label from a text note it.
        return zapis.precitany(p.text);
    }
    if (!zapis.precitany(p.text)) return false;
    if (*d == base::figury::Druh::pocet && !pouzity) {
        const base::figury::BezZapisu len_kontrola;
        const base::figury::Figura f = base::figury::pocet(p.text);
        return f.ok() && pocty_bez_textu.count(f.pocet) != 0;
    }
    if (*d != base::figury::Druh::znacka) return true;
    return std::any_of(rs.begin(), rs.end(), [&](const Vysledok& r) {
        return pozicia_v(p.text, r.pozicia) || pozicia_v(p.text, r.zrkadlo.pozicia);
    });
}

// The number word a text writes as the first figure of a section, joined
// by its "x" to the figures after it ("PL zweix200x700", "Blech zehn x 200"):
// the plate's thickness written as a word, not a count of pieces. The word
// as written; none where the count words `w` state counts.
std::optional<QString> hrubka_slovom(const QString& text, const QStringList& w) {
    const QString t = py::split(text).join(u' ');
    for (const QString& x : w) {
        const QString k = py::strip(x);
        if (k.isEmpty() || (k.back() != u'x' && k.back() != u'X' && k.back() != u'×')) continue;
        const qsizetype od = t.indexOf(k);
        if (od < 0) continue;
        qsizetype i = od + k.size();
        while (i < t.size() && t.at(i).isSpace()) ++i;
        if (i < t.size() && t.at(i).isDigit()) return py::strip(k.left(k.size() - 1));
    }
    return std::nullopt;
}

// Why a text states a count no reader takes, as the records name it: its
// count words `w` (pocty_slovom), else why its figure is no count
// (`vyhrada`), else the word beside its count no list knows (`slovo`). A
// number word that is a section's thickness ("PL zweix200x700") is named as
// the thickness.
QString sprava_poctu(const QString& text, const QStringList& w, const std::optional<QString>& vyhrada,
                     const std::optional<QString>& slovo) {
    if (vyhrada) return *vyhrada + u" — počet dielu nie je istý; ručne"_s;
    if (const std::optional<QString> h = hrubka_slovom(text, w))
        return u"„"_s + text + u"“ uvádza hrúbku plechu slovom („"_s + *h +
               u"“) — hrúbka sa číta len z číslic, hrúbka dielu nie je istá; ručne"_s;
    if (slovo)
        return u"„"_s + text + u"“ uvádza počet kusov so slovom „"_s + *slovo +
               u"“, ktoré žiadny zoznam nepozná (zrkadlové kusy, sady, rezerva?) — počet dielu nie je istý; ručne"_s;
    return u"„"_s + text + u"“ uvádza počet kusov slovom („"_s + w.join(u"“, „"_s) +
           u"“) — počet sa číta len z číslic, počet dielu nie je istý; ručne"_s;
}

// Why a text of a count's shape ("3,5x", "Qty: 1O", "Anz. 4x3") states no
// count of pieces the readers could take, quoting it; none for a text that
// states one ("4x", "Stk. 4", "(4x)"), a request for mirrored or as-drawn
// pieces (the mirror's reading reads it) or another text.
std::optional<QString> necitatelny_pocet(const QString& text) {
    namespace fg = base::figury;
    if (fg::tvar(text) != fg::Druh::pocet) return std::nullopt;
    if (fg::zrkadlo(text) || fg::zrkadlo(text, fg::Slovnik::ako_nakreslene)) return std::nullopt;
    const fg::BezZapisu len_skuska;
    if (const std::optional<QString> m = fg::menia_pocet(text)) return fg::vyhrada_menia(text, *m);
    // Read as a reader reads it: whole, with a unit before it ("Stk. 4"), or
    // the value after its caption ("Qty: x2").
    static const py::Re POPIS(
        u"(?:stk|ks|"_s + fg::vzor(fg::Slovnik::pocet_pred) + u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*(\\S.*)"_s, py::RE_I);
    // A separator that ends a member ("Qty: 3;") is none of the figure.
    const QString bez_konca = py::strip(text, u" ,;"_s);
    QStringList citania{text, bez_konca};
    if (const QRegularExpressionMatch m = POPIS.match(bez_konca); m.hasMatch() && m.capturedStart(0) == 0)
        citania << m.captured(1);
    for (const QString& t : citania)
        if (fg::pocet(t).ok() || fg::pocet(t, fg::jednotky_pred()).ok()) return std::nullopt;
    return fg::pocet(text).vyhrada();
}

// A count or a thickness after its caption whose figure the one reading
// cannot take, as that reading names it; none for another text.
std::optional<QString> necitatelna_figura(const QString& text) {
    namespace fg = base::figury;
    if (std::optional<QString> p = necitatelny_pocet(text)) return p;
    const fg::BezZapisu len_skuska;
    if (fg::tvar(text) != fg::Druh::hrubka) return std::nullopt;
    if (const fg::Figura f = fg::hrubka(text); !f.ok()) return f.vyhrada();
    return std::nullopt;
}

// A count cell of a table's row: a count text inside the row whose figure,
// read whole, is the row's count.
bool bunka_poctu(const QString& text, const Rozsah& box, const std::vector<std::pair<Rozsah, int>>& riadky) {
    if (riadky.empty() || base::figury::tvar(text) != base::figury::Druh::pocet) return false;
    const base::figury::BezZapisu len_skuska;
    const base::figury::Figura f = base::figury::pocet(text);
    if (!f.ok()) return false;
    return std::any_of(riadky.begin(), riadky.end(),
                       [&](const auto& r) { return r.second == f.pocet && vnutri(r.first, box); });
}

// The measured points of a dimension: the extension lines' origins, or a
// radius's or diameter's points on its circle.
std::vector<std::pair<double, double>> body_koty(const dxf::entities::Entity& e) {
    std::vector<std::pair<double, double>> out;
    const auto* d = e.as<dxf::entities::Dimension>();
    const int typ = d ? d->dimtype() : 0;
    std::vector<const char*> mena = {"defpoint2", "defpoint3", "defpoint4"};
    if (typ == 3 || typ == 4) mena.push_back("defpoint");
    for (const char* m : mena) {
        const dxf::tags::Value& v = e.dxf().value(m);
        if (std::holds_alternative<std::monostate>(v)) continue;
        const dxf::tags::Vec3 p = dxf::tags::to_vec3(v);
        if (std::isfinite(p.x) && std::isfinite(p.y) && (p.x != 0.0 || p.y != 0.0)) out.emplace_back(p.x, p.y);
    }
    return out;
}

// The records a dimension item measures: those read from the dimension
// itself or from a drawn item (no text) at one of its measured points, but
// for records that answer for the whole sheet. `zaznamy`: entity -> the
// records read from it.
std::set<size_t> merane_zaznamy(const List& l, const MriezkaRozsahov& m, const Polozka& p,
                                const std::vector<std::vector<size_t>>& zaznamy, const std::vector<Vysledok>& rs) {
    std::set<size_t> ciele;
    const auto pridaj = [&](const std::vector<size_t>& z) {
        for (size_t i : z)
            if (!rs[i]._ucet.v->cely_list) ciele.insert(i);
    };
    pridaj(zaznamy[p.entity.front()]);
    const double t = 0.02 * std::hypot(p.box.x1 - p.box.x0, p.box.y1 - p.box.y0) + 1.0;
    for (const auto& bod : body_koty(*l.entity[p.entity.front()])) {
        const double x = bod.first, y = bod.second;
        m.v_okne(x - t, y - t, x + t, y + t, [&](int q) {
            const Rozsah& b = l.boxy[size_t(q)];
            if (!je_text(l.entity[size_t(q)]->type()) && b.x0 - t <= x && x <= b.x1 + t && b.y0 - t <= y &&
                y <= b.y1 + t)
                pridaj(zaznamy[size_t(q)]);
        });
    }
    return ciele;
}

// The boxes of the records' views: of the drawn items (no text) a record
// was read from, by the block reference they stand in (the model space's
// together), each with its record; records for the whole sheet have none.
std::vector<std::pair<size_t, Rozsah>> pohlady_zaznamov(const List& l, const std::vector<std::vector<size_t>>& entity,
                                                        const std::vector<Vysledok>& rs) {
    std::vector<std::pair<size_t, Rozsah>> out;
    for (size_t i = 0; i < rs.size(); ++i) {
        if (!rs[i]._ucet.v || rs[i]._ucet.v->cely_list) continue;
        std::map<QString, Rozsah> boxy;
        for (size_t e : entity[i]) {
            const Rozsah& b = l.boxy[e];
            if (je_text(l.entity[e]->type()) || !konecny(b)) continue;
            const auto [it, novy] = boxy.try_emplace(l.vlozenie[e], b);
            if (!novy)
                it->second = {std::min(it->second.x0, b.x0), std::min(it->second.y0, b.y0),
                              std::max(it->second.x1, b.x1), std::max(it->second.y1, b.y1)};
        }
        for (const auto& [v, b] : boxy) out.emplace_back(i, b);
    }
    return out;
}

// A dimension's hole marks ("3x%%c<>" on a Ø22 circle reads "3xØ22", the
// measured figure put in for "<>") held against the holes of the records
// it measures (merane_zaznamy, else the record whose view holds its
// measured point), each text once with its items. A mark states the holes
// of its diameter (within 0.5 mm; a dimension's figures are millimetres,
// as its span's) the part has, or those of one of its faces (the view the
// dimension stands in); several marks of one diameter on one part may
// share its holes between them, their counts adding up to the part's. A
// count or diameter that is no figure, or a count the holes do not bear
// out, leaves the part manual naming the text and both counts; a mark by
// no record's drawing is flagged in `bez_dielu` (named with the items no
// reading took).
void znacky_dier_v_kotach(const List& l, const MriezkaRozsahov& m, const std::vector<std::vector<size_t>>& entity,
                          std::vector<Vysledok>& rs, std::vector<char>& bez_dielu) {
    namespace fg = base::figury;
    struct Znacka {
        size_t zaznam;
        long long pocet;
        double d;
        QString text;  // what the record quotes: the dimension's text and its mark
    };
    std::vector<Znacka> znacky;
    std::vector<std::vector<size_t>> zaznamy;  // entity -> the records read from it
    std::vector<std::pair<size_t, Rozsah>> pohlady;
    for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
        const Polozka& p = l.polozky[pi];
        if (p.druh != Polozka::Druh::kota) continue;
        const QString text = py::split(kresba::text_koty_s_meranim(*l.entity[p.entity.front()])).join(u' ');
        if (text.isEmpty()) continue;
        const std::vector<fg::ZnackaDier> zd = [&] {
            const fg::BezZapisu len_kontrola;
            return fg::znacky_dier(text);
        }();
        if (zd.empty()) continue;
        if (zaznamy.empty()) {
            zaznamy.resize(l.entity.size());
            for (size_t i = 0; i < rs.size(); ++i)
                for (size_t x : entity[i]) zaznamy[x].push_back(i);
        }
        std::set<size_t> ciele = merane_zaznamy(l, m, p, zaznamy, rs);
        // A hole drawn by what no record was read from (a bolt's block the
        // whole sheet answers for): the record whose view, one placed block
        // or a record's drawing in the model space, holds its measured point.
        if (ciele.empty()) {
            if (pohlady.empty()) pohlady = pohlady_zaznamov(l, entity, rs);
            for (const auto& [x, y] : body_koty(*l.entity[p.entity.front()]))
                for (const auto& [i, b] : pohlady)
                    if (b.x0 <= x && x <= b.x1 && b.y0 <= y && y <= b.y1) ciele.insert(i);
        }
        if (ciele.empty()) {
            bez_dielu[pi] = 1;
            continue;
        }
        for (const fg::ZnackaDier& z : zd) {
            const QString co = z.text == text ? u"kóta so značkou dier „"_s + z.text + u"“"_s
                                              : u"kóta „"_s + text + u"“ so značkou dier „"_s + z.text + u"“"_s;
            // A figure written before the mark's count ("3 x 2xØ22", "1 0xØ22")
            // leaves the count it states unclear.
            const qsizetype kde = text.indexOf(z.text);
            const QString pred = kde > 0 ? py::strip(text.left(kde)) : QString();
            const bool cislo_pred = std::any_of(pred.begin(), pred.end(), [](QChar c) { return c.isDigit(); });
            const bool ok = z.pocet.ok() && z.priemer.ok() && z.priemer.cislo <= 1e9 && !cislo_pred;
            for (size_t i : ciele) {
                if (ok) {
                    znacky.push_back({i, z.pocet.pocet, z.priemer.cislo, co});
                    continue;
                }
                const QString sprava =
                    co + u": "_s +
                    (cislo_pred ? u"pred počtom stojí „"_s + pred + u"“ — koľko dier uvádza, sa určiť nedá"_s
                                : (z.pocet.ok() ? z.priemer.vyhrada() : z.pocet.vyhrada())) +
                    u" — ručne"_s;
                if (!rs[i].kontrola.contains(sprava)) rs[i].kontrola << sprava;
            }
        }
    }
    // By record and diameter (in steps of 0.05 mm).
    std::map<std::pair<size_t, long long>, std::vector<const Znacka*>> skupiny;
    for (const Znacka& z : znacky) skupiny[{z.zaznam, std::llround(z.d / 0.05)}].push_back(&z);
    for (const auto& [kluc, zs] : skupiny) {
        Vysledok& r = rs[kluc.first];
        const double d = zs.front()->d;
        long long spolu_dier = 0;
        std::map<QString, long long> na_ploche;
        for (const drawing::diery::Diera& h : r.diery)
            if (std::fabs(h.d - d) <= 0.5) ++spolu_dier, ++na_ploche[h.plocha];
        const auto sedi = [&](long long n) {
            return n == spolu_dier ||
                   std::any_of(na_ploche.begin(), na_ploche.end(), [&](const auto& x) { return x.second == n; });
        };
        long long spolu = 0;
        for (const Znacka* z : zs) spolu = z->pocet > LLONG_MAX - spolu ? LLONG_MAX : spolu + z->pocet;
        if (zs.size() > 1 && sedi(spolu)) continue;
        for (const Znacka* z : zs) {
            if (sedi(z->pocet)) continue;
            const QString sprava = z->text + u" uvádza "_s + QString::number(z->pocet) + u" × Ø"_s + py::qfmt_g(d) +
                                   u", diel má "_s + QString::number(spolu_dier) + u" × Ø"_s + py::qfmt_g(d) +
                                   u" — NC1 by nesedel s kótou; ručne"_s;
            if (!r.kontrola.contains(sprava)) r.kontrola << sprava;
        }
    }
}

// A dropped value that fixes an entity's shape or place: a point, a radius,
// a width or bulge, an angle, a scale, a flag or count of a polyline, the
// extrusion of a drawing entity. A text's place, height and angle, a line
// weight, a colour or a line-type scale are none: the reading's note names
// them and the figures read stand.
bool urcuje_tvar(const dxf::entities::recover::DamagedValue& d) {
    static const QStringList TEXTY = {u"TEXT"_s, u"MTEXT"_s, u"ATTRIB"_s, u"ATTDEF"_s};
    if (TEXTY.contains(d.entity, Qt::CaseInsensitive)) return false;
    const int k = d.code;
    return (10 <= k && k <= 38) || (40 <= k && k <= 47) || (50 <= k && k <= 58) || (70 <= k && k <= 79) ||
           (90 <= k && k <= 99) || (210 <= k && k <= 239);
}

}  // namespace

namespace {

// The cells of the given block references left out of the sheet's tables
// while it stands (by an exception too).
class BezBuniek {
public:
    BezBuniek(dxf::entities::Document& doc, std::unordered_set<QString> bez) : doc_(doc) {
        doc_.set_attr(plochy::BUNKY_BEZ, std::move(bez));
    }
    ~BezBuniek() { doc_.del_attr(plochy::BUNKY_BEZ); }
    BezBuniek(const BezBuniek&) = delete;
    BezBuniek& operator=(const BezBuniek&) = delete;

private:
    dxf::entities::Document& doc_;
};

// The part rows of the sheet's tables (the neighbours' riadky_tabuliek),
// read once for the whole account when a step first asks for them; none
// where this build reads none or the tables cannot be read (a drawing whose
// tables cannot be read has no rows to answer for). The block references
// `bez` (by handle) are left out of every reading of them, the drawing's as
// it stands and its copy scaled to millimetres alike.
struct RiadkyListu {
    dxf::entities::Document& doc;
    const QString& path;
    std::optional<std::vector<plochy::RiadokTabulky>> riadky{};
    std::unordered_set<QString> bez{};
};

const std::vector<plochy::RiadokTabulky>& riadky_listu(RiadkyListu& l) {
    if (l.riadky) return *l.riadky;
    std::vector<plochy::RiadokTabulky> out;
    if (const auto s = plochy::susedia(); s->riadky_tabuliek) {
        std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(l.doc));
        std::optional<BezBuniek> bez;
        if (!l.bez.empty()) bez.emplace(l.doc, l.bez);
        try {
            out = s->riadky_tabuliek(l.doc, l.path);
            // A drawing in other units (cm, inches) whose tables the reading
            // of the drawing as it stands does not find: its rows are read in
            // the drawing scaled to millimetres (a table's rows a few tenths
            // of a centimetre apart are rows there), their places given back
            // in the drawing's units.
            if (std::none_of(out.begin(), out.end(),
                             [](const plochy::RiadokTabulky& r) { return r.zdroj.contains(plochy::ZDROJ_TABULKY); }) &&
                plochy::mm_suboru(l.doc, 1.0) == 1.0)
                if (const std::optional<double> f = kresba::jednotky_hlavicky(l.doc).mm;
                    f && std::isfinite(*f) && *f > 0 && *f != 1.0) {
                    const drawing::diely::Dokument kopia = kresba::v_mm(l.path, *f);
                    std::lock_guard<std::recursive_mutex> zamok_kopie(drawing::diely::zamok_dokumentu(*kopia));
                    // A fresh reading of the file: its entities keep their handles.
                    std::optional<BezBuniek> bez_kopie;
                    if (!l.bez.empty()) bez_kopie.emplace(*kopia, l.bez);
                    std::vector<plochy::RiadokTabulky> v_mm = s->riadky_tabuliek(*kopia, l.path);
                    std::erase_if(
                        v_mm, [](const plochy::RiadokTabulky& r) { return !r.zdroj.contains(plochy::ZDROJ_TABULKY); });
                    for (plochy::RiadokTabulky& r : v_mm) {
                        if (r.bbox)
                            r.bbox = plochy::Rozsah{r.bbox->x0 / *f, r.bbox->y0 / *f, r.bbox->x1 / *f, r.bbox->y1 / *f};
                        if (r.kotva) r.kotva = plochy::Bod{r.kotva->x / *f, r.kotva->y / *f};
                        out.push_back(std::move(r));
                    }
                }
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            out.clear();
        }
    }
    l.riadky = std::move(out);
    return *l.riadky;
}

void ucet_listu(std::vector<Vysledok>& rs, const base::figury::Zapis& zapis, bool len_hrany, bool bloky,
                RiadkyListu& tabulky);

}  // namespace

void ucet_listu(const QString& path, dxf::entities::Document& doc, std::vector<Vysledok>& rs,
                const base::figury::Zapis& zapis, bool len_hrany, bool bloky) {
    RiadkyListu tabulky{doc, path};
    ucet_listu(rs, zapis, len_hrany, bloky, tabulky);
}

namespace {

// A record whose every outer outline is a circle (a disc).
bool okruhly(const Vysledok& r) {
    if (r.ak.empty()) return false;
    for (const auto& [plocha, o] : r.ak) {
        if (o.size() != 2 || !o[0].r || !o[1].r) return false;
        const double a = std::fabs(*o[0].r), b = std::fabs(*o[1].r);
        if (!(a > 0) || std::fabs(a - b) > 0.02) return false;
    }
    return true;
}

// What the printed sheet hides (drawing::diely::skryte_prvky) where a
// record's views stand: a hole, an outline or a text of the part the sheet
// would show if the layer were printed. Within the box of the geometry (and
// the areas) the record was read from, or crossing it, or a closed outline
// round it with nothing else in it (no other record's view, no text beside
// the part that the part was not read from: a frame round the sheet, round
// several parts or round a title is none of the part's; round a disc, it is
// the plate whose hole the disc may be), the record is manual naming it,
// its layer and place: the part as read lacks it, or would be another part
// with it. Hidden items elsewhere are named as not read, no record changed.
void pomenuj_skryte_v_pohladoch(const dxf::entities::Document& doc, const List& l, const MriezkaRozsahov& m,
                                const std::vector<std::vector<size_t>>& entity, std::vector<Vysledok>& rs) {
    using T = dxf::entities::TypeId;
    const std::vector<drawing::diely::SkrytyPrvok>& skryte = drawing::diely::skryte_prvky(doc);
    if (skryte.empty()) return;
    const auto kresba = [](T t) {
        return t == T::Line || t == T::LWPolyline || t == T::Polyline || t == T::Arc || t == T::Circle ||
               t == T::Ellipse || t == T::Spline;
    };
    // Each record's views: the box of the geometry it was read from.
    std::vector<Rozsah> pohlady;
    std::vector<size_t> zaznam;
    for (size_t i = 0; i < rs.size(); ++i) {
        if (!rs[i]._ucet.v || rs[i]._ucet.v->cely_list) continue;
        Rozsah r{INFINITY, INFINITY, -INFINITY, -INFINITY};
        const auto pridaj = [&](const Rozsah& b) {
            if (konecny(b))
                r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
        };
        // The areas it was read from stand for its views where the sheet's
        // items hold only part edges of other weights.
        for (const std::array<double, 4>& o : rs[i]._ucet.v->oblasti) pridaj({o[0], o[1], o[2], o[3]});
        for (size_t e : entity[i])
            if (kresba(l.entity[e]->type())) pridaj(l.boxy[e]);
        if (!konecny(r)) continue;
        pohlady.push_back(r);
        zaznam.push_back(i);
    }
    if (pohlady.empty()) return;
    const MriezkaRozsahov mp(pohlady);
    std::vector<QStringList> mena(rs.size());
    std::vector<int> pocty(rs.size(), 0);
    for (const drawing::diely::SkrytyPrvok& h : skryte) {
        // A hidden reference's texts: the reference is named by its box.
        if (h.v_bloku) continue;
        const Rozsah H{h.x0, h.y0, h.x1, h.y1};
        const double tol = 0.01 + 1e-9 * std::max({std::fabs(H.x0), std::fabs(H.x1), std::fabs(H.y0), std::fabs(H.y1)});
        const Rozsah Ht{H.x0 - tol, H.y0 - tol, H.x1 + tol, H.y1 + tol};
        std::vector<size_t> stretnute;  // into pohlady
        mp.v_okne(Ht.x0, Ht.y0, Ht.x1, Ht.y1, [&](int k) { stretnute.push_back(size_t(k)); });
        for (size_t k : stretnute) {
            const Rozsah& R = pohlady[k];
            const Rozsah Rt{R.x0 - tol, R.y0 - tol, R.x1 + tol, R.y1 + tol};
            bool ano = vnutri(Rt, H);
            if (!ano && !h.text) {
                if (vnutri(Ht, R)) {
                    // Round the view: the part's own outline where nothing
                    // else of the sheet stands inside it (a frame holds
                    // other parts, or texts beside the part the part was
                    // not read from: a title).
                    ano = stretnute.size() == 1 && h.uzavrety;
                    const std::vector<size_t>& vlastne = entity[zaznam[k]];  // sorted
                    // A round part inside it may be its hole read as a
                    // disc: the outline is the part's whatever stands by.
                    if (ano && !okruhly(rs[zaznam[k]]))
                        m.v_okne(H.x0, H.y0, H.x1, H.y1, [&](int e) {
                            const Rozsah& b = l.boxy[size_t(e)];
                            if (ano && je_text(l.entity[size_t(e)]->type()) && vnutri(Ht, b) && !vnutri(Rt, b) &&
                                !std::binary_search(vlastne.begin(), vlastne.end(), size_t(e)))
                                ano = false;
                        });
                } else {
                    ano = true;  // crossing the view
                }
            }
            const size_t i = zaznam[k];
            if (!ano || mena[i].contains(h.opis)) continue;
            if (mena[i].size() < 8) mena[i] << h.opis;
            ++pocty[i];
        }
    }
    for (size_t i = 0; i < rs.size(); ++i) {
        if (pocty[i] == 0) continue;
        QString zoznam = mena[i].join(u"; "_s);
        if (pocty[i] > 8) zoznam += u"; a ďalších "_s + QString::number(pocty[i] - 8);
        rs[i].kontrola << u"v pohľadoch dielu je kresba alebo text, ktoré tlačený list neukazuje: "_s + zoznam +
                              u" — diera, obrys alebo údaj dielu? Diel je prečítaný bez nich; ručne"_s;
    }
}

// The outlines a written part was read from that are no outline of one
// plate: a chain of its edges open by a gap (the reading closed it), and an
// outline drawn twice, the second copy of the same size shifted beside the
// first (the reading took the two as one face with lines inside it). Each
// leaves the part manual naming the drawing, beside what its reading found
// wrong with the figures the drawing gave it.
void pomenuj_obrysy_dielu(const List& l, const std::vector<std::vector<size_t>>& entity, std::vector<Vysledok>& rs) {
    constexpr double TOL = ucet::MEDZERA_OBRYSU;
    std::vector<int> zaznam(l.entity.size(), -1);  // the one part record read from the entity; -2: several
    for (size_t i = 0; i < rs.size(); ++i) {
        if (!rs[i]._ucet.v || rs[i]._ucet.v->cely_list) continue;
        for (size_t e : entity[i]) zaznam[e] = zaznam[e] == -1 || zaznam[e] == int(i) ? int(i) : -2;
    }
    // The record every entity of `ee` was read from; none where they are not one record's.
    const auto jeden = [&](const std::vector<size_t>& ee) -> std::optional<size_t> {
        if (ee.empty() || zaznam[ee.front()] < 0) return std::nullopt;
        for (size_t e : ee)
            if (zaznam[e] != zaznam[ee.front()]) return std::nullopt;
        return size_t(zaznam[ee.front()]);
    };
    const auto box = [](const Rozsah& b) {
        return u"x "_s + g1(b.x0) + u"…"_s + g1(b.x1) + u", y "_s + g1(b.y0) + u"…"_s + g1(b.y1);
    };
    std::vector<QStringList> spravy(rs.size());
    for (const ucet::OtvorenyObrys& o : l.otvorene_obrysy)
        if (const std::optional<size_t> i = jeden(o.entity); i && spravy[*i].size() < 8)
            spravy[*i] << u"obrys "_s + box(o.box) + u" nie je uzavretý: medzera "_s +
                              g1(std::hypot(o.xb - o.xa, o.yb - o.ya)) + u" medzi koncami x "_s + g1(o.xa) + u", y "_s +
                              g1(o.ya) + u" a x "_s + g1(o.xb) + u", y "_s + g1(o.yb) +
                              u" — tvar dielu v NC1 by bol dokreslený; ručne"_s;
    // The closed outlines by record, by their left edge: a copy shifted by
    // less than half its size stands within half its width to the right.
    std::vector<std::vector<size_t>> obrysy(rs.size());
    for (size_t pi = 0; pi < l.polozky.size(); ++pi)
        if (l.polozky[pi].druh == Polozka::Druh::obrys)
            if (const std::optional<size_t> i = jeden(l.polozky[pi].entity)) obrysy[*i].push_back(pi);
    size_t prace = 0;  // comparisons made: the sweep is bounded on any sheet
    for (size_t i = 0; i < rs.size(); ++i) {
        std::vector<size_t>& oo = obrysy[i];
        if (oo.size() < 2) continue;
        std::sort(oo.begin(), oo.end(), [&](size_t a, size_t b) { return l.polozky[a].box.x0 < l.polozky[b].box.x0; });
        bool dvakrat = false;
        for (size_t a = 0; a < oo.size() && !dvakrat; ++a) {
            const Rozsah& p = l.polozky[oo[a]].box;
            const double w = p.x1 - p.x0, h = p.y1 - p.y0;
            for (size_t b = a + 1; b < oo.size() && !dvakrat && prace < 200000; ++b, ++prace) {
                const Rozsah& q = l.polozky[oo[b]].box;
                if (q.x0 - p.x0 > w / 2) break;
                const double dx = q.x0 - p.x0, dy = q.y0 - p.y0;
                if (std::fabs((q.x1 - q.x0) - w) > TOL || std::fabs((q.y1 - q.y0) - h) > TOL) continue;
                if (std::max(std::fabs(dx), std::fabs(dy)) <= TOL || std::fabs(dy) > h / 2) continue;
                dvakrat = true;
                spravy[i] << u"obrys nakreslený dvakrát, druhý posunutý o x "_s + g1(dx) + u", y "_s + g1(dy) +
                                 u" ("_s + ucet::opis(l, l.polozky[oo[a]]) + u"; "_s + ucet::opis(l, l.polozky[oo[b]]) +
                                 u") — ktorý je obrysom dielu, sa určiť nedá; ručne"_s;
            }
        }
    }
    for (size_t i = 0; i < rs.size(); ++i) rs[i].kontrola << spravy[i];
}

void ucet_listu(std::vector<Vysledok>& rs, const base::figury::Zapis& zapis, bool len_hrany, bool bloky,
                RiadkyListu& tabulky) {
    if (rs.empty()) return;
    dxf::entities::Document& doc = tabulky.doc;
    const QString& path = tabulky.path;
    // A record that answers for the whole sheet leaves the sheet's items as
    // they are; the dimensions of the records read beside it (a stored
    // cut-out's) are still held.
    const bool cely =
        std::any_of(rs.begin(), rs.end(), [](const Vysledok& r) { return r._ucet.v && r._ucet.v->cely_list; });
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    // A drawing no reader took that holds a drawn parts table: its rows are
    // parts the record cannot write, named there.
    for (Vysledok& r : rs) {
        if (!r._ucet.v || !r._ucet.v->cely_list || r.zdroj != u"nerozpoznaný výkres"_s) continue;
        QStringList znacky;
        for (const plochy::RiadokTabulky& t : riadky_listu(tabulky))
            if (t.zdroj == plochy::ZDROJ_TABULKY && !py::strip(t.znacka).isEmpty() &&
                !znacky.contains(py::strip(t.znacka)))
                znacky << py::strip(t.znacka);
        if (!znacky.isEmpty())
            r.kontrola << u"vo výkrese je tabuľka dielov bez ich kresby: pozície „"_s + znacky.join(u"“, „"_s) +
                              u"“ — diely z nej nevznikli, ručne"_s;
        // A part's mark the sheet writes, alone ("909") or after its
        // caption, that is neither the record's own nor a row's: a part of
        // the sheet no reading read, named with the drawing's reason (the
        // sheet's items walked into its blocks, where a Bocad sheet keeps
        // its marks).
        QStringList texty;
        std::unordered_set<QString> menovane;
        {
            const base::figury::BezZapisu len_kontrola;
            for (const Polozka& p : ucet::inventura(doc, false, true, false).polozky) {
                if (p.druh != Polozka::Druh::text) continue;
                const QString t = py::split(p.text).join(u' ');
                const std::optional<base::figury::Druh> d = base::figury::tvar(t);
                if (d ? *d != base::figury::Druh::znacka : !ucet::samotna_znacka(t)) continue;
                if (pozicia_v(t, r.pozicia) ||
                    std::any_of(znacky.begin(), znacky.end(), [&](const QString& z) { return pozicia_v(t, z); }))
                    continue;
                // Each mark is quoted once: the part is found by it.
                if (menovane.insert(t).second) texty << t;
            }
        }
        if (!texty.isEmpty())
            r.kontrola << u"výkres píše značky dielov, ktoré žiadne čítanie nevzalo: „"_s + texty.join(u"“, „"_s) +
                              u"“ — diely z nich nie sú v žiadnom zázname, ručne"_s;
        break;
    }
    if (cely &&
        std::none_of(rs.begin(), rs.end(), [](const Vysledok& r) { return r._ucet.v && !r._ucet.v->cely_list; }))
        return;
    // Position balloons on a flat sheet: each anchors a part its reading names.
    const bool kruzky =
        std::any_of(rs.begin(), rs.end(), [](const Vysledok& r) { return r.zdroj == plochy::ZDROJ_PLOCHY; });
    List l = ucet::inventura(doc, len_hrany, bloky, kruzky);
    const MriezkaRozsahov m(l.boxy);
    // The rows of the drawing's own parts tables: each is a part of the
    // sheet, its cells' texts are the row.
    std::vector<char> v_riadku(l.entity.size(), 0);
    std::map<QString, int> znacky_tabuliek;  // the marks of the parts tables' rows: how many rows
    std::vector<std::pair<Rozsah, int>> pocty_riadkov;
    std::vector<std::pair<Rozsah, QString>> znacky_riadkov;  // every row's box and mark
    if (!cely) {
        const std::vector<plochy::RiadokTabulky>& riadky = riadky_listu(tabulky);
        for (const plochy::RiadokTabulky& r : riadky) {
            // A row of a layout's table stands on that layout's paper: its
            // cells are the layout's texts (pomenuj_texty_rozlozeni).
            if (!r.rozlozenie.isEmpty()) continue;
            // A table's row that a label's row joined ("tabuľka + štítok …"):
            // its count cell is the row's count, read with a unit ("4 ks",
            // "4 Stk.", "4 pcs").
            if (r.zdroj.startsWith(plochy::ZDROJ_TABULKY) && r.pocet && r.bbox && konecny(*r.bbox))
                pocty_riadkov.emplace_back(*r.bbox, *r.pocet);
            if (r.zdroj.startsWith(plochy::ZDROJ_TABULKY) && r.bbox && konecny(*r.bbox) &&
                !py::strip(r.znacka).isEmpty())
                znacky_riadkov.emplace_back(*r.bbox, py::strip(r.znacka));
            if (r.zdroj.startsWith(plochy::ZDROJ_TABULKY) && !py::strip(r.znacka).isEmpty())
                ++znacky_tabuliek[py::strip(r.znacka)];
            if (r.zdroj != plochy::ZDROJ_TABULKY || py::strip(r.znacka).isEmpty() || !r.bbox || !konecny(*r.bbox))
                continue;
            Polozka p;
            p.druh = Polozka::Druh::riadok;
            p.box = *r.bbox;
            p.text = py::strip(r.znacka);
            // The row's cells among the sheet's texts; a row of a table the
            // inventory does not reach (in a block a flat drawing keeps) is
            // none of its items.
            m.v_okne(p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](int e) {
                if (!je_text(l.entity[size_t(e)]->type()) || !vnutri(p.box, l.boxy[size_t(e)])) return;
                v_riadku[size_t(e)] = 1;
                p.entity.push_back(size_t(e));
            });
            if (!p.entity.empty()) l.polozky.push_back(std::move(p));
        }
    }
    if (l.polozky.empty()) {
        // Nothing of the sheet for the account to answer for; what the
        // printed sheet hides in the records' views all the same.
        std::vector<std::vector<size_t>> entity(rs.size());
        pomenuj_skryte_v_pohladoch(doc, l, m, entity, rs);
        return;
    }

    // What the records were read from; what the manual ones name; whose
    // views each entity stands in.
    // A block reference handed over whole answers for its texts too, which
    // a text of the model space only does when read as a figure or named.
    std::vector<char> pouzita(l.entity.size(), 0), pomenovana(l.entity.size(), 0), v_celom_bloku(l.entity.size(), 0);
    std::vector<int> vlastnik(l.entity.size(), -1);     // -2: the views of two records
    std::vector<int> v_geometrii(l.entity.size(), -1);  // the record whose views' drawing alone holds it
    QString spravy;
    std::vector<std::vector<size_t>> entity(rs.size());
    std::unordered_set<QString> po_textoch;
    for (const Vysledok& r : rs)
        if (r._ucet.v) po_textoch.insert(r._ucet.v->po_textoch.begin(), r._ucet.v->po_textoch.end());
    for (size_t i = 0; i < rs.size(); ++i) {
        const Vysledok& r = rs[i];
        for (const QStringList* t : {&r.kontrola, &r.varovania, &r.info}) spravy += t->join(u'\n') + u'\n';
        if (!r._ucet.v) continue;
        const drawing::diery::UcetDielu& u = *r._ucet.v;
        entity[i] = entity_zaznamu(l, m, u, po_textoch);
        for (size_t e : entity[i]) {
            pouzita[e] = 1;
            if (!r.kontrola.isEmpty()) pomenovana[e] = 1;
        }
        for (const QString& h : u.listu) entity_handle(l, po_textoch, h, [&](size_t e) { pouzita[e] = 1; });
        for (const QString& h : u.pomenovane) {
            const auto [od, po] = l.podla_handle.equal_range(h);
            for (auto it = od; it != po; ++it) pouzita[it->second] = pomenovana[it->second] = 1;
        }
        for (const std::vector<QString>* v : {&u.prvky, &u.listu})
            for (const QString& h : *v)
                if (l.vlozenia.count(h)) entity_handle(l, po_textoch, h, [&](size_t e) { v_celom_bloku[e] = 1; });
        for (const QString& h : u.bloky) {
            const auto [od, po] = l.podla_handle.equal_range(h);
            for (auto it = od; it != po; ++it) {
                int& v = vlastnik[it->second];
                v = v == -1 || v == int(i) ? int(i) : -2;
            }
        }
        for (const QString& h : u.geometria) {
            const auto [od, po] = l.podla_handle.equal_range(h);
            for (auto it = od; it != po; ++it) {
                int& v = v_geometrii[it->second];
                v = v == -1 || v == int(i) ? int(i) : -2;
            }
        }
    }

    pomenuj_skryte_v_pohladoch(doc, l, m, entity, rs);
    pomenuj_obrysy_dielu(l, entity, rs);

    // A dot (a line of no length, a polyline of one point) is no edge, hole
    // or outline of any NC1: named on the records whose views hold it, else
    // on every record of the sheet. A POINT in a part's views marks a place
    // of the part (a hole's centre) whose shape the drawing leaves to a text
    // beside it: the part's NC1 would lack it, the part is manual. A reading
    // that takes dots as its marks (a flame-cut file's drilling points) names
    // those it leaves itself. A POINT no record was read from (a reading that
    // hands over the entities it took, not its views' regions) is the
    // record's whose view holds it: the smallest of the views' boxes round
    // it (a part's view inside the box of another's two views is its own),
    // one placed block or a record's drawing in the model space; a POINT in
    // no view stands outside the parts.
    {
        std::vector<std::vector<size_t>> zaznamy_entity(l.entity.size());
        for (size_t i = 0; i < rs.size(); ++i)
            for (size_t e : entity[i]) zaznamy_entity[e].push_back(i);
        std::vector<QStringList> v_zazname(rs.size()), body_v_zazname(rs.size());
        // The text that stands nearest a POINT, within three of its heights
        // from its insertion point (a hole's diameter written beside its
        // centre), looked up in the sheet's grid round the point.
        const auto vyska_textu = [&](size_t e) {
            const dxf::entities::Entity& t = *l.entity[e];
            const double h =
                t.dxf().get_double(t.type() == dxf::entities::TypeId::MText ? "char_height" : "height", 0.0);
            return std::isfinite(h) && h > 0 ? h : 0.0;
        };
        double vyska = 0.0;
        for (size_t e = 0; e < l.entity.size(); ++e)
            if (je_text(l.entity[e]->type())) vyska = std::max(vyska, vyska_textu(e));
        const auto text_pri_bode = [&](const Polozka& b) -> QString {
            std::optional<size_t> najblizsi;
            double d_min = INFINITY;
            const double r = 3.0 * vyska;
            m.v_okne(b.cx - r, b.cy - r, b.cx + r, b.cy + r, [&](int i) {
                const size_t e = size_t(i);
                if (!je_text(l.entity[e]->type()) || !konecny(l.boxy[e])) return;
                const Rozsah& t = l.boxy[e];
                const double dx = std::max({t.x0 - b.cx, 0.0, b.cx - t.x1}),
                             dy = std::max({t.y0 - b.cy, 0.0, b.cy - t.y1});
                const double d = std::hypot(dx, dy);
                if (d <= 3.0 * vyska_textu(e) && d < d_min) d_min = d, najblizsi = e;
            });
            if (!najblizsi) return {};
            return u" pri texte „"_s + py::split(dxf::entities::shown_text(*l.entity[*najblizsi])).join(u' ') + u"“"_s;
        };
        // The views' boxes, each widened by a hundredth of its size, in a
        // grid of their own: a sheet of many parts and points is searched
        // by the cells round each point.
        std::vector<size_t> pohlad_zaznamu;
        std::vector<Rozsah> pohlad_box;
        for (const auto& [i, r] : pohlady_zaznamov(l, entity, rs)) {
            if (!konecny(r)) continue;
            const double t =
                0.01 * std::max({r.x1 - r.x0, r.y1 - r.y0, 0.0}) + 1e-6 * (1.0 + std::fabs(r.x0) + std::fabs(r.y0));
            pohlad_zaznamu.push_back(i);
            pohlad_box.push_back({r.x0 - t, r.y0 - t, r.x1 + t, r.y1 + t});
        }
        const MriezkaRozsahov mp(pohlad_box);
        const auto v_pohladoch = [&](const Polozka& b) {
            std::vector<size_t> out;
            double najmensi = INFINITY;
            mp.v_okne(b.cx, b.cy, b.cx, b.cy, [&](int k) {
                const Rozsah& r = pohlad_box[size_t(k)];
                if (!(r.x0 <= b.cx && b.cx <= r.x1 && r.y0 <= b.cy && b.cy <= r.y1)) return;
                const double a = (r.x1 - r.x0) * (r.y1 - r.y0);
                if (a < najmensi) najmensi = a, out.clear();
                if (a == najmensi && std::find(out.begin(), out.end(), pohlad_zaznamu[size_t(k)]) == out.end())
                    out.push_back(pohlad_zaznamu[size_t(k)]);
            });
            return out;
        };
        QStringList mimo;
        for (const Polozka& p : l.polozky) {
            if (p.druh != Polozka::Druh::bodka) continue;
            const bool bod = l.entity[p.entity.front()]->type() == dxf::entities::TypeId::Point;
            std::vector<size_t> kde = zaznamy_entity[p.entity.front()];
            if (bod && kde.empty() && std::isfinite(p.cx) && std::isfinite(p.cy)) kde = v_pohladoch(p);
            if (std::any_of(kde.begin(), kde.end(), [&](size_t i) { return rs[i]._ucet.v->bodky; })) continue;
            for (size_t i : kde)
                if (QStringList& z = bod ? body_v_zazname[i] : v_zazname[i]; z.size() < 8)
                    z << ucet::opis(l, p) + (bod ? text_pri_bode(p) : QString());
            if (kde.empty() && mimo.size() < 8) mimo << ucet::opis(l, p);
        }
        const QString koniec = u" — nie je hranou, dierou ani obrysom, NC1 ho nemá (značka stredu diery?); overiť"_s;
        for (size_t i = 0; i < rs.size(); ++i) {
            if (!body_v_zazname[i].isEmpty())
                rs[i].kontrola << u"v pohľadoch dielu je bod: "_s + body_v_zazname[i].join(u"; "_s) +
                                      u" — miesto dielu (stred diery?), ktorého tvar výkres nekreslí, NC1 by bol "
                                      u"bez neho; ručne"_s;
            if (!v_zazname[i].isEmpty())
                rs[i].varovania << u"v pohľadoch dielu je bod: "_s + v_zazname[i].join(u"; "_s) + koniec;
            if (!mimo.isEmpty()) rs[i].varovania << u"vo výkrese mimo dielov je bod: "_s + mimo.join(u"; "_s) + koniec;
        }
    }

    // An entity a repaired reading dropped a value of as no number ("abc",
    // "9..0", "400x" for a radius or a vertex): each record read from it is
    // manual, naming the entity and the value; one the reading cannot place
    // (no handle, or it stands by no record) leaves every record of the sheet
    // so.
    if (const std::any* a = doc.attr(drawing::diely::VLB_POSKODENE))
        if (const auto* pv = std::any_cast<std::vector<dxf::entities::recover::DamagedValue>>(a)) {
            std::vector<std::vector<size_t>> zaznamy(l.entity.size());
            for (size_t i = 0; i < rs.size(); ++i)
                for (size_t x : entity[i]) zaznamy[x].push_back(i);
            for (const dxf::entities::recover::DamagedValue& d : *pv) {
                if (!urcuje_tvar(d)) continue;
                std::set<size_t> ciele;
                QString h = d.handle;
                const dxf::entities::Entity* e = h.isEmpty() ? nullptr : doc.entitydb().get(h);
                if (e) {
                    while (e->parent()) e = e->parent();
                    h = e->handle();
                }
                if (!h.isEmpty()) {
                    const auto [od, po] = l.podla_handle.equal_range(h);
                    for (auto it = od; it != po; ++it)
                        ciele.insert(zaznamy[it->second].begin(), zaznamy[it->second].end());
                    // An entity the inventory leaves out (no part edge by its
                    // weight) is a record's where the record was read from it
                    // or from where it stands.
                    std::optional<Rozsah> box;
                    if (e) try {
                            const dxf::geom::BoundingBox bb = drawing::poistka::bbox_extents(*e, true);
                            if (bb.has_data) box = Rozsah{bb.extmin.x, bb.extmin.y, bb.extmax.x, bb.extmax.y};
                        } catch (const drawing::ChybaZlozitosti&) {
                            throw;
                        } catch (const std::exception&) {
                        }
                    for (size_t i = 0; i < rs.size(); ++i) {
                        if (!rs[i]._ucet.v) continue;
                        const drawing::diery::UcetDielu& u = *rs[i]._ucet.v;
                        if (std::find(u.prvky.begin(), u.prvky.end(), h) != u.prvky.end()) ciele.insert(i);
                        if (!box || !konecny(*box)) continue;
                        for (const std::array<double, 4>& o : u.oblasti) {
                            const Rozsah r{o[0], o[1], o[2], o[3]};
                            if (!konecny(r)) continue;
                            const double t = 0.01 * std::max({r.x1 - r.x0, r.y1 - r.y0, 0.0}) +
                                             1e-6 * (1.0 + std::fabs(r.x0) + std::fabs(r.y0));
                            if (vnutri({r.x0 - t, r.y0 - t, r.x1 + t, r.y1 + t}, *box)) ciele.insert(i);
                        }
                    }
                }
                // One no record was read from or stands by (its place is the
                // value dropped) may be any record's.
                if (ciele.empty())
                    for (size_t i = 0; i < rs.size(); ++i) ciele.insert(i);
                const QString sprava =
                    u"prvok "_s + drawing::diely::opis_poskodenej(d) +
                    u" nie je číslo — hodnota vynechaná pri čítaní, diel z nej nie je overený; ručne"_s;
                for (size_t i : ciele)
                    if (rs[i]._ucet.v && !rs[i]._ucet.v->cely_list && !rs[i].kontrola.contains(sprava))
                        rs[i].kontrola << sprava;
            }
        }

    // A dimension whose text is no figure of it ("31O", "3l0") states a
    // figure no reading could take (the readers keep the span as measured):
    // each record it measures or was read from it is manual, naming the text
    // and the span; one that measures no record's item is named below with
    // the items no reading took. A diameter's or radius's stated figure is
    // held against its circle.
    {
        std::vector<std::vector<size_t>> zaznamy;  // entity -> the records read from it
        for (const Polozka& p : l.polozky) {
            if (p.druh != Polozka::Druh::kota) continue;
            const dxf::entities::Entity& e = *l.entity[p.entity.front()];
            const base::figury::TextKoty k = [&] {
                const base::figury::BezZapisu len_kontrola;
                return base::figury::kota(kresba::text_koty(e));
            }();
            // A diameter's or radius's figure is held against the circle it
            // measures, at each record's millimetres per unit.
            const auto* dim = e.as<dxf::entities::Dimension>();
            const int typ = dim ? dim->dimtype() : -1;
            const bool kruhova = (typ == 3 || typ == 4) && !k.merana && k.figura.ok();
            // An ordinate's and an arc length's figure is held against its
            // own measure: the feature's distance from the origin along the
            // axis, the arc's radius times its angle.
            const bool vlastna =
                (e.type() == dxf::entities::TypeId::ArcDimension || typ == 6) && !k.merana && k.figura.ok();
            // An angle's figure ("30°", "30%%d") is held against its legs.
            const bool uhlova = (typ == 2 || typ == 5) && !k.merana && [&] {
                const base::figury::BezZapisu len_kontrola;
                return base::figury::uhol(kresba::text_koty(e)).ok();
            }();
            if (!kruhova && !vlastna && !uhlova && (k.merana || k.figura.ok())) continue;
            if (zaznamy.empty()) {
                zaznamy.resize(l.entity.size());
                for (size_t i = 0; i < rs.size(); ++i)
                    for (size_t x : entity[i]) zaznamy[x].push_back(i);
            }
            const std::set<size_t> ciele = merane_zaznamy(l, m, p, zaznamy, rs);
            if (vlastna) {
                const std::optional<double> vzd = kresba::rozpatie_koty(e);
                if (!vzd) continue;
                // The stated figure holds to half a unit of its last place.
                const double polkrok = base::figury::pol_cislice(k.figura.hodnota).value_or(0.5);
                const double faktor = dxf::tools::linear_factor(e).value_or(1.0);
                const double uvedena = std::fabs(k.figura.cislo);
                const bool arc = e.type() == dxf::entities::TypeId::ArcDimension;
                for (size_t i : ciele) {
                    const double mm = rs[i]._ucet.v->mm;
                    if (!(mm > 0)) continue;
                    const double v_kresbe = *vzd * mm;
                    const auto sedi = [&](double v) {
                        return std::isfinite(v) && std::fabs(uvedena - v) <= polkrok + 1e-6 * std::fabs(v) + 1e-9;
                    };
                    if (sedi(v_kresbe) || sedi(*vzd * faktor)) continue;
                    const QString sprava = u"kóta „"_s + k.figura.text + u"“ uvádza "_s + py::qfmt_g(k.figura.cislo) +
                                           (arc ? u", oblúk v kresbe má dĺžku "_s
                                                : u", bod v kresbe je od počiatku kóty vo vzdialenosti "_s) +
                                           g1(v_kresbe) + u" — ručne"_s;
                    if (!rs[i].kontrola.contains(sprava)) rs[i].kontrola << sprava;
                }
                continue;
            }
            if (uhlova) {
                const base::figury::Figura f = base::figury::uhol(kresba::text_koty(e));
                double v_kresbe = std::numeric_limits<double>::quiet_NaN();
                try {
                    v_kresbe = dxf::tools::get_measurement(e);
                } catch (const std::exception&) {
                }
                // To half a unit of its last place and the legs' precision;
                // a two-line one's figure may state the angle on either side.
                const double tol = base::figury::pol_cislice(f.hodnota).value_or(0.5) + 0.05;
                const auto sedi = [&](double v) { return std::isfinite(v) && std::fabs(f.cislo - v) <= tol; };
                if (sedi(v_kresbe) || (typ == 2 && sedi(180.0 - v_kresbe))) continue;
                const QString sprava =
                    u"kóta uhla „"_s + f.text + u"“ uvádza "_s + py::qfmt_g(f.cislo) + u"°, uhol v kresbe má "_s +
                    (std::isfinite(v_kresbe) ? g1(v_kresbe) + u"°"_s : u"nečíselnú hodnotu"_s) + u" — ručne"_s;
                // A Tekla view's dimensions are held by its own reader.
                for (size_t i : ciele)
                    if (rs[i]._ucet.v->mm > 0 && !rs[i].kontrola.contains(sprava)) rs[i].kontrola << sprava;
                continue;
            }
            if (kruhova) {
                const std::optional<double> vzd = kresba::rozpatie_koty(e);
                if (!vzd) continue;
                for (size_t i : ciele) {
                    const double mm = rs[i]._ucet.v->mm;
                    if (!(mm > 0)) continue;
                    const double v_kresbe = *vzd * mm, n = typ == 4 ? 2.0 : 1.0;
                    if (plochy::priemer_sedi(n * k.figura.cislo, n * v_kresbe)) continue;
                    const QString sprava = u"kóta „"_s + k.figura.text + u"“ uvádza "_s + py::qfmt_g(k.figura.cislo) +
                                           u", kružnica v kresbe má "_s + (typ == 4 ? u"polomer "_s : u"priemer "_s) +
                                           g1(v_kresbe) + u" — ručne"_s;
                    if (!rs[i].kontrola.contains(sprava)) rs[i].kontrola << sprava;
                }
                continue;
            }
            const std::optional<double> merana = kresba::merana_kota(e);
            const QString sprava = u"kóta "_s + k.figura.vyhrada() +
                                   (merana ? u", meraná "_s + py::qfmt_g(*merana) : QString()) +
                                   u" — rozmer dielu z nej neprečítaný, ručne"_s;
            for (size_t i : ciele)
                if (!rs[i].kontrola.contains(sprava)) rs[i].kontrola << sprava;
        }
    }
    // The hole marks the dimensions' texts state, against the holes of the
    // parts they measure.
    std::vector<char> znacka_bez_dielu(l.polozky.size(), 0);
    znacky_dier_v_kotach(l, m, entity, rs, znacka_bez_dielu);
    // A count written as a word ("zwei Stk.", "two pcs", "Qty: drei"), or a
    // text of a count's shape whose figure is no count of pieces ("3,5x",
    // "Anz. 1O", "4 Stk. je 2"), states a count no reader takes (a count is
    // read whole from its digits, base::figury): each record read from the
    // text or whose mark it states, or the one part of a sheet, is manual
    // naming it, and no longer says the drawing states none; one that no
    // record answers for is named below with the items no reading took.
    std::vector<char> slovom(l.polozky.size(), 0);  // 1: no record answers for it, 2: its records name it
    {
        std::vector<size_t> casti;
        for (size_t i = 0; i < rs.size(); ++i)
            if (rs[i]._ucet.v && !rs[i]._ucet.v->cely_list) casti.push_back(i);
        std::vector<std::vector<size_t>> zaznamy;  // entity -> the records read from it
        for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
            const Polozka& p = l.polozky[pi];
            if (p.druh != Polozka::Druh::text) continue;
            const QStringList w = base::figury::pocty_slovom(p.text);
            const std::optional<QString> vyhrada = w.isEmpty() ? necitatelny_pocet(p.text) : std::nullopt;
            const std::optional<QString> slovo = w.isEmpty() && !vyhrada ? ucet::slovo_pri_pocte(p.text) : std::nullopt;
            if (w.isEmpty() && !vyhrada && !slovo) continue;
            // A count beside words no list knows that a reading named says
            // so already; one a reading took its count from is named all
            // the same.
            if (slovo && std::any_of(rs.begin(), rs.end(),
                                     [&](const Vysledok& r) { return cele_v(r.kontrola.join(u'\n'), p.text); }))
                continue;
            // A reading that named the text says so already; the drawing
            // then states a count, which its record does not deny.
            if (vyhrada && cele_v(spravy, p.text)) {
                for (Vysledok& r : rs)
                    if (cele_v(r.kontrola.join(u'\n'), p.text))
                        r.varovania.removeAll(drawing::slovnik::text_pocet_neuvedeny());
                continue;
            }
            if (zaznamy.empty()) {
                zaznamy.resize(l.entity.size());
                for (size_t i = 0; i < rs.size(); ++i)
                    for (size_t x : entity[i]) zaznamy[x].push_back(i);
            }
            // A cell of a parts table's row is the row's part's.
            QString riadok;
            for (const auto& [box, znacka] : znacky_riadkov)
                if (vnutri(box, l.boxy[p.entity.front()])) riadok = znacka;
            std::set<size_t> ciele;
            for (size_t i : casti)
                if (std::find(zaznamy[p.entity.front()].begin(), zaznamy[p.entity.front()].end(), i) !=
                        zaznamy[p.entity.front()].end() ||
                    pozicia_v(p.text, rs[i].pozicia) || pozicia_v(p.text, rs[i].zrkadlo.pozicia) ||
                    (!riadok.isEmpty() && (py::strip(rs[i].pozicia).compare(riadok, Qt::CaseInsensitive) == 0 ||
                                           py::strip(rs[i].zrkadlo.pozicia).compare(riadok, Qt::CaseInsensitive) == 0)))
                    ciele.insert(i);
            if (ciele.empty() && casti.size() == 1) ciele.insert(casti.front());
            if (ciele.empty()) {
                // One a record's message quotes whole (a parts list's cell
                // its reading named) is named there.
                slovom[pi] = cele_v(spravy, p.text) ? 2 : 1;
                continue;
            }
            slovom[pi] = 2;
            const QString sprava =
                (riadok.isEmpty() ? QString() : u"riadok tabuľky dielov pozície „"_s + riadok + u"“: "_s) +
                sprava_poctu(p.text, w, vyhrada, slovo);
            // A record whose reading quoted the statement as no count says so already.
            for (size_t i : ciele) {
                const QString uz = rs[i].kontrola.join(u'\n');
                if (std::none_of(w.begin(), w.end(),
                                 [&](const QString& x) { return uz.contains(u"„"_s + x + u"“"_s); }))
                    rs[i].kontrola << sprava;
                rs[i].varovania.removeAll(drawing::slovnik::text_pocet_neuvedeny());
            }
        }
    }
    if (cely) return;

    // A written part's circles that are none of its diameters, and the
    // diameters its texts state that none of its holes has.
    const double jednotka = kresba::jednotky_hlavicky(doc).mm.value_or(1.0);
    // The figures the sheet's texts state of the parts they stand by.
    std::vector<char> otvorene(rs.size(), 0);
    for (size_t i = 0; i < rs.size(); ++i) otvorene[i] = rs[i].kontrola.isEmpty() && rs[i]._ucet.v;
    std::vector<QStringList> figury(rs.size());
    std::vector<char> drzane(l.entity.size(), 0);
    std::vector<std::pair<size_t, QString>> potvrdene;
    for (auto& [i, t] : figury_pri_dieloch(l, rs, entity, otvorene, v_riadku, pouzita, v_celom_bloku, vlastnik,
                                           v_geometrii, zapis, spravy, drzane, potvrdene))
        figury[i] << t;
    for (const auto& [i, t] : potvrdene)
        if (!rs[i].info.contains(t)) rs[i].info << t;
    for (size_t i = 0; i < rs.size(); ++i) {
        Vysledok& r = rs[i];
        if (!r.kontrola.isEmpty() || !r._ucet.v) continue;
        for (const QString& t : cudzie_priemery(l, entity[i], r, jednotka))
            if (!r.kontrola.contains(t)) r.kontrola << t;
        for (const QString& t : figury[i])
            if (!r.kontrola.contains(t)) r.kontrola << t;
        if (!(r._ucet.v->mm > 0)) continue;
        for (const auto& [d, kruhy] : cudzie_kruhy(l, entity[i], r, r._ucet.v->mm)) {
            const Polozka& k = *kruhy.front();
            r.kontrola << (kruhy.size() == 1 ? u"kružnica Ø"_s : u"kružnice Ø"_s) + g1(d) +
                              (kruhy.size() == 1 ? QString() : u" ("_s + QString::number(kruhy.size()) + u"×)"_s) +
                              u" v pohľade dielu (stred x "_s + g1(k.cx) + u", y "_s + g1(k.cy) +
                              (kruhy.size() == 1
                                   ? u") nie je dierou, zahĺbením, závitom ani obrysom dielu"_s
                                   : u" a ďalšie) nie sú dierami, zahĺbeniami, závitmi ani obrysom dielu"_s) +
                              u" — NC1 by bol bez nich; ručne"_s;
        }
    }

    // What the edges' test leaves out by its weight (thinner than a part's
    // edges, or DEFAULT, which it counts as thin: dimension lines are drawn
    // so) and a solid line draws: whole circles, ellipses and splines.
    // Inside a written part's outline a whole circle is a hole the part's
    // reading did not take by its weight, or a drawing the NC1 cannot say;
    // an ellipse or a spline there a hole or a cut-out no reading took.
    // Named, never dropped; one drawn over a circle or outline the part took
    // is that one. One that stands by no part and that no record was read
    // from is drawing no reading took, named with the items below.
    QStringList tenke_mimo;
    int tenkych_mimo = 0;
    if (!l.tenke_kruhy.empty() || !l.tenke_krivky.empty() || !l.tenke_obrysy.empty()) {
        // Where each part stands: its entities, regions and texts, with a
        // margin; the handles the records were read from.
        std::vector<Rozsah> okolia;
        std::unordered_set<QString> odovzdane;
        for (size_t i = 0; i < rs.size(); ++i) {
            if (!rs[i]._ucet.v || rs[i]._ucet.v->cely_list) continue;
            const drawing::diery::UcetDielu& u = *rs[i]._ucet.v;
            for (const std::vector<QString>* h : {&u.prvky, &u.pomenovane, &u.listu})
                odovzdane.insert(h->begin(), h->end());
            constexpr double inf = std::numeric_limits<double>::infinity();
            Rozsah o{inf, inf, -inf, -inf};
            const auto rozsir = [&](const Rozsah& b) {
                if (konecny(b))
                    o = {std::min(o.x0, b.x0), std::min(o.y0, b.y0), std::max(o.x1, b.x1), std::max(o.y1, b.y1)};
            };
            for (size_t e : entity[i]) rozsir(l.boxy[e]);
            // What its messages name (a view the reading passed over, an
            // outline alike to the part's) stands by it too.
            for (const QString& h : u.pomenovane) {
                const auto [od, po] = l.podla_handle.equal_range(h);
                for (auto it = od; it != po; ++it) rozsir(l.boxy[it->second]);
            }
            for (const std::vector<std::array<double, 4>>* v : {&u.oblasti, &u.okolie})
                for (const std::array<double, 4>& x : *v) rozsir({x[0], x[1], x[2], x[3]});
            if (!konecny(o)) continue;
            const double t =
                0.05 * std::max(o.x1 - o.x0, o.y1 - o.y0) + 1e-6 * (1.0 + std::fabs(o.x0) + std::fabs(o.y0));
            okolia.push_back({o.x0 - t, o.y0 - t, o.x1 + t, o.y1 + t});
        }
        const auto pri_diele = [&](const Rozsah& b) {
            return std::any_of(okolia.begin(), okolia.end(), [&](const Rozsah& o) {
                return b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1;
            });
        };
        for (const ucet::TenkyKruh& k : l.tenke_kruhy) {
            if (std::any_of(k.handle.begin(), k.handle.end(), [&](const QString& h) { return odovzdane.count(h); }) ||
                pri_diele(k.box))
                continue;
            if (++tenkych_mimo <= 8)
                tenke_mimo << (k.handle.size() > 1 ? u"oblúky kružnice r "_s : u"kružnica r "_s) +
                                  py::qfmt_g(py::round(k.r, 3)) + u" so stredom x "_s + g1(k.cx) + u", y "_s +
                                  g1(k.cy) + TENKA_MIMO() + u" ("_s + hrubka_ciary(k.lw) + u")"_s;
        }
        for (const ucet::TenkaKrivka& k : l.tenke_krivky) {
            if (odovzdane.count(k.handle) || pri_diele(k.box)) continue;
            if (++tenkych_mimo <= 8) tenke_mimo << opis_krivky(k, TENKA_MIMO());
        }
        // A thin closed outline alone: no frame round the parts, no cell of
        // a table, no box round a note (each meets or holds another entity).
        for (const ucet::TenkyObrys& k : l.tenke_obrysy) {
            if (!k.samostatny || odovzdane.count(k.handle) || pri_diele(k.box)) continue;
            if (++tenkych_mimo <= 8)
                tenke_mimo << u"uzavretý obrys x "_s + g1(k.box.x0) + u"…"_s + g1(k.box.x1) + u", y "_s + g1(k.box.y0) +
                                  u"…"_s + g1(k.box.y1) + TENKA_MIMO() + u" ("_s + hrubka_ciary(k.lw) + u")"_s;
        }
    }
    // A hatch is no part edge and no hole of any reading: one inside a
    // part's outline may be a hole drawn filled, a cut-out or a marking.
    const bool ma_srafy = std::any_of(l.polozky.begin(), l.polozky.end(),
                                      [](const Polozka& p) { return p.druh == Polozka::Druh::srafa; });
    for (size_t i = 0; i < rs.size(); ++i) {
        Vysledok& r = rs[i];
        if (l.tenke_kruhy.empty() && l.tenke_krivky.empty() && l.tenke_obrysy.empty() && l.tenke_srafy.empty() &&
            !ma_srafy)
            break;
        if (!r.kontrola.isEmpty() || !r._ucet.v || r._ucet.v->cely_list) continue;
        std::vector<Rozsah> obrysy;
        std::vector<const Polozka*> kruhy;
        std::set<int> videne;
        for (size_t e : entity[i]) {
            const int pi = l.polozka_entity[e];
            if (pi < 0 || !videne.insert(pi).second) continue;
            const Polozka& p = l.polozky[size_t(pi)];
            if (p.druh == Polozka::Druh::obrys) obrysy.push_back(p.box);
            else if (p.druh == Polozka::Druh::kruh)
                kruhy.push_back(&p);
        }
        if (obrysy.empty()) continue;
        const auto vnutri_obrysu = [&](const Rozsah& b) {
            return std::any_of(obrysy.begin(), obrysy.end(), [&](const Rozsah& o) {
                return vnutri(o, b) && !(o.x0 == b.x0 && o.x1 == b.x1 && o.y0 == b.y0 && o.y1 == b.y1);
            });
        };
        QStringList mena;
        std::vector<const ucet::TenkyKruh*> vnutri_dielu;
        for (const ucet::TenkyKruh& k : l.tenke_kruhy) {
            if (!vnutri_obrysu(k.box)) continue;
            const double t = 0.001 * (1.0 + k.r);
            if (std::any_of(kruhy.begin(), kruhy.end(), [&](const Polozka* p) {
                    return std::fabs(p->cx - k.cx) <= t && std::fabs(p->cy - k.cy) <= t && std::fabs(p->r - k.r) <= t;
                }))
                continue;
            vnutri_dielu.push_back(&k);
        }
        // The part's reading takes such a circle for a hole where nothing
        // marks it as a drawing of another kind: its holes of that
        // diameter are then as many as its edge circles and these
        // circles together. Each so read is named with its weight; a
        // diameter short of holes leaves its circles named, the part
        // manual.
        const double mm = r._ucet.v->mm > 0 ? r._ucet.v->mm : 1.0;
        auto priemer = [&](double rr) { return py::round(2.0 * rr * mm, 1); };
        // A hatch inside an outline of the part's own view (its box the
        // part's length by its height or width; a frame round the sheet is
        // none): no reading takes it for a hole, a cut-out or a marking.
        const auto pohlad_dielu = [&](const Rozsah& b) {
            return std::any_of(obrysy.begin(), obrysy.end(), [&](const Rozsah& o) {
                if (!vnutri(o, b) || (o.x0 == b.x0 && o.x1 == b.x1 && o.y0 == b.y0 && o.y1 == b.y1)) return false;
                const double a = (o.x1 - o.x0) * mm, c = (o.y1 - o.y0) * mm;
                const auto blizko = [](double x, double y) { return std::fabs(x - y) <= std::max(1.0, 0.01 * y); };
                for (const double s : {r.h, r.b})
                    if (s > 0 && r.dlzka > 0 &&
                        ((blizko(a, r.dlzka) && blizko(c, s)) || (blizko(a, s) && blizko(c, r.dlzka))))
                        return true;
                return false;
            });
        };
        // A hatch that fills a circle the part took is that hole drawn
        // filled.
        const auto vypln_kruhu = [&](const Rozsah& b) {
            return std::any_of(kruhy.begin(), kruhy.end(), [&](const Polozka* p) {
                const double t = 0.001 * (1.0 + p->r);
                return std::fabs(p->cx - p->r - b.x0) <= t && std::fabs(p->cx + p->r - b.x1) <= t &&
                       std::fabs(p->cy - p->r - b.y0) <= t && std::fabs(p->cy + p->r - b.y1) <= t;
            });
        };
        QStringList srafy;
        for (const int pi : videne)
            if (const Polozka& p = l.polozky[size_t(pi)];
                p.druh == Polozka::Druh::srafa && pohlad_dielu(p.box) && !vypln_kruhu(p.box) && srafy.size() < 8)
                srafy << ucet::opis(l, p);
        for (const Rozsah& b : l.tenke_srafy)
            if (pohlad_dielu(b) && !vypln_kruhu(b) && srafy.size() < 8)
                srafy << u"šrafa x "_s + g1(b.x0) + u"…"_s + g1(b.x1) + u", y "_s + g1(b.y0) + u"…"_s + g1(b.y1);
        if (!srafy.isEmpty())
            r.kontrola << u"v obryse dielu je "_s + srafy.join(u"; "_s) +
                              u" (HATCH) — diera, výrez alebo značka? čítanie dielu ju nevzalo, NC1 by bol bez nej; "_s
                              u"ručne"_s;
        auto popis = [&](const ucet::TenkyKruh& k) {
            const QString druh = k.handle.size() > 1 ? u"oblúky kružnice Ø"_s : u"kružnica Ø"_s;
            return druh + g1(2.0 * k.r * mm) + u" (stred x "_s + g1(k.cx) + u", y "_s + g1(k.cy) + u"; "_s +
                   hrubka_ciary(k.lw) + u")"_s;
        };
        QStringList precitane;
        for (const ucet::TenkyKruh* k : vnutri_dielu) {
            const double d = priemer(k->r);
            const auto tenkych = std::count_if(vnutri_dielu.begin(), vnutri_dielu.end(),
                                               [&](const ucet::TenkyKruh* x) { return priemer(x->r) == d; });
            const auto hran = std::count_if(kruhy.begin(), kruhy.end(),
                                            [&](const Polozka* p) { return std::fabs(priemer(p->r) - d) <= 0.05; });
            const auto dier = std::count_if(r.diery.begin(), r.diery.end(), [&](const drawing::diery::Diera& x) {
                return x.slot == 0.0 && x.slot_y == 0.0 && std::fabs(x.d - d) <= 0.05;
            });
            QStringList& kam = dier >= hran + tenkych ? precitane : mena;
            if (kam.size() < 8) kam << popis(*k);
        }
        if (!mena.isEmpty())
            r.kontrola << u"v obryse dielu je kružnica kreslená tenšie ako hrany dielu: "_s + mena.join(u"; "_s) +
                              u" — diera? čítanie dielu ju podľa hrúbky čiary nevzalo, NC1 by bol bez nej; ručne"_s;
        else if (!precitane.isEmpty())
            r.varovania << u"diera v obryse dielu kreslená tenšie ako hrany dielu, čítaná ako diera: "_s +
                               precitane.join(u"; "_s) + u" — overiť"_s;
        // An ellipse or a spline: no reading takes one by its weight (a
        // region a reading hands over holds it all the same); one drawn over
        // an outline or a circle of the part is that one.
        QStringList krivky;
        for (const ucet::TenkaKrivka& k : l.tenke_krivky) {
            if (!vnutri_obrysu(k.box)) continue;
            const double t = 0.001 * (1.0 + std::max(k.box.x1 - k.box.x0, k.box.y1 - k.box.y0));
            if (std::any_of(videne.begin(), videne.end(), [&](int pi) {
                    const Rozsah& b = l.polozky[size_t(pi)].box;
                    return std::fabs(b.x0 - k.box.x0) <= t && std::fabs(b.x1 - k.box.x1) <= t &&
                           std::fabs(b.y0 - k.box.y0) <= t && std::fabs(b.y1 - k.box.y1) <= t;
                }))
                continue;
            if (krivky.size() < 8) krivky << opis_krivky(k);
        }
        // A band drawn round (a polyline of arcs with a line width), or a
        // closed outline alone in the part's (it holds nothing, no box round
        // a note): no reading takes it for a hole or a cut-out by its weight.
        for (const ucet::TenkyObrys& k : l.tenke_obrysy) {
            if (!(k.pas || k.prazdny) || !vnutri_obrysu(k.box) || krivky.size() >= 8) continue;
            krivky << (k.pas ? u"kruhový pás (lomená čiara so šírkou) x "_s : u"uzavretý obrys x "_s) + g1(k.box.x0) +
                          u"…"_s + g1(k.box.x1) + u", y "_s + g1(k.box.y0) + u"…"_s + g1(k.box.y1) + u" ("_s +
                          hrubka_ciary(k.lw) + u")"_s;
        }
        if (!krivky.isEmpty())
            r.kontrola
                << u"v obryse dielu je krivka kreslená tenšie ako hrany dielu: "_s + krivky.join(u"; "_s) +
                       u" — diera alebo výrez? čítanie dielu ju podľa hrúbky čiary nevzalo, NC1 by bol bez nej; "_s
                       u"ručne"_s;
    }

    // The runs of words (at most six) of the texts the records were read
    // from or hold (a count cell, a heading), and those within a text of
    // several words a reading took as read (a label): a figure noted as read
    // that stands in one of them ("3x" of "3x P12x250-400") was read there,
    // and the same figure written again on its own, apart from every part,
    // is none the readings took.
    std::unordered_set<QString> v_citanych, v_celych;
    for (const Polozka& p : l.polozky) {
        if (p.druh != Polozka::Druh::text || p.entity.empty()) continue;
        const size_t e = p.entity.front();
        const bool cely = pouzita[e] || drzane[e];
        const QStringList w = py::split(p.text);
        if (!cely && !(w.size() >= 2 && zapis.precitany(p.text))) continue;
        for (qsizetype i = 0; i < w.size(); ++i)
            for (qsizetype n = 1; n <= 6 && i + n <= w.size() && (cely || n < w.size()); ++n) {
                v_citanych.insert(w.mid(i, n).join(u' '));
                if (cely) v_celych.insert(w.mid(i, n).join(u' '));
            }
    }
    // The counts of the records that no count text they were read from or
    // hold states (a run of words of such a text, "3x" of "3x P12x250-400").
    std::set<long long> pocty_bez_textu;
    {
        const base::figury::BezZapisu len_kontrola;
        std::set<long long> s_textom;
        for (const QString& w : v_celych)
            if (base::figury::tvar(w) == base::figury::Druh::pocet)
                if (const base::figury::Figura f = base::figury::pocet(w); f.ok()) s_textom.insert(f.pocet);
        for (const Vysledok& r : rs)
            if (r.pocet > 0 && !s_textom.count(r.pocet)) pocty_bez_textu.insert(r.pocet);
    }
    const auto opakovany = [&](const Polozka& p) {
        const std::optional<base::figury::Druh> d = base::figury::tvar(p.text);
        return d && *d != base::figury::Druh::znacka && v_citanych.count(py::split(p.text).join(u' ')) != 0;
    };

    // A table row's mark cell written with its caption ("Pos. 905") is the
    // row's mark, a record's where a record has that mark.
    std::unordered_set<QString> znacky_zaznamov;
    for (const Vysledok& r : rs) znacky_zaznamov.insert(py::upper(py::strip(r.pozicia)));
    const auto bunka_znacky = [&](const QString& text, const Rozsah& b) {
        if (base::figury::tvar(text) != base::figury::Druh::znacka) return false;
        return std::any_of(znacky_riadkov.begin(), znacky_riadkov.end(), [&](const auto& x) {
            const auto& [box, znacka] = x;
            return vnutri(box, b) && pozicia_v(text, znacka) && znacky_zaznamov.count(py::upper(znacka));
        });
    };
    // The items no record was read from or names. A dimension belongs to
    // what it measures: a drawn item a record was read from.
    std::vector<char> nevzata(l.polozky.size(), 0);
    std::map<QString, int> samotne_znacky;  // each mark written alone outside every record: how often
    for (const Polozka& p : l.polozky)
        if (p.druh == Polozka::Druh::text && !pouzita[p.entity.front()] && ucet::samotna_znacka(p.text))
            ++samotne_znacky[py::strip(p.text)];
    // A row's mark cell is its table's.
    for (auto& [z, n] : samotne_znacky)
        if (const auto it = znacky_tabuliek.find(z); it != znacky_tabuliek.end()) n -= it->second;
    // A part's mark written alone that no reading used and no part of the
    // sheet bears, by a part's views (beside, over, under or inside them,
    // within ten heights of its text) or by the row of all of them (within
    // twenty-five), whichever reader read them: a mark
    // whose part was not read ("104" by the labels, a label's mark left
    // without its label, a view's mark on a heading or Advance sheet). The
    // marks the readings used stand in what their records were read from or
    // are the records' own (a record's grade written as its material
    // number, "1.0038", is its grade); a figure of the part it stands by is its
    // dimension's ("200" by a plate 200 wide), and a figure far from every
    // view (a title block's "200", "1.0038") is no part's.
    std::vector<std::pair<Rozsah, size_t>> pri_dieloch;  // each record's views, with the record
    for (size_t i = 0; i < rs.size(); ++i) {
        const Vysledok& r = rs[i];
        if (!r._ucet.v || r._ucet.v->cely_list || entity[i].empty()) continue;
        Rozsah o{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (size_t e : entity[i])
            if (konecny(l.boxy[e]) && !je_text(l.entity[e]->type()))
                o = {std::min(o.x0, l.boxy[e].x0), std::min(o.y0, l.boxy[e].y0), std::max(o.x1, l.boxy[e].x1),
                     std::max(o.y1, l.boxy[e].y1)};
        if (konecny(o)) pri_dieloch.emplace_back(o, i);
    }
    Rozsah vsetky_pohlady{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& [o, i] : pri_dieloch)
        vsetky_pohlady = {std::min(vsetky_pohlady.x0, o.x0), std::min(vsetky_pohlady.y0, o.y0),
                          std::max(vsetky_pohlady.x1, o.x1), std::max(vsetky_pohlady.y1, o.y1)};
    const auto figura_dielu = [&](const QString& z, const Vysledok& r) {
        const base::figury::BezZapisu len_kontrola;
        const base::figury::Figura f = base::figury::rozmer(z);
        if (!f.ok()) return false;
        const auto sedi = [&](double x) { return x > 0 && std::fabs(x - f.cislo) <= 0.05; };
        return sedi(r.dlzka) || sedi(r.h) || sedi(r.b) || sedi(r.tf) || sedi(r.tw) ||
               std::any_of(r.diery.begin(), r.diery.end(), [&](const drawing::diery::Diera& d) { return sedi(d.d); });
    };
    // The records' grades, each once: a text is held against every grade
    // of the sheet, not against every record.
    std::vector<QString> akosti;
    {
        std::unordered_set<QString> videne;
        for (const Vysledok& r : rs)
            if (!py::strip(r.akost).isEmpty() && videne.insert(r.akost).second) akosti.push_back(r.akost);
    }
    std::unordered_map<QString, bool> akost_zaznamu;
    const auto je_akost_zaznamu = [&](const QString& z) {
        if (const auto it = akost_zaznamu.find(z); it != akost_zaznamu.end()) return it->second;
        const bool je = std::any_of(akosti.begin(), akosti.end(),
                                    [&](const QString& a) { return base::akost::rovnaka(z, a) == true; });
        akost_zaznamu.emplace(z, je);
        return je;
    };
    const auto osamela_znacka = [&](const Polozka& p, size_t e) {
        if (pri_dieloch.empty() || pouzita[e] || base::figury::tvar(p.text) || !ucet::samotna_znacka(p.text))
            return false;
        const QString z = py::strip(p.text);
        // A material number written alone ("1.0038") that is a record's
        // grade is that grade, read as such, no mark.
        if (std::any_of(
                rs.begin(), rs.end(),
                [&](const Vysledok& r) { return pozicia_v(z, r.pozicia) || pozicia_v(z, r.zrkadlo.pozicia); }) ||
            je_akost_zaznamu(z))
            return false;
        const Rozsah& b = l.boxy[e];
        if (!konecny(b)) return false;
        const double h = dxf::entities::shown_height(*l.entity[e]);
        const double okraj = 10.0 * (h > 0 && std::isfinite(h) ? h : std::max(b.y1 - b.y0, 0.0));
        const double x = 0.5 * (b.x0 + b.x1), y = 0.5 * (b.y0 + b.y1);
        bool pri = false;
        for (const auto& [o, i] : pri_dieloch) {
            if (!(o.x0 - okraj <= x && x <= o.x1 + okraj && o.y0 - okraj <= y && y <= o.y1 + okraj)) continue;
            if (figura_dielu(z, rs[i])) return false;
            pri = true;
        }
        if (pri) return true;
        // Under, over or beside the row of the sheet's views, with the room
        // their dimensions and labels take: a figure of no part there, nor
        // any part's count (a count cell of a table the readers did not
        // take as one), is a mark too.
        const double pas = 2.5 * okraj;
        if (!(vsetky_pohlady.x0 - pas <= x && x <= vsetky_pohlady.x1 + pas && vsetky_pohlady.y0 - pas <= y &&
              y <= vsetky_pohlady.y1 + pas))
            return false;
        const base::figury::BezZapisu len_kontrola;
        const base::figury::Figura f = base::figury::rozmer(z);
        return std::none_of(pri_dieloch.begin(), pri_dieloch.end(), [&](const auto& oi) {
            const Vysledok& r = rs[oi.second];
            return figura_dielu(z, r) || (f.ok() && r.pocet > 0 && std::fabs(f.cislo - double(r.pocet)) < 1e-9);
        });
    };
    for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
        const Polozka& p = l.polozky[pi];
        if (p.druh == Polozka::Druh::riadok) {
            // A row is the part of its mark (or of the twin a mirror request
            // names), or read with the block its table stands in.
            nevzata[pi] =
                std::none_of(p.entity.begin(), p.entity.end(), [&](size_t e) { return v_celom_bloku[e] != 0; }) &&
                std::none_of(rs.begin(), rs.end(), [&](const Vysledok& r) {
                    return py::strip(r.pozicia).compare(p.text, Qt::CaseInsensitive) == 0 ||
                           py::strip(r.zrkadlo.pozicia).compare(p.text, Qt::CaseInsensitive) == 0;
                });
            continue;
        }
        if (p.druh == Polozka::Druh::bodka) continue;  // named above
        if (p.druh == Polozka::Druh::text && v_riadku[p.entity.front()]) continue;
        if (p.druh == Polozka::Druh::text) {
            const size_t e = p.entity.front();
            nevzata[pi] = slovom[pi] == 1 ||
                          (slovom[pi] == 0 && !pomenovana[e] && !v_celom_bloku[e] && !drzane[e] &&
                           (!precitany_text(p, zapis, spravy, pouzita[e], rs, samotne_znacky, pocty_bez_textu) ||
                            (!pouzita[e] && opakovany(p)) || osamela_znacka(p, e)) &&
                           !bunka_poctu(p.text, l.boxy[e], pocty_riadkov) && !bunka_znacky(p.text, l.boxy[e]));
            continue;
        }
        // A filled face or a multiline no reading reads: a record handed
        // over with its region is not read from it, only one naming it or a
        // block handed over whole answers for it.
        if (p.druh == Polozka::Druh::plocha) {
            nevzata[pi] = std::none_of(p.entity.begin(), p.entity.end(),
                                       [&](size_t e) { return pomenovana[e] != 0 || v_celom_bloku[e] != 0; });
            continue;
        }
        // A dimension's hole mark that measures no part's drawing states
        // holes of no part.
        if (znacka_bez_dielu[pi]) {
            nevzata[pi] = 1;
            continue;
        }
        nevzata[pi] = std::none_of(p.entity.begin(), p.entity.end(), [&](size_t e) { return pouzita[e] != 0; });
        if (!nevzata[pi] || p.druh != Polozka::Druh::kota) continue;
        const double t = 0.02 * std::hypot(p.box.x1 - p.box.x0, p.box.y1 - p.box.y0) + 1.0;
        for (const auto& bod : body_koty(*l.entity[p.entity.front()])) {
            const double x = bod.first, y = bod.second;
            m.v_okne(x - t, y - t, x + t, y + t, [&](int e) {
                const Rozsah& b = l.boxy[size_t(e)];
                if (pouzita[size_t(e)] && !je_text(l.entity[size_t(e)]->type()) && b.x0 - t <= x && x <= b.x1 + t &&
                    b.y0 - t <= y && y <= b.y1 + t)
                    nevzata[pi] = 0;
            });
        }
    }
    // An outline drawn around what the records read is the sheet's frame,
    // one around texts alone a table's cell: neither is a part (an outline
    // with nothing in it is a plate). What stands inside an outline no
    // record read belongs to it; the outline's own entities placed again
    // through another block (a view's geometry placed in its annotation
    // block too) are the outline, nothing inside it.
    std::vector<char> v_obryse(l.polozky.size(), 0);
    for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
        const Polozka& p = l.polozky[pi];
        if (!nevzata[pi] || p.druh != Polozka::Druh::obrys) continue;
        bool ram = false, geometria = false, texty = false;
        std::vector<size_t> vo;
        std::unordered_set<QString> vlastne;
        for (size_t e : p.entity)
            if (!l.handle[e].isEmpty()) vlastne.insert(l.handle[e]);
        // The outline with the lines inside it and the texts' centres: a
        // table drawn with its grid, its cells round texts alone.
        plochy::Prvky ciary;
        plochy::Texty v_bunkach;
        bool len_ciary = true;
        const auto ciara = [&](size_t e) {
            const Rozsah& b = l.boxy[e];
            if (b.y0 == b.y1) ciary.push_back(plochy::Prvok::L{b.x0, b.y0, b.x1, b.y0});
            else if (b.x0 == b.x1)
                ciary.push_back(plochy::Prvok::L{b.x0, b.y0, b.x0, b.y1});
            else
                len_ciary = false;
        };
        for (size_t e : p.entity) ciara(e);
        m.v_okne(p.box.x0, p.box.y0, p.box.x1, p.box.y1, [&](int e) {
            if (!vnutri(p.box, l.boxy[size_t(e)])) return;
            if (std::find(p.entity.begin(), p.entity.end(), size_t(e)) != p.entity.end()) return;
            if (vlastne.count(l.handle[size_t(e)])) return;
            if (pouzita[size_t(e)]) ram = true;
            const bool text = je_text(l.entity[size_t(e)]->type());
            (text ? texty : geometria) = true;
            const Rozsah& b = l.boxy[size_t(e)];
            if (text) v_bunkach.push_back({QString(), 0.5 * (b.x0 + b.x1), 0.5 * (b.y0 + b.y1)});
            else
                ciara(size_t(e));
            if (const int q = l.polozka_entity[size_t(e)]; q >= 0 && size_t(q) != pi) vo.push_back(size_t(q));
        });
        if (texty && geometria && len_ciary) {
            if (kresba::mriezka_tabulky(ciary, kresba::texty_mriezky(std::move(v_bunkach)))) {
                // Its lines across are the table's too.
                geometria = false;
                for (size_t q : vo)
                    if (const Polozka& c = l.polozky[q];
                        c.druh == Polozka::Druh::ciara && std::all_of(c.entity.begin(), c.entity.end(), [&](size_t e) {
                            return vnutri(p.box, l.boxy[e]);
                        }))
                        nevzata[q] = 0;
            }
        }
        if (ram || (texty && !geometria)) {
            nevzata[pi] = 0;
            continue;
        }
        for (size_t q : vo)
            if (nevzata[q] && l.polozky[q].druh != Polozka::Druh::obrys) v_obryse[q] = 1;
    }
    // What stands in a record's own views is that part's error: its NC1
    // would lack it. A record that needs manual work names it already.
    std::vector<QStringList> v_pohladoch(rs.size());
    std::vector<int> v_pohladoch_n(rs.size(), 0);
    // The texts that state a part (a mark, a label, a designation, a
    // balloon, a parts table's row) are each quoted, ahead of the loose
    // drawing: a part no reading took is found on the sheet by its mark.
    // Of the drawing a few items are quoted, the rest counted.
    QStringList texty, mena;
    int n = 0;
    for (size_t pi = 0; pi < l.polozky.size(); ++pi) {
        if (!nevzata[pi] || v_obryse[pi]) continue;
        const Polozka& p = l.polozky[pi];
        int k = p.entity.empty() ? -1 : vlastnik[p.entity.front()];
        // A filled face or a multiline among the entities a part was read
        // from stands in that part's views.
        if (k < 0 && p.druh == Polozka::Druh::plocha)
            for (size_t i = 0; i < rs.size() && k < 0; ++i)
                if (std::find(entity[i].begin(), entity[i].end(), p.entity.front()) != entity[i].end()) k = int(i);
        if (k >= 0) {
            if (!rs[size_t(k)].kontrola.isEmpty()) continue;
            if (++v_pohladoch_n[size_t(k)] <= 8) v_pohladoch[size_t(k)] << ucet::opis(l, p);
            continue;
        }
        if (p.druh == Polozka::Druh::text || p.druh == Polozka::Druh::kruzok || p.druh == Polozka::Druh::riadok) {
            texty << ucet::opis(l, p);
            continue;
        }
        ++n;
        if (mena.size() < 8) mena << ucet::opis(l, p);
    }
    for (size_t i = 0; i < rs.size(); ++i) {
        if (v_pohladoch_n[i] == 0) continue;
        QString zoznam = v_pohladoch[i].join(u"; "_s);
        if (v_pohladoch_n[i] > v_pohladoch[i].size())
            zoznam += u"; a ďalších "_s + QString::number(v_pohladoch_n[i] - v_pohladoch[i].size());
        rs[i].kontrola << u"v pohľadoch dielu je kresba, ktorú čítanie dielu nevzalo: "_s + zoznam +
                              u" — nie je dierou ani obrysom v NC1, NC1 by bol bez nej; ručne"_s;
    }
    for (const QString& t : tenke_mimo)
        if (mena.size() < 8) mena << t;
    n += tenkych_mimo;
    if (n == 0 && texty.isEmpty()) return;
    // The texts take the places of the quoted drawing first.
    const qsizetype kresby = std::min(mena.size(), std::max<qsizetype>(0, 8 - texty.size()));
    QString zoznam = (texty + mena.mid(0, kresby)).join(u"; "_s);
    if (n > kresby) zoznam += u"; a ďalších "_s + QString::number(n - kresby);
    Vysledok z(QFileInfo(path).completeBaseName() + u"-nevzate"_s, 0, QString(), 0.0);
    z.zdroj = plochy::ZDROJ_PLOCHY;
    z.kontrola << u"prvky výkresu, ktoré žiadne čítanie nevzalo ani nepomenovalo: "_s + zoznam +
                      u" — diel z nich nie je v žiadnom zázname, ručne"_s;
    auto u = std::make_shared<drawing::diery::UcetDielu>();
    z._ucet.v = u;
    rs.push_back(std::move(z));
}

// The sheet's record of what no reading took ("<file>-nevzate"), made on
// first use: every note of the account's items goes on the one record.
std::vector<Vysledok>::iterator zaznam_nevzatych(const QString& path, std::vector<Vysledok>& rs) {
    const QString meno = QFileInfo(path).completeBaseName() + u"-nevzate"_s;
    auto z = std::find_if(rs.begin(), rs.end(), [&](const Vysledok& r) { return r.pozicia == meno; });
    if (z != rs.end()) return z;
    Vysledok r(meno, 0, QString(), 0.0);
    r.zdroj = plochy::ZDROJ_PLOCHY;
    r._ucet.v = std::make_shared<drawing::diery::UcetDielu>();
    rs.push_back(std::move(r));
    return rs.end() - 1;
}

// A part's label or mark the printed sheet does not show (a whole part's
// block on a layer frozen, turned off or not plotted, a label there): no
// reading read it, so its part is in no record. Each is named on the
// sheet's record of what no reading took, where it stands (the part is found
// by it); one a record names already (in its views) or a record's own mark
// is left.
void pomenuj_skryte_diely(const QString& path, const dxf::entities::Document& doc, std::vector<Vysledok>& rs) {
    const std::vector<drawing::diely::SkrytyPrvok>& skryte = drawing::diely::skryte_prvky(doc);
    if (skryte.empty()) return;
    QString spravy;
    for (const Vysledok& r : rs) spravy += r.kontrola.join(u'\n') + u'\n';
    const base::figury::BezZapisu len_kontrola;
    QStringList mena;
    std::unordered_set<QString> menovane;
    for (const drawing::diely::SkrytyPrvok& h : skryte) {
        if (!h.text || spravy.contains(h.opis)) continue;
        const bool dielu = [&] {
            for (const QString& riadok : h.obsah.split(u'\n')) {
                const QString t = py::split(riadok).join(u' ');
                if (t.isEmpty() || !ucet::text_polozky(t)) continue;
                const std::optional<base::figury::Druh> d = base::figury::tvar(t);
                if (d && *d != base::figury::Druh::znacka) continue;
                if (std::any_of(rs.begin(), rs.end(), [&](const Vysledok& r) {
                        return pozicia_v(t, r.pozicia) || pozicia_v(t, r.zrkadlo.pozicia);
                    }))
                    continue;
                return true;
            }
            return false;
        }();
        if (!dielu || !menovane.insert(h.opis).second) continue;
        mena << h.opis;
    }
    if (mena.isEmpty()) return;
    const QString zoznam = mena.join(u"; "_s);
    const std::vector<Vysledok>::iterator z = zaznam_nevzatych(path, rs);
    z->kontrola << u"štítok alebo značka dielu, ktoré tlačený list neukazuje: "_s + zoznam +
                       u" — žiadne čítanie ich nečítalo, diel z nich nie je v žiadnom zázname; ručne"_s;
}

// What the reading took out as not on the printed sheet or as drawn twice,
// and the external references whose content is in another file, on every
// record of the sheet.
void pomenuj_netlacene(const dxf::entities::Document& doc, std::vector<Vysledok>& rs) {
    const auto zoznam = [](std::string_view meno, const dxf::entities::Document& d) -> QStringList {
        if (const std::any* a = d.attr(meno))
            if (const QStringList* l = std::any_cast<QStringList>(a)) return *l;
        return {};
    };
    const auto skrat = [](const QStringList& l) {
        QString t = l.mid(0, 8).join(u"; "_s);
        if (l.size() > 8) t += u"; a ďalších "_s + QString::number(l.size() - 8);
        return t;
    };
    const QStringList netlacene = zoznam(drawing::diely::VLB_NETLACENE, doc);
    const QStringList odkazy = zoznam(drawing::diely::VLB_VONKAJSIE_ODKAZY, doc);
    const QStringList bez_rozmeru = zoznam(drawing::diely::VLB_BEZ_ROZMERU, doc);
    if (!bez_rozmeru.isEmpty()) {
        const QString sprava =
            u"vo výkrese je prvok bez rozmeru, ktorý nekreslí nič: "_s + skrat(bez_rozmeru) +
            u" — žiadne čítanie ho nevzalo a NC1 ho nemá (značka stredu diery, bod výkresu?); overiť"_s;
        for (Vysledok& r : rs)
            if (!r.varovania.contains(sprava)) r.varovania << sprava;
    }
    if (const QStringList dvakrat = zoznam(drawing::diely::VLB_DVAKRAT, doc); !dvakrat.isEmpty()) {
        const QString sprava = u"prvky nakreslené dvakrát na tom istom mieste, vzaté raz: "_s + skrat(dvakrat);
        for (Vysledok& r : rs)
            if (!r.info.contains(sprava)) r.info << sprava;
    }
    if (!netlacene.isEmpty()) {
        const QString sprava = u"prvky, ktoré tlačený list neukazuje, sa nečítali: "_s + skrat(netlacene);
        for (Vysledok& r : rs)
            if (!r.info.contains(sprava)) r.info << sprava;
    }
    if (const QStringList skupiny = zoznam(drawing::diely::VLB_SKUPINY_NA_MIESTE, doc); !skupiny.isEmpty()) {
        const QString sprava =
            u"výkres zoskupuje svoje prvky do blokov, ktoré sa nečítajú tam, kde ich list "_s
            u"ukazuje: "_s +
            skrat(skupiny) + u" — diel z nich môže byť prečítaný dvakrát alebo zrkadlovo; ručne"_s;
        for (Vysledok& r : rs)
            if (!r.kontrola.contains(sprava)) r.kontrola << sprava;
    }
    if (!odkazy.isEmpty()) {
        const QString sprava = u"výkres vkladá vonkajší odkaz (XREF) "_s + skrat(odkazy) +
                               u" — jeho kresba je v inom súbore a nečítala sa, diel môže byť bez nej; ručne"_s;
        for (Vysledok& r : rs)
            if (!r.kontrola.contains(sprava)) r.kontrola << sprava;
    }
}

// A count the file states in an attribute the printed sheet does not show
// (drawing::diely::skryte_pocty) that no reading took as a part's count nor
// named: which part it counts the sheet does not say, so the sheet's record
// of what no reading took names it (every part stays as read).
void pomenuj_skryte_pocty(const QString& path, const dxf::entities::Document& doc, std::vector<Vysledok>& rs,
                          const base::figury::Zapis& zapis) {
    const auto menuje = [&](const QString& t) {
        for (const Vysledok& r : rs)
            for (const QStringList* l : {&r.kontrola, &r.varovania})
                for (const QString& x : *l)
                    if (x.contains(t)) return true;
        return false;
    };
    QStringList nevzate;
    for (const drawing::diely::SkrytyAtribut& a : drawing::diely::skryte_pocty(doc)) {
        const QString t = drawing::diely::znenie_atributu(a);
        if (!zapis.presne(t) && !menuje(t) && !nevzate.contains(t)) nevzate << t;
    }
    if (nevzate.isEmpty()) return;
    const std::vector<Vysledok>::iterator z = zaznam_nevzatych(path, rs);
    z->kontrola << u"výkres uvádza počet kusov v atribúte, ktorý tlačený list neukazuje: „"_s +
                       nevzate.join(u"“, „"_s) +
                       u"“ — žiadne čítanie ho nevzalo ako počet dielu a ku ktorému dielu patrí, výkres neurčuje; "_s
                       u"počty kusov dielov over ručne"_s;
}

// The texts of the sheet's paper-space layouts (drawing::diely::
// texty_rozlozeni), every reader's but those that read the layouts
// themselves: a cell of a layout's parts table (or its header) is its
// table's, whose reading holds each row against the parts; a text that
// states a figure of a part (a count, a thickness, a plate, a grade) is a
// statement of the whole sheet, held against its one written part (against
// every part, a grade or thickness after its caption), one stating another
// figure leaving the part manual naming both, one whose part the sheet does
// not tell named on every record; the rest (a title block's fields, the
// viewport's scale, the sheet number) is the sheet's furniture no part is
// read from, named once as what no reading took.
void pomenuj_texty_rozlozeni(RiadkyListu& riadky_suseda, std::vector<Vysledok>& rs) {
    dxf::entities::Document& doc = riadky_suseda.doc;
    const std::vector<drawing::diely::TextRozlozenia> texty = drawing::diely::texty_rozlozeni(doc);
    if (texty.empty()) return;
    std::vector<size_t> diely;
    for (size_t i = 0; i < rs.size(); ++i)
        if (rs[i]._ucet.v && !rs[i]._ucet.v->cely_list) diely.push_back(i);
    if (diely.empty()) return;
    // Each layout's table: the box of its rows, reaching a row's height
    // above its first for the header.
    std::map<QString, Rozsah> tabulky;
    std::vector<std::tuple<QString, Rozsah, QString>> riadky_tabuliek;  // layout, row's box, its mark
    {
        for (const plochy::RiadokTabulky& r : riadky_listu(riadky_suseda)) {
            if (r.rozlozenie.isEmpty() || !r.bbox || !konecny(*r.bbox)) continue;
            riadky_tabuliek.emplace_back(r.rozlozenie, *r.bbox, py::strip(r.znacka));
            const double v = std::max(r.bbox->y1 - r.bbox->y0, 1.0);
            const Rozsah b{r.bbox->x0 - v, r.bbox->y0 - v, r.bbox->x1 + v, r.bbox->y1 + 2.5 * v};
            auto [it, nova] = tabulky.emplace(r.rozlozenie, b);
            if (!nova)
                it->second = {std::min(it->second.x0, b.x0), std::min(it->second.y0, b.y0),
                              std::max(it->second.x1, b.x1), std::max(it->second.y1, b.y1)};
        }
    }
    QStringList nevzate, bez_dielu;
    for (const drawing::diely::TextRozlozenia& t : texty) {
        if (const auto it = tabulky.find(t.rozlozenie); it != tabulky.end()) {
            const Rozsah& b = it->second;
            if (b.x0 <= t.x && t.x <= b.x1 && b.y0 <= t.y && t.y <= b.y1) {
                // A row's count cell that states a count no reader takes
                // (in words, "1O") leaves the row's part manual naming it.
                const QString text = py::split(dxf::entities::shown_text(*t.text)).join(u' ');
                const QStringList w = base::figury::pocty_slovom(text);
                const std::optional<QString> vyhrada = w.isEmpty() ? necitatelny_pocet(text) : std::nullopt;
                if (w.isEmpty() && !vyhrada) continue;
                for (const auto& [rozlozenie, box, znacka] : riadky_tabuliek) {
                    if (rozlozenie != t.rozlozenie || znacka.isEmpty() ||
                        !(box.x0 - 1e-6 <= t.x && t.x <= box.x1 + 1e-6 && box.y0 - 1e-6 <= t.y && t.y <= box.y1 + 1e-6))
                        continue;
                    const QString sprava = u"riadok tabuľky dielov pozície „"_s + znacka + u"“ v rozložení „"_s +
                                           rozlozenie + u"“: "_s + sprava_poctu(text, w, vyhrada, std::nullopt);
                    for (size_t i : diely)
                        if (py::strip(rs[i].pozicia).compare(znacka, Qt::CaseInsensitive) == 0 &&
                            !cele_v(rs[i].kontrola.join(u'\n'), text))
                            rs[i].kontrola << sprava;
                }
                continue;
            }
        }
        const QString kde = u"“ v rozložení „"_s + t.rozlozenie + u"“ "_s;
        for (const QString& riadok : ucet::riadky_textu(*t.text)) {
            const QString text = py::strip(riadok);
            if (text.isEmpty()) continue;
            const std::optional<Vyrok> v = vyrok_textu(text);
            if (!v) {
                // A count or thickness after its caption that the one
                // reading of figures cannot take ("QTY: 3,5") leaves every
                // part it may be of manual, naming it.
                if (const std::optional<QString> z = necitatelna_figura(text)) {
                    const QString sprava =
                        *z + u" (text v rozložení „"_s + t.rozlozenie + u"“) — údaj dielu sa z neho nečíta; ručne"_s;
                    for (size_t i : diely) {
                        if (!rs[i].kontrola.contains(sprava)) rs[i].kontrola << sprava;
                        rs[i].varovania.removeAll(drawing::slovnik::text_pocet_neuvedeny());
                    }
                    continue;
                }
                if (!nevzate.contains(u"„"_s + text + u"“"_s)) nevzate << u"„"_s + text + u"“"_s;
                continue;
            }
            const bool celeho_listu = v->s_popisom && (v->druh == Vyrok::Druh::akost || v->druh == Vyrok::Druh::hrubka);
            if (diely.size() != 1 && !celeho_listu) {
                if (!bez_dielu.contains(text)) bez_dielu << text;
                continue;
            }
            for (size_t i : diely) {
                Vysledok& r = rs[i];
                // The count of the sheet's one part that its reading found
                // nowhere in the model space: the layout's title block
                // states it, as a model-space title block would.
                if (v->druh == Vyrok::Druh::pocet && diely.size() == 1 && !r.zrkadlo.pocet &&
                    r.varovania.contains(drawing::slovnik::text_pocet_neuvedeny()) && v->pocet <= INT_MAX) {
                    r.varovania.removeAll(drawing::slovnik::text_pocet_neuvedeny());
                    r.pocet = static_cast<int>(v->pocet);
                    r.info << u"počet "_s + QString::number(v->pocet) + u" z textu „"_s + text + kde.chopped(1) +
                                  u" (rohová pečiatka listu)"_s;
                    continue;
                }
                // A plate the sheet's texts state beside a part whose reading
                // found no section: named, no reading took it.
                if ((v->druh == Vyrok::Druh::oznacenie || v->druh == Vyrok::Druh::hrubka) &&
                    py::strip(r.profil).isEmpty()) {
                    const QString sprava = u"text „"_s + text + kde + u"uvádza "_s + co_uvadza(*v) +
                                           u", čítanie dielu texty rozložení neberie — ručne"_s;
                    if (!r.kontrola.contains(sprava)) r.kontrola << sprava;
                    continue;
                }
                if (const std::optional<QString> z = rozpor(*v, r); z && !z->isEmpty()) {
                    const QString sprava = u"text „"_s + text + kde + *z;
                    if (!r.kontrola.contains(sprava)) r.kontrola << sprava;
                }
            }
        }
    }
    for (const QString& text : bez_dielu) {
        const QString sprava = u"text „"_s + text +
                               u"“ v rozložení listu uvádza údaj dielu, ku ktorému dielu patrí, list neurčuje — "_s
                               u"žiadne čítanie ho nevzalo; overiť"_s;
        for (Vysledok& r : rs)
            if (!r.varovania.contains(sprava)) r.varovania << sprava;
    }
    if (nevzate.isEmpty()) return;
    QString zoznam = nevzate.mid(0, 8).join(u", "_s);
    if (nevzate.size() > 8) zoznam += u" a ďalších "_s + QString::number(nevzate.size() - 8);
    const QString sprava =
        u"texty rozložení listu, z ktorých sa diel nečíta (rámik, mierka výrezu, číslo listu): "_s + zoznam;
    for (Vysledok& r : rs)
        if (!r.info.contains(sprava)) r.info << sprava;
}

// The drawing of the sheet's paper-space layouts beside the model space's
// parts (a layout whose drawing the model space took is read there): a
// circle, an arc, an ellipse or a spline, and a closed outline, is what a
// part is drawn of: named on a manual record of its own, as no reading
// took it; the parts read stand. The layout's furniture stays unnamed: its viewports,
// a frame (an outline round a viewport), a title block's or list's cell (an
// outline holding texts none of which states a position) and what such a
// cell holds; block references (title blocks, symbols) and lines alone are
// the sheet's frame and lists.
void pomenuj_kresbu_rozlozeni(const QString& path, dxf::entities::Document& doc, std::vector<Vysledok>& rs) {
    using T = dxf::entities::TypeId;
    std::vector<size_t> diely;
    for (size_t i = 0; i < rs.size(); ++i)
        if (rs[i]._ucet.v && !rs[i]._ucet.v->cely_list) diely.push_back(i);
    if (diely.empty()) return;
    QString prevzate;
    if (const std::any* v = doc.attr(drawing::diely::VLB_ROZLOZENIE))
        if (const QString* m = std::any_cast<QString>(v)) prevzate = *m;
    // Pairs of outlines and what they may hold compared at most; beyond it a
    // layout's outlines are named by their count alone.
    constexpr size_t PAROV = 4'000'000;
    QStringList nazvane;
    qsizetype vsetkych = 0;
    for (const dxf::entities::Layout* l : doc.layouts()) {
        if (!l || l->name() == QLatin1String("Model") || l->name() == prevzate) continue;
        struct Kus {
            const dxf::entities::Entity* e;
            Rozsah box;
            bool obrys;
        };
        std::vector<Kus> kusy;
        std::vector<std::pair<double, double>> okna;  // the viewports' centres
        std::vector<std::pair<Rozsah, bool>> texty;   // a text's point, whether it states a position
        for (const dxf::entities::Entity* e : *l) {
            if (!e) continue;
            const T t = e->type();
            if (t == T::Viewport) {
                if (e->dxf().get_int("id", 2) == 1) continue;  // the paper's own
                const dxf::tags::Vec3 c = e->dxf().get_vec3("center");
                if (std::isfinite(c.x) && std::isfinite(c.y)) okna.emplace_back(c.x, c.y);
                continue;
            }
            if (je_text(t)) {
                const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                const QString text = py::strip(dxf::entities::shown_text(*e));
                texty.push_back({Rozsah{p.x, p.y, p.x, p.y}, drawing::slovnik::POZICIA_RE().zaciatok(text)});
                continue;
            }
            bool obrys = false;
            if (const auto* p = e->as<dxf::entities::LWPolyline>()) obrys = p->closed() && p->size() >= 3;
            else if (const auto* p = e->as<dxf::entities::Polyline>())
                obrys = p->is_closed() && p->is_2d_polyline();
            const bool krivka = t == T::Circle || t == T::Arc || t == T::Ellipse || t == T::Spline;
            if (!obrys && !krivka) continue;
            Rozsah b;
            try {
                const dxf::geom::BoundingBox bb = drawing::poistka::bbox_extents(*e, t != T::Spline && t != T::Ellipse);
                if (!bb.has_data) continue;
                b = {bb.extmin.x, bb.extmin.y, bb.extmax.x, bb.extmax.y};
            } catch (const drawing::ChybaZlozitosti&) {
                throw;
            } catch (const std::exception&) {
                continue;  // an item that cannot be measured draws nothing known
            }
            if (!konecny(b)) continue;
            kusy.push_back({e, b, obrys});
        }
        if (kusy.empty()) continue;
        const auto drzi = [](const Rozsah& vonku, double x, double y) {
            return vonku.x0 <= x && x <= vonku.x1 && vonku.y0 <= y && y <= vonku.y1;
        };
        std::vector<char> nabytok(kusy.size(), 0);
        if (kusy.size() * (kusy.size() + texty.size() + okna.size()) <= PAROV) {
            for (size_t i = 0; i < kusy.size(); ++i) {
                if (!kusy[i].obrys) continue;
                const Rozsah& b = kusy[i].box;
                const bool ram =
                    std::any_of(okna.begin(), okna.end(), [&](const auto& c) { return drzi(b, c.first, c.second); });
                bool s_textom = false, s_poziciou = false;
                for (const auto& [t, pozicia] : texty)
                    if (drzi(b, t.x0, t.y0)) s_textom = true, s_poziciou = s_poziciou || pozicia;
                if (!ram && !(s_textom && !s_poziciou)) continue;
                nabytok[i] = 1;
                // What a frame or a cell holds is its furniture too.
                for (size_t j = 0; j < kusy.size(); ++j)
                    if (j != i && vnutri(b, kusy[j].box)) nabytok[j] = 1;
            }
        }
        for (size_t i = 0; i < kusy.size(); ++i) {
            if (nabytok[i]) continue;
            ++vsetkych;
            if (nazvane.size() < 5)
                nazvane << drawing::diely::opis_prvku(*kusy[i].e) + u" v rozložení „"_s + l->name() + u"“"_s;
        }
    }
    if (nazvane.isEmpty()) return;
    QString zoznam = nazvane.join(u"; "_s);
    if (vsetkych > nazvane.size()) zoznam += u"; a ďalších "_s + QString::number(vsetkych - nazvane.size());
    Vysledok z(QFileInfo(path).completeBaseName() + u"-rozlozenie"_s, 0, QString(), 0.0);
    z.zdroj = plochy::ZDROJ_PLOCHY;
    z.kontrola << u"rozloženie listu kreslí mimo modelspace aj "_s + zoznam +
                      u" — kresbu dielu (obrys, dieru), ktorú žiadne čítanie nevzalo; diel z nej nie je v žiadnom "
                      u"zázname, ručne"_s;
    z._ucet.v = std::make_shared<drawing::diery::UcetDielu>();
    rs.push_back(std::move(z));
}

// The block references of the model space a reader went through for the
// whole sheet (`listu` of its records: its parts lists, its frame).
std::unordered_set<QString> zoznamy_citacky(const dxf::entities::Document& doc, const std::vector<Vysledok>& rs) {
    std::unordered_set<QString> out;
    for (const Vysledok& r : rs)
        if (r._ucet.v)
            for (const QString& h : r._ucet.v->listu)
                if (const dxf::entities::Entity* e = doc.entitydb().get(h);
                    e && e->type() == dxf::entities::TypeId::Insert)
                    out.insert(h);
    return out;
}

// The sheet's own parts table held against the parts of every reader but
// Tekla's (HiCAD's descriptions, a title block, a flame-cut file, labels,
// headings, Advance Steel cells, the Bocad parts list and stored cut-outs
// alike), through the one comparison of a row against its part: a row a
// reader named already is not named again. A part the table lists in no
// row is named but on a sheet whose reader holds its own lists against its
// parts (`diely_mimo` false: Bocad's parts list). The Tekla reader reads its own
// lists (their columns, their lengths to the outline's end) and holds them
// against its parts by the same comparison of figures. A record for the
// whole sheet is none of them; a row no record takes is named by the
// account.
void proti_tabulke(RiadkyListu& tabulky, std::vector<Vysledok>& rs, bool diely_mimo) {
    std::vector<size_t> diely;
    for (size_t i = 0; i < rs.size(); ++i)
        if (!(rs[i]._ucet.v && rs[i]._ucet.v->cely_list) && !py::strip(rs[i].pozicia).isEmpty()) diely.push_back(i);
    if (diely.empty()) return;
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(tabulky.doc));
    // A reader that reads its own parts lists (Bocad's, whose counts are
    // each assembly's) holds them against its parts itself: the sheet's
    // tables are read without the block references it went through for the
    // whole sheet, and a row of those lists is none of a table of the
    // sheet's own.
    if (!diely_mimo && !tabulky.riadky) tabulky.bez = zoznamy_citacky(tabulky.doc, rs);
    const std::vector<plochy::RiadokTabulky>& riadky = riadky_listu(tabulky);
    if (std::none_of(riadky.begin(), riadky.end(),
                     [](const plochy::RiadokTabulky& t) { return t.zdroj.contains(plochy::ZDROJ_TABULKY); }))
        return;
    std::vector<Vysledok> drzane;
    drzane.reserve(diely.size());
    for (size_t i : diely) drzane.push_back(std::move(rs[i]));
    plechy::proti_tabulke_listu(drzane, riadky, diely_mimo);
    for (size_t k = 0; k < diely.size(); ++k) rs[diely[k]] = std::move(drzane[k]);
    for (size_t k = diely.size(); k < drzane.size(); ++k) rs.push_back(std::move(drzane[k]));
}

}  // namespace

void pripoj_ucet(drawing::prevod::Citacky& c) {
    c.ucet = [](const QString& path, dxf::entities::Document& doc, std::vector<Vysledok>& rs,
                const base::figury::Zapis& zapis, const drawing::prevod::CitackaVykresu& k) {
        // The readers of Tekla and Bocad sheets read their lists and the
        // layouts themselves.
        const bool vlastne_zoznamy = k.meno.startsWith(u"Tekla"_s) || k.meno == u"Bocad"_s;
        // The sheet's table rows are read once for every step below.
        RiadkyListu tabulky{doc, path};
        if (!k.meno.startsWith(u"Tekla"_s)) proti_tabulke(tabulky, rs, !vlastne_zoznamy);
        ucet_listu(rs, zapis, k.hrany_podla_hrubky, k.kresba_v_blokoch, tabulky);
        pomenuj_netlacene(doc, rs);
        pomenuj_skryte_diely(path, doc, rs);
        pomenuj_skryte_pocty(path, doc, rs, zapis);
        if (!vlastne_zoznamy) pomenuj_texty_rozlozeni(tabulky, rs);
        if (!vlastne_zoznamy) pomenuj_kresbu_rozlozeni(path, doc, rs);
    };
}

}  // namespace flat
