// The Tekla drawing driver: views grouped by position, sources merged per
// position, bought and catalogue items, rows of the lists without views.

#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <any>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include <QRegularExpression>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/bloky_na_miesto.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/diery/tabulka_dielov.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/pila.hpp"
#include "base/akost.hpp"
#include "drawing/slovnik.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/zahlbenia.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/rura_ohnuta.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"
#include "profiles/katalog/katalog.hpp"
#include "profiles/prierez/plech.hpp"
#include "tekla/tekla_pohlady_detail.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "drawing/prevod/prevod.hpp"

namespace tekla::tekla_dxf {

// The grating designation of the drawing, as `_rost_v_kresbe` keeps it on the document.
constexpr std::string_view ROST_KLUC = "_rost_cache";

namespace {

using namespace Qt::StringLiterals;

QRegularExpression tekla_dxf_rx(const char* vzor, bool bez_velkosti = false) {
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (bez_velkosti) o |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(base::to_q(vzor), o);
}

QRegularExpressionMatch od_zaciatku(const QRegularExpression& r, const QString& t) {
    return r.match(t, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
}

// The scales of imperial sheets: full size and the architectural ones
// (3"=1'-0" is 1:4, 1"=1'-0" 1:12, 3/4"=1'-0" 1:16 … 1/16"=1'-0" 1:192).
constexpr double PALCOVE_MIERKY[] = {1, 2, 4, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192};

// A sheet dimensioned in feet and inches or in inches: a dimension text of
// feet and inches, or dimensions whose numbers fit the sheet's scale only as
// inches (each number × 25.4 over its drawn length the scale the sheet
// states, without one, or where the scale it states fits no dimension either
// way, a standard or an imperial scale; none as millimetres). The refusal
// naming them, empty for a metric sheet.
QString nemetricky_vykres(const Pohlady& views, std::optional<double> mierka) {
    for (const TPohladPtr& v : views)
        if (!v->koty_nemetricke.isEmpty())
            return u"kóty výkresu nie sú metrické (stopy a palce: „"_s + v->koty_nemetricke.front() +
                   u"“) — výkres v palcoch sa neprevádza, ručne"_s;
    int metricke = 0, palcove = 0;
    const Kota* priklad = nullptr;
    double priklad_mm = 0.0;
    const auto pocitaj = [&](std::optional<double> m_) {
        const auto sedi = [&](double m) {
            if (!std::isfinite(m) || !(m > 0)) return false;
            if (m_ && *m_ > 0) return std::fabs(m - *m_) <= 0.01 * *m_;
            const double m2 = base::py::round(m, 2);
            return je_std_mierka(m2) ||
                   std::find(std::begin(PALCOVE_MIERKY), std::end(PALCOVE_MIERKY), m2) != std::end(PALCOVE_MIERKY);
        };
        metricke = palcove = 0, priklad = nullptr, priklad_mm = 0.0;
        for (const TPohladPtr& v : views)
            for (const Kota& k : v->koty) {
                const double d = k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y);
                if (!(d > 2) || !(k.hodnota > 0)) continue;
                if (sedi(k.hodnota / d)) {
                    ++metricke;
                } else if (sedi(k.hodnota * 25.4 / d)) {
                    ++palcove;
                    if (!priklad || k.hodnota > priklad->hodnota) priklad = &k, priklad_mm = k.hodnota * 25.4;
                }
            }
    };
    pocitaj(mierka);
    // A scale text no dimension fits, as millimetres or as inches, says
    // nothing of the units: the dimensions alone do.
    if (mierka && metricke == 0 && palcove == 0) pocitaj(std::nullopt);
    if (palcove < 2 || palcove <= 3 * metricke) return {};
    return u"kóty výkresu nie sú metrické (desatinné palce: kóta "_s + base::py::qfmt_g(priklad->hodnota) +
           u" je v mierke "_s + base::py::qfmt_g(base::py::round(priklad_mm, 1)) +
           u" mm) — výkres v palcoch sa neprevádza, ručne"_s;
}

// The make of a hollow section from the texts of its drawing: stated, it
// gives the corner radius (the roundings the views draw) and the weight;
// else the make the name denotes gives the weight. Where the weight follows
// the make's formula, a note names the standard. Returns the corner radius
// of the make the weight follows where the sheet states none (the name's
// section row gives the cold-formed one): the header's radius once the
// views are read, so that the header's radius and weight are one make's.
std::optional<double> vyroba_jakla(Vysledok& r, const QStringList& texty) {
    r.za_studena = drawing::diery::vyroba_jakla(texty);
    if (r.za_studena) r.r = base::py::round(drawing::diery::polomer_rohu_jakla(r.tw, *r.za_studena), 2);
    const drawing::diery::VahaNc1 v = drawing::diery::vaha_nc1(r, drawing::diery::dstv_name(r.profil).nazov, r.kod);
    if (!v.zdroj.startsWith(QLatin1String("EN 102"))) return std::nullopt;
    const bool studena = v.zdroj == QLatin1String("EN 10219-2");
    const QString vyroba = base::to_q(studena ? "za studena tvarovaný" : "za tepla valcovaný");
    r.info << u"jakel "_s + r.profil + u": hmotnosť "_s + base::py::qfmt_f(v.kgm, 3) + u" kg/m podľa "_s + v.zdroj +
                  u" ("_s + vyroba +
                  (r.za_studena ? u", podľa výkresu)"_s : u", výkres ani kusovník výrobu neuvádza)"_s);
    if (r.za_studena) return std::nullopt;
    return base::py::round(drawing::diery::polomer_rohu_jakla(r.tw, studena), 2);
}

QString hodnota(const Zaznam& z, const char* rola, const QString& inak = {}) {
    const QString* v = z.get(QString::fromLatin1(rola));
    return v ? *v : inak;
}

// A length as a list writes it, read whole as a stated length: a decimal
// number above 0, with a decimal comma or point, its thousands grouped by
// blanks only ("1250", "1 250", "1250 mm"; "12.000" is 12 with three
// decimals, held against the drawing's length as any), the unit
// millimetres after it or none; a zero ("0", "0.0") is a row that states
// no length. None for any other text ("1e3", "-250", "1,2 m").
std::optional<double> tekla_dxf_dlzka(const QString& t) {
    static const QRegularExpression NULA(QStringLiteral(R"(\A\s*0+(?:[.,]0+)?(?:\s*mm)?\s*\z)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (NULA.match(t).hasMatch()) return 0.0;
    // A heading writes the length after its letter ("L=2260").
    const base::figury::Figura f = base::figury::dlzka(t, {{u"L"_s}, {}});
    if (!f.ok() || !(f.jednotka.isEmpty() || f.jednotka == u"mm"_s)) return std::nullopt;
    return f.cislo;
}

std::vector<const Ciara*> tekla_dxf_plne_ciary(const std::vector<Ciara>& segs) {
    std::vector<const Ciara*> out;
    for (const Ciara& c : segs)
        if (tekla::zahlbenia::_plna(c.lt)) out.push_back(&c);
    return out;
}

int part_blokov(const TPohlad& v) {
    int n = 0;
    for (const QString& b : v.bloky)
        if (b.startsWith(QLatin1String("Part"))) ++n;
    return n;
}

}  // namespace

bool _rovnaky_prierez(const QString& a, const QString& b) {
    const auto norm = [](const QString& t) {
        QString u = base::py::upper(t);
        u.remove(QLatin1Char(' '));
        u.replace(QLatin1Char('X'), QLatin1Char('*')).replace(QChar(0x00d7), QLatin1Char('*'));
        return u;
    };
    const QString na = norm(a), nb = norm(b);
    if (na == nb) return true;
    // A plate or a flat by its thickness and width, in any form the one
    // reading of a designation reads ("PL10*200", "FL200*10", "Blech
    // 10x200").
    const auto plech = [](const QString& t) -> std::optional<std::array<double, 2>> {
        const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(t);
        if (!o || !o->sirka || o->dlzka || o->za_pomlckou) return std::nullopt;
        return std::array<double, 2>{o->hrubka, *o->sirka};
    };
    const std::optional<std::array<double, 2>> pa = plech(a), pb = plech(b);
    if (pa || pb) return pa && pb && *pa == *pb;
    // A rolled section by the table's figures ("HE 200 A" and "HEA200").
    std::optional<drawing::diery::Rez> ra, rb;
    try {
        ra = drawing::diery::prierez_aj_t(a);
        rb = drawing::diery::prierez_aj_t(b);
    } catch (const std::exception&) {
        return true;
    }
    if (!ra || !rb) return true;  // a name no table reads is held by the reader of the section
    return drawing::diery::dstv_name(a).kod == drawing::diery::dstv_name(b).kod && ra->h == rb->h && ra->b == rb->b &&
           ra->tw == rb->tw && ra->tf == rb->tf;
}

void _profily_listu(Vysledok& r, const std::vector<UdajListu>& profily) {
    for (std::size_t i = 1; i < profily.size(); ++i)
        if (!_rovnaky_prierez(profily[0].text, profily[i].text)) {
            QStringList t;
            for (const UdajListu& x : profily) t << x.kde + u" „"_s + x.text + u"“"_s;
            r.kontrola << u"profil dielu: "_s + t.join(u", "_s) + u" — výkres neuvádza jeden profil, ručne"_s;
            return;
        }
}

void _akosti_listu(Vysledok& r, const std::vector<UdajListu>& akosti) {
    for (std::size_t i = 1; i < akosti.size(); ++i)
        if (base::akost::rovnaka(akosti[i].text, akosti[0].text) == std::optional<bool>(false)) {
            QStringList t;
            for (const UdajListu& x : akosti) t << x.kde + u" „"_s + x.text + u"“"_s;
            r.kontrola << u"akosť dielu: "_s + t.join(u", "_s) + u" — výkres neuvádza jednu akosť, ručne"_s;
            return;
        }
}

QString _mierky_peciatok(const std::vector<MierkaPeciatky>& mierky) {
    base::figury::Jedna jedna;
    for (const MierkaPeciatky& m : mierky) jedna.pridaj(m.figura, m.text);
    if (!jedna.rozne()) return {};
    QStringList t;
    for (const QString& x : jedna.texty()) t << u"popisové pole „"_s + x + u"“"_s;
    return u"mierka výkresu: "_s + t.join(u", "_s) + u" — výkres neuvádza jednu mierku, ručne"_s;
}

ZrkadloNadpisu _zrkadlo_nadpisu(const QString& text, const std::optional<long long>& nadpis,
                                const std::vector<long long>& ine) {
    namespace fg = base::figury;
    ZrkadloNadpisu out;
    // A breakdown of the heading's count in brackets ("Anz. 2 (1 + 1 opp.
    // hand)"): the count outside, the hands inside.
    static const QRegularExpression ZATVORKA(QStringLiteral(R"(\A(.*?)\s*\((.*)\)\s*\z)"));
    QString vonku, dnu = text;
    if (const QRegularExpressionMatch m = ZATVORKA.match(text);
        m.hasMatch() && fg::zrkadlo(m.captured(2), fg::Slovnik::zrkadlo, true))
        vonku = base::py::strip(m.captured(1)), dnu = m.captured(2);
    const std::optional<fg::Zrkadlo> z = fg::zrkadlo(dnu, fg::Slovnik::zrkadlo, true);
    if (!z || !z->pocet || *z->pocet < 1) {
        out.chyba = z && !z->chyba.isEmpty() ? z->chyba : u"neudáva počet zrkadlových kusov"_s;
        return out;
    }
    out.zrkadlovych = *z->pocet;
    // The count before the request in the same statement ("1 + 1 …"), its
    // joining word dropped.
    const std::vector<fg::Ziadost> zz = fg::ziadosti(dnu, fg::Slovnik::zrkadlo);
    static const QRegularExpression SPOJKA(QStringLiteral(R"((?:\s*(?:\+|,|;|&|/|\band\b|\bund\b|\bplus\b))+\s*\z)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString pred = zz.empty() ? QString() : base::py::strip(dnu.left(zz.front().od));
    pred = base::py::strip(pred.remove(SPOJKA));
    const auto pocet = [&](const QString& t) -> std::optional<long long> {
        const fg::Figura f = fg::pocet(t, fg::jednotky_pred());
        if (!f.ok()) {
            if (out.chyba.isEmpty()) out.chyba = f.vyhrada();
            return std::nullopt;
        }
        return f.pocet;
    };
    const std::optional<long long> nakreslene = pred.isEmpty() ? std::nullopt : pocet(pred);
    const std::optional<long long> celkom = vonku.isEmpty() ? std::nullopt : pocet(vonku);
    if (!out.chyba.isEmpty()) return out;
    if (z->podiel) {
        // "4x, davon 2x gespiegelt": the count before the share is both hands'.
        out.spolu = nakreslene ? nakreslene : celkom ? celkom : nadpis;
    } else if (nakreslene) {
        out.spolu = *nakreslene + out.zrkadlovych;
        if (celkom && *celkom != *out.spolu)
            out.chyba = u"„"_s + vonku + u"“ nie je "_s + pred + u" + "_s + QString::number(out.zrkadlovych) +
                        u" zrkadlových kusov"_s;
    } else if (const std::optional<long long> n = celkom ? celkom : nadpis) {
        // Beside the heading's count: its share where the list states that
        // count as both hands', else beside it.
        const bool podiel = !ine.empty() && *n > out.zrkadlovych &&
                            std::all_of(ine.begin(), ine.end(), [&](long long x) { return x == *n; });
        out.spolu = podiel ? *n : *n + out.zrkadlovych;
    } else {
        out.chyba = u"neudáva počet kusov dielu popri zrkadlových"_s;
    }
    if (out.spolu && *out.spolu <= out.zrkadlovych && out.chyba.isEmpty())
        out.chyba = u"zrkadlových kusov "_s + QString::number(out.zrkadlovych) + u" z počtu "_s +
                    QString::number(*out.spolu) + u" — ako nakreslený nezostáva žiadny kus"_s;
    return out;
}

void _udaje_listu(Vysledok& r, const std::vector<UdajListu>& pocty, const std::vector<UdajListu>& dlzky) {
    const auto vymenuj = [](const std::vector<UdajListu>& u) {
        QStringList t;
        for (const UdajListu& x : u) t << x.kde + u" „"_s + x.text + u"“"_s;
        return t.join(u", "_s);
    };
    // Counts: whole numbers from 1 up, all the same and the record's.
    bool zle = false;
    for (const UdajListu& u : pocty) {
        if (u.pocet) {
            zle = zle || *u.pocet != static_cast<long long>(r.pocet);
            continue;
        }
        const base::figury::Figura n = base::figury::pocet(u.text, base::figury::jednotky_pred());
        zle = zle || !n.ok() || n.pocet != static_cast<long long>(r.pocet);
    }
    if (zle) r.kontrola << u"počet kusov: "_s + vymenuj(pocty) + u" — výkres neuvádza jeden počet, ručne"_s;
    // Lengths: each the first one within its rounding, as any row of a parts
    // table is held against its part.
    std::optional<double> dlzka;
    for (const UdajListu& u : dlzky)
        if (const auto d = tekla_dxf_dlzka(u.text)) {
            dlzka = *d;
            break;
        }
    bool chyba = false;
    for (const UdajListu& u : dlzky) {
        const std::optional<double> d = tekla_dxf_dlzka(u.text);
        if (!d || !dlzka) {
            chyba = true;
            continue;
        }
        chyba = chyba || !drawing::diery::dlzky_sedia(*d, *dlzka);
    }
    if (chyba) r.kontrola << u"dĺžka dielu: "_s + vymenuj(dlzky) + u" — výkres neuvádza jednu dĺžku, ručne"_s;
}

namespace {

// A mark as written: a letter no one sees (a zero-width space, a soft
// hyphen, a byte-order mark) spelled out as Python's repr does; and the
// same between quotes.
QString viditelne(const QString& t) {
    const QString r = base::py::repr(t);
    return r.mid(1, r.size() - 2);
}
QString znacka_textom(const QString& t) { return u"„"_s + viditelne(t) + u"“"_s; }

}  // namespace

const QString BEZ_INTERPRETA =
    QStringLiteral("výkres dielu: vyhodnotenie pohľadov dielu v tejto zostave programu chýba — ručne");

// ---------------------------------------------------------------------------
// Labels, narrowed assembly views, gratings

bool _neznamy_stitok(const QString& profil) {
    const QString t = base::py::strip(profil);
    if (t.isEmpty()) return true;
    const std::u32string u = base::py::to_u32(t);
    if (u.size() > 3) return false;
    for (char32_t c : u)
        if (QChar::isDigit(c)) return false;
    try {
        if (drawing::diery::prierez_aj_t(t)) return false;
        if (drawing::diery::katalog(t)) return false;
    } catch (const std::exception&) {
        return true;
    }
    return true;
}

void _len_diel_znacky(TPohlad& v) {
    if (v.pozicia.isEmpty() || v.part_rozsahy.size() < 2) return;
    std::vector<std::pair<double, double>> kotvy;
    for (const TextOdkaz& t : v.texty_odkaz) {
        if (!t.x || !t.y) continue;
        if (base::py::split(t.text).contains(v.pozicia)) kotvy.push_back({*t.x, *t.y});
    }
    if (kotvy.size() != 1) return;
    const auto [kx, ky] = kotvy.front();
    struct Kandidat {
        double d;
        size_t s0, s1, a0, a1;
        std::array<double, 4> box;
        size_t blok;
    };
    std::vector<Kandidat> kand;
    const size_t ns = v.segs.size(), na = v.arcs.size();
    for (size_t i = 0; i < v.part_rozsahy.size(); ++i) {
        const size_t s0 = std::min<size_t>(static_cast<size_t>(std::max(0, v.part_rozsahy[i].segs_od)), ns);
        const size_t a0 = std::min<size_t>(static_cast<size_t>(std::max(0, v.part_rozsahy[i].arcs_od)), na);
        const size_t s1 =
            i + 1 < v.part_rozsahy.size()
                ? std::clamp<size_t>(static_cast<size_t>(std::max(0, v.part_rozsahy[i + 1].segs_od)), s0, ns)
                : ns;
        const size_t a1 =
            i + 1 < v.part_rozsahy.size()
                ? std::clamp<size_t>(static_cast<size_t>(std::max(0, v.part_rozsahy[i + 1].arcs_od)), a0, na)
                : na;
        if (s1 <= s0) continue;
        // A block without an edge along the view (a break symbol: its two
        // lines across the part and their teeth) is no part of its own.
        if (znak_zlomu(v.segs, s0, s1)) continue;
        double xmin = v.segs[s0].x1, xmax = xmin, ymin = v.segs[s0].y1, ymax = ymin;
        for (size_t j = s0; j < s1; ++j) {
            const Ciara& c = v.segs[j];
            xmin = std::min({xmin, c.x1, c.x2});
            xmax = std::max({xmax, c.x1, c.x2});
            ymin = std::min({ymin, c.y1, c.y2});
            ymax = std::max({ymax, c.y1, c.y2});
        }
        const double d = std::hypot(std::max({xmin - kx, 0.0, kx - xmax}), std::max({ymin - ky, 0.0, ky - ymax}));
        kand.push_back({d, s0, s1, a0, a1, {xmin, ymin, xmax, ymax}, i});
    }
    if (kand.size() < 2) return;
    std::stable_sort(kand.begin(), kand.end(), [](const Kandidat& a, const Kandidat& b) {
        return std::tie(a.d, a.s0, a.s1, a.a0, a.a1) < std::tie(b.d, b.s0, b.s1, b.a0, b.a1);
    });
    if (kand[0].d > 1e-06 && kand[1].d < 3.0 * kand[0].d) return;
    // The mark's point inside two blocks (a stiffener drawn within the
    // beam's outline): it tells neither apart, whichever comes first.
    if (kand[1].d <= 1e-06) return;
    const Kandidat k = kand.front();
    // The other blocks draw the parts welded on: what lies in them is theirs.
    for (std::size_t i = 1; i < kand.size(); ++i) v.ine_diely.push_back(kand[i].box);
    v.segs = std::vector<Ciara>(v.segs.begin() + static_cast<std::ptrdiff_t>(k.s0),
                                v.segs.begin() + static_cast<std::ptrdiff_t>(k.s1));
    v.arcs = std::vector<Obluk>(v.arcs.begin() + static_cast<std::ptrdiff_t>(k.a0),
                                v.arcs.begin() + static_cast<std::ptrdiff_t>(k.a1));
    // The view's list of blocks narrowed with its lines: the one block left,
    // from the first line and arc (its offsets were into the whole view's).
    v.part_rozsahy = {PartRozsah{v.part_rozsahy[k.blok].blok, 0, 0}};
    len_kruhy_bloku(v, k.box);
    const auto plne = tekla_dxf_plne_ciary(v.segs);
    if (plne.empty()) return;
    double X0 = 0, X1 = 0, Y0 = plne.front()->y1, Y1 = Y0;
    bool prvy = true;
    for (const Ciara& c : v.segs) {
        if (_os(c.lt)) continue;
        if (prvy) X0 = X1 = c.x1, prvy = false;
        X0 = std::min({X0, c.x1, c.x2});
        X1 = std::max({X1, c.x1, c.x2});
    }
    for (const Ciara* c : plne) {
        Y0 = std::min({Y0, c->y1, c->y2});
        Y1 = std::max({Y1, c->y1, c->y2});
    }
    for (Ciara& c : v.segs) {
        if (!(std::fabs(c.x1 - c.x2) < 0.001)) continue;
        if (!(std::min(std::fabs(c.x1 - X0), std::fabs(c.x1 - X1)) < 0.05)) continue;
        if (tekla::zahlbenia::_plna(c.lt) || _os(c.lt)) continue;
        if (!(std::fabs(c.y2 - c.y1) >= 0.9 * (Y1 - Y0))) continue;
        const bool kryta = std::any_of(v.segs.begin(), v.segs.end(), [&](const Ciara& o) {
            return tekla::zahlbenia::_plna(o.lt) && std::fabs(o.x1 - o.x2) < 0.001 && std::fabs(o.x1 - c.x1) < 0.05;
        });
        if (kryta) continue;
        c.lt = QStringLiteral("Continuous");
    }
}

QString _rost_v_kresbe(dxf::entities::Document& doc) {
    constexpr std::string_view KLUC = ROST_KLUC;
    if (const std::any* a = doc.attr(KLUC)) {
        if (const auto* s = std::any_cast<QString>(a)) return *s;
    }
    QString vysledok;
    try {
        for (const dxf::entities::BlockLayout* b : doc.blocks()) {
            if (b == nullptr) continue;
            bool nasiel = false;
            for (const dxf::entities::Entity* e : *b) {
                if (e == nullptr) continue;
                QString t;
                if (e->dxftype() == "TEXT") t = e->as<dxf::entities::Text>()->text();
                else if (e->dxftype() == "MTEXT")
                    t = e->as<dxf::entities::MText>()->text();
                else
                    continue;
                if (drawing::diery::je_rost(t)) {
                    vysledok = base::py::strip(t);
                    nasiel = true;
                    break;
                }
            }
            if (nasiel) break;
        }
    } catch (const std::exception&) {
        vysledok.clear();
    }
    try {
        doc.set_attr(KLUC, std::any(vysledok));
    } catch (const std::exception&) {
    }
    return vysledok;
}

// ---------------------------------------------------------------------------
// Detail and assembly views, plates from an assembly view

Pohlady bez_zostavnych(const Pohlady& vs) {
    const bool detail = std::any_of(vs.begin(), vs.end(), [](const TPohladPtr& v) { return part_blokov(*v) == 1; });
    if (!detail) return vs;
    const bool zostava = std::any_of(vs.begin(), vs.end(), [](const TPohladPtr& v) { return part_blokov(*v) >= 5; });
    if (!zostava) return vs;
    Pohlady out;
    for (const TPohladPtr& v : vs)
        if (part_blokov(*v) < 5) out.push_back(v);
    return out;
}

std::pair<std::optional<Pohlady>, QString> _plech_z_montaze(const dxf::entities::Document& doc, const Pohlady& views,
                                                            const QString& poz, const Vysledok& r,
                                                            std::optional<double> mierka, const SluzbyTekly& sl) {
    QStringList dovody;
    auto ciary_bloku = [&](const QString& meno) {
        std::vector<Ciara> out;
        if (doc.blocks().get(meno) == nullptr) return out;
        _ents(doc, meno, [&](const dxf::entities::Entity& povodna) {
            return tekla::tekla_anonym::hrany_entity(povodna, [&](const dxf::entities::Entity& e) {
                if (e.dxftype() == "LINE") {
                    const dxf::tags::Vec3 a = e.dxf().get_vec3("start"), b = e.dxf().get_vec3("end");
                    out.push_back({a.x, a.y, b.x, b.y, dxf::entities::shown_linetype(e)});
                }
                return true;
            });
        });
        return out;
    };
    for (const TPohladPtr& vp : views) {
        TPohlad& v = *vp;
        std::vector<std::pair<double, double>> znacky;
        for (const QString& b : v.bloky) {
            const QRegularExpressionMatch m = od_zaciatku(NAZOV(), b);
            if (!m.hasMatch() || m.capturedEnd(0) != b.size()) continue;
            if (m.captured(1) != QLatin1String("Mark") && m.captured(1) != QLatin1String("MarkSet")) continue;
            if (doc.blocks().get(b) == nullptr) continue;
            QStringList t;
            for (const TextBloku& x : _texty(doc, b))
                if (!x.text.isEmpty()) t << x.text;
            if (t != QStringList{poz}) continue;
            const std::vector<Ciara> c = ciary_bloku(b);
            if (!c.empty()) znacky.push_back({c.front().x1, c.front().y1});
        }
        if (znacky.empty()) continue;
        const std::optional<double> s =
            sl.mierka_pohladu ? sl.mierka_pohladu(v, mierka) : tekla::zlomy::_mierka_pohladu(v, mierka);
        if (!s || *s == 0.0 || !je_std_mierka(*s)) {
            dovody << u"mierka pohľadu nezistená"_s;
            continue;
        }
        for (const auto& [zx, zy] : znacky) {
            std::vector<std::pair<QString, std::vector<Ciara>>> kand;
            for (const QString& b : v.bloky) {
                if (!b.startsWith(QLatin1String("Part"))) continue;
                std::vector<Ciara> c = ciary_bloku(b);
                if (c.empty()) continue;
                double x0 = std::min(c.front().x1, c.front().x2), x1 = std::max(c.front().x1, c.front().x2);
                double y0 = std::min(c.front().y1, c.front().y2), y1 = std::max(c.front().y1, c.front().y2);
                for (const Ciara& l : c) {
                    x0 = std::min({x0, l.x1, l.x2});
                    x1 = std::max({x1, l.x1, l.x2});
                    y0 = std::min({y0, l.y1, l.y2});
                    y1 = std::max({y1, l.y1, l.y2});
                }
                if (x0 - 0.05 <= zx && zx <= x1 + 0.05 && y0 - 0.05 <= zy && zy <= y1 + 0.05)
                    kand.push_back({b, std::move(c)});
            }
            if (kand.size() > 1) {
                std::vector<std::pair<QString, std::vector<Ciara>>> blizko;
                for (auto& k : kand) {
                    const bool na_ciare =
                        std::any_of(k.second.begin(), k.second.end(), [zx = zx, zy = zy](const Ciara& l) {
                            return drawing::rezy::vzd_od_useku(zx, zy, drawing::diery::bod(l.x1, l.y1),
                                                               drawing::diery::bod(l.x2, l.y2)) < 0.05;
                        });
                    if (na_ciare) blizko.push_back(std::move(k));
                }
                kand = std::move(blizko);
            }
            if (kand.size() != 1) {
                dovody << u"blok dielu sa nedá jednoznačne určiť (prekrýva sa s inými)"_s;
                continue;
            }
            auto nv = std::make_shared<TPohlad>();
            nv->vid = v.vid;
            nv->pozicia = poz;
            nv->profil = r.profil;
            nv->bloky = QStringList{kand.front().first};
            for (const Ciara& l : kand.front().second)
                nv->segs.push_back({l.x1, l.y1, l.x2, l.y2, _os(l.lt) ? l.lt : QString()});
            _ents(doc, kand.front().first, [&](const dxf::entities::Entity& povodna) {
                return tekla::tekla_anonym::hrany_entity(povodna, [&](const dxf::entities::Entity& e) {
                    if (e.dxftype() == "ARC" && tekla::zahlbenia::_plna(dxf::entities::shown_linetype(e))) {
                        const dxf::tags::Vec3 c = e.dxf().get_vec3("center");
                        nv->arcs.push_back({c.x, c.y, e.dxf().get_double("radius"), e.dxf().get_double("start_angle"),
                                            e.dxf().get_double("end_angle")});
                    } else if (e.dxftype() == "CIRCLE" || e.dxftype() == "ELLIPSE") {
                        ++nv->obluky_diel;
                        if (e.dxftype() == "CIRCLE" && tekla::zahlbenia::_plna(dxf::entities::shown_linetype(e))) {
                            const dxf::tags::Vec3 c = e.dxf().get_vec3("center");
                            nv->kruhy_diel.push_back({c.x, c.y, e.dxf().get_double("radius"), QString()});
                        }
                    }
                    return true;
                });
            });
            const auto plne = tekla_dxf_plne_ciary(nv->segs);
            if (plne.empty()) continue;
            double x0 = std::min(plne.front()->x1, plne.front()->x2), x1 = std::max(plne.front()->x1, plne.front()->x2);
            double y0 = std::min(plne.front()->y1, plne.front()->y2), y1 = std::max(plne.front()->y1, plne.front()->y2);
            for (const Ciara* l : plne) {
                x0 = std::min({x0, l->x1, l->x2});
                x1 = std::max({x1, l->x1, l->x2});
                y0 = std::min({y0, l->y1, l->y2});
                y1 = std::max({y1, l->y1, l->y2});
            }
            const double a_ = (x1 - x0) * *s, b_ = (y1 - y0) * *s;
            const bool plocha = (std::fabs(a_ - r.dlzka) <= 1.0 && std::fabs(b_ - r.h) <= 1.0) ||
                                (std::fabs(b_ - r.dlzka) <= 1.0 && std::fabs(a_ - r.h) <= 1.0);
            if (!plocha) {
                dovody << u"len z hrany alebo šikmo (tvar plochy nevidno)"_s;
                continue;
            }
            auto v_ploche = [&](double x, double y) {
                return x0 - 0.05 <= x && x <= x1 + 0.05 && y0 - 0.05 <= y && y <= y1 + 0.05;
            };
            bool diera = false;
            for (const Bolt& b : v.bolty) {
                for (const Kruh& k : b.kruhy) diera = diera || v_ploche(k.cx, k.cy);
                for (const KruhG& k : b.oblukyg) diera = diera || v_ploche(k.cx, k.cy);
                for (const Usecka& l : b.ciary) diera = diera || v_ploche(l.x1, l.y1) || v_ploche(l.x2, l.y2);
            }
            if (diera) {
                dovody << u"má v ploche skrutky/diery (z montáže sa nedajú priradiť)"_s;
                continue;
            }
            nv->mierka_pevna = *s;
            return {Pohlady{nv}, QString()};
        }
    }
    for (const QString& d : dovody)
        if (!d.contains(QLatin1String("mierka"))) return {std::nullopt, d};
    if (!dovody.empty()) return {std::nullopt, dovody.front()};
    return {std::nullopt, u"jeho blok sa nedá jednoznačne určiť"_s};
}

// ---------------------------------------------------------------------------
// Bought and catalogue items

namespace {

// The radius, diameter and angular DIMENSIONs of the part's views held
// against what they measure: a radius or diameter at the scale of the view
// it lies in (the read view whose drawn extent holds its definition points)
// as every dimension's text is held against its span, an angle against its
// legs. A figure the drawing does not agree with names both, the part
// manual; so does a figure nothing holds: a radius that views at several
// scales hold or no read view holds, points that measure nothing. A part
// whose reading maps no view (an unfolded bent plate) holds its radii at the
// scale the sheet states, as its reading did.
void koty_oblukov_proti_kresbe(Vysledok& r, const Pohlady& vs, std::optional<double> mierka) {
    // The read views' drawn extents and scales.
    struct Rozsah {
        double x0, y0, x1, y1, s;
    };
    std::vector<Rozsah> rozsahy;
    const auto cislo = [](const base::Json& m, const char* k) {
        return m.contains(k) && m.at(k).is_number() ? m.at(k).get<double>() : std::nan("");
    };
    for (const base::Json& m : r.mapa) {
        if (!m.is_object()) continue;
        const Rozsah q{cislo(m, "X0"), cislo(m, "Y0"), cislo(m, "X1"), cislo(m, "Y1"), cislo(m, "s")};
        if (std::isfinite(q.x0) && std::isfinite(q.y0) && std::isfinite(q.x1) && std::isfinite(q.y1) &&
            std::isfinite(q.s) && q.s > 0)
            rozsahy.push_back(q);
    }
    // The scales of the views holding every point: a point on the part's
    // outline within half a millimetre of the view's scale.
    const auto mierky_bodov = [&](const std::vector<std::array<double, 2>>& body) {
        std::vector<double> mierky;
        for (const Rozsah& q : rozsahy) {
            const double tol = 0.5 / q.s + PRESNOST_SURADNIC;
            const bool drzi = !body.empty() && std::all_of(body.begin(), body.end(), [&](const auto& b) {
                return q.x0 - tol <= b[0] && b[0] <= q.x1 + tol && q.y0 - tol <= b[1] && b[1] <= q.y1 + tol;
            });
            if (drzi &&
                std::none_of(mierky.begin(), mierky.end(), [&](double s) { return std::fabs(s - q.s) <= 1e-9 * q.s; }))
                mierky.push_back(q.s);
        }
        return mierky;
    };
    const auto mierka_text = [](double s) { return u"1:"_s + base::py::qfmt_g(base::py::round(s, 3)); };
    const auto pridaj = [&](const QString& t) {
        if (!r.kontrola.contains(t)) r.kontrola << t;
    };
    for (const TPohladPtr& v : vs) {
        if (!v) continue;
        for (const KotaUhla& u : v->koty_uhlov)
            if (!u.sedi)
                pridaj(u"pohľad "_s + v->vid + u": kóta uhla „"_s + u.text + u"“ ≠ "_s +
                       base::py::qfmt_g(base::py::round(u.kresba, 2)) + u"° v kresbe — výkres si protirečí, ručne"_s);
        for (const QString& t : v->koty_nedrzane)
            pridaj(u"pohľad "_s + v->vid + u": kóta „"_s + t +
                   u"“ sa s kresbou neporovnala (jej body nemerajú polomer ani uhol) — ručne"_s);
        for (const KotaPolomeru& q : v->koty_polomerov) {
            std::vector<double> mierky = mierky_bodov(q.body);
            if (mierky.empty() && rozsahy.empty() && mierka && std::isfinite(*mierka) && *mierka > 0)
                mierky.push_back(*mierka);
            if (mierky.size() != 1) {
                QStringList m;
                for (double s : mierky) m << mierka_text(s);
                pridaj(u"pohľad "_s + v->vid + u": kóta „"_s + q.text + u"“ sa s kresbou neporovnala ("_s +
                       (mierky.empty() ? u"neleží v žiadnom pohľade dielu so známou mierkou"_s
                                       : u"leží v pohľadoch dielu v mierkach "_s + m.join(u", "_s)) +
                       u") — ručne"_s);
                continue;
            }
            const double s = mierky.front(), n = q.priemer ? 2.0 : 1.0;
            if (!drawing::diery::kota_mimo_kresby(q.hodnota, n * q.polomer * s, s)) continue;
            pridaj(u"pohľad "_s + v->vid + u": kóta „"_s + q.text + u"“ ≠ "_s + (q.priemer ? u"Ø"_s : u"R"_s) +
                   base::py::qfmt_g(base::py::round(n * q.polomer * s, 2)) + u" v kresbe (mierka "_s + mierka_text(s) +
                   u") — výkres si protirečí, ručne"_s);
        }
    }
}

void vyklad(Vysledok& r, const Pohlady& vs, std::optional<double> mierka, const SluzbyTekly& sl) {
    if (!sl.spracuj_diel) {
        r.kontrola << BEZ_INTERPRETA;
        return;
    }
    // The cut angles the part's views write as texts, for the saw model
    // while this part is read.
    std::vector<double> uhly;
    for (const TPohladPtr& v : vs)
        if (v) uhly.insert(uhly.end(), v->uhly_textov.begin(), v->uhly_textov.end());
    const drawing::rezy::UhlyTextRozsah rozsah(std::move(uhly));
    sl.spracuj_diel(r, vs, mierka);
    koty_oblukov_proti_kresbe(r, vs, mierka);
    // The scale the sheet states against those its part's views were read at
    // (from their dimensions): a scale no view of the part is drawn at is
    // named with them.
    if (!mierka || !(*mierka > 0) || !std::isfinite(*mierka) || !r.kontrola.isEmpty()) return;
    std::vector<double> mierky;
    for (const base::Json& m : r.mapa)
        if (m.is_object() && m.contains("s") && m.at("s").is_number()) {
            const double s = m.at("s").get<double>();
            if (std::isfinite(s) && s > 0 && std::find(mierky.begin(), mierky.end(), s) == mierky.end())
                mierky.push_back(s);
        }
    const double n = *mierka;
    if (mierky.empty() ||
        std::any_of(mierky.begin(), mierky.end(), [n](double s) { return std::fabs(s - n) <= 1e-3 * n; }))
        return;
    QStringList t;
    for (double s : mierky) t << u"1:"_s + base::py::qfmt_g(base::py::round(s, 3));
    r.varovania << u"mierka výkresu 1:"_s + base::py::qfmt_g(n) + u" nesedí s mierkou pohľadov dielu podľa kót ("_s +
                       t.join(u", "_s) + u") — diel je čítaný podľa kót, overiť mierku výkresu"_s;
}

// The warning on a view that lost entities with coordinates that are no
// numbers while it was read.
QString varovanie_vynechanych(const TPohlad& v) {
    return u"pohľad "_s + v.vid + u": "_s + QString::number(v.vynechane) +
           (v.vynechane == 1 ? u" prvok kresby vynechaný"_s : u" prvkov kresby vynechaných"_s) +
           u" (súradnica, polomer alebo uhol nie je číslo) — diel bez neho, overiť kresbu"_s;
}

// The item rules in their order; true when one applied and completed r.
bool polozka(Vysledok& r, const QString& profil, const Pohlady& vs, std::optional<double> mierka,
             const SluzbyTekly& sl) {
    static const QRegularExpression NUT = tekla_dxf_rx(R"(^\s*NUT[_ ]?M(\d+))", true);
    static const QRegularExpression WASHER = tekla_dxf_rx(R"(^\s*WASHER[_ ]?M(\d+))", true);
    static const QRegularExpression ANCHOR_ZAC = tekla_dxf_rx(R"(^\s*ANCHOR)", true);
    static const QRegularExpression ANCHOR = tekla_dxf_rx(R"(^\s*ANCHOR[_ ]?M(\d+))", true);
    static const QRegularExpression TYC = tekla_dxf_rx(R"(^\s*(?:ANCHOR[_ ]?M|_M|THREADBAR[_ ]?)(\d+)\s*$)", true);
    if (profil.isEmpty()) return false;

    const QRegularExpressionMatch mn = od_zaciatku(NUT, profil);
    if (mn.hasMatch() && r.dlzka > 0) {
        bool ok = false;
        const int M = mn.captured(1).toInt(&ok);
        if (const std::optional<double> s = ok ? _DIN934_S(M) : std::nullopt) {
            r.kod = QStringLiteral("RU");
            r.h = r.b = *s;
            r.tw = r.tf = 0.0;
            r.info << u"matica M"_s + mn.captured(1) + u" — nakupovaný diel; NC1 ako Tekla (guľatina Ø"_s +
                          base::py::qfmt_g(*s) + u" × "_s + base::py::qfmt_g(r.dlzka) + u"), na pílu nie"_s;
            return true;
        }
    }

    if (od_zaciatku(WASHER, profil).hasMatch() && r.dlzka > 0) {
        if (!_podlozka(r, vs)) r.kontrola << u"podložka: vonkajší Ø / otvor z pohľadu nevyšiel — ručne"_s;
        return true;
    }

    const bool kotva = od_zaciatku(ANCHOR_ZAC, profil).hasMatch();
    const QRegularExpressionMatch mt = kotva ? od_zaciatku(ANCHOR, profil) : od_zaciatku(TYC, profil);
    if (mt.hasMatch() && (kotva || mt.capturedEnd(0) == profil.size()) && r.dlzka > 0) {
        const double d = mt.captured(1).toDouble();
        r.kod = QStringLiteral("RU");
        r.h = r.b = d;
        r.tw = r.tf = 0.0;
        r.r = d / 2.0;
        const QString koniec = u" (guľatina Ø"_s + base::py::qfmt_g(d) + u" × "_s + base::py::qfmt_g(r.dlzka) + u")"_s;
        if (kotva) r.varovania << u"kotva M"_s + mt.captured(1) + u" "_s + KOTVA_ZAVITOVA_TYC + koniec;
        else
            r.varovania << base::py::strip(profil) + u" — závitová tyč / skrutka z kusovníka; NC1 ako Tekla"_s + koniec;
        vyklad(r, vs, mierka, sl);
        return true;
    }

    const drawing::diery::KatalogPolozka* spec = nullptr;
    try {
        spec = drawing::diery::katalog(profil);
    } catch (const std::exception&) {
        spec = nullptr;
    }
    if (spec == nullptr || !(r.dlzka > 0)) return false;
    r.kod = spec->kod;
    r.h = spec->h;
    r.b = spec->b;
    r.tf = spec->tf;
    r.tw = spec->tw;
    r.r = 0.0;
    const bool s_plochou = spec->diery_plocha && !spec->diery_plocha->isEmpty();
    bool sikmo = false;
    if (s_plochou)
        for (const TPohladPtr& v : vs)
            for (const Ciara& c : v->segs)
                if (std::fabs(c.x2 - c.x1) > 0.001 && std::fabs(c.y2 - c.y1) > 0.001 && tekla::zahlbenia::_plna(c.lt))
                    sikmo = true;
    std::optional<Mitra> mitra;
    if (sikmo) {
        const VysledokMitry m = _okop_mitra(r, *spec, vs);
        if (const auto* dovod = std::get_if<QString>(&m)) {
            r.kontrola << profil + u": šikmý rez konca — "_s + *dovod + u", ručne"_s;
        } else if (const auto* mm = std::get_if<Mitra>(&m)) {
            mitra = *mm;
            r.okop_mitra = drawing::diery::OkopMitra{mm->zac, mm->kon};
            auto a = [](const std::array<double, 2>& p) { return p[0] > p[1] ? 45.0 : p[1] > p[0] ? -45.0 : 0.0; };
            r.uhly = {a(mm->zac), a(mm->kon), 0.0, 0.0};
            r.info << profil + u": šikmý rez konca (strmosť z bočného pohľadu), pásiky AK ako Tekla"_s;
            sikmo = false;
        }
    }
    const bool s_dierami = std::any_of(vs.begin(), vs.end(), [](const TPohladPtr& v) {
        return std::any_of(v->bolty.begin(), v->bolty.end(), [](const Bolt& b) { return !b.kruhy.empty(); });
    });
    if (sikmo) {
        r.kontrola << profil + u": šikmý rez konca — katalóg Tekly ho nenesie, ručne"_s;
    } else if (s_plochou && _okraj_nie_rovny(vs, mitra ? &mitra->pasmo : nullptr)) {
        r.kontrola << profil + u": výrez v okraji — katalóg Tekly ho nenesie, ručne"_s;
    } else if (s_dierami && s_plochou) {
        const QString chyba = _diery_katalog(r, *spec, vs, mierka);
        if (!chyba.isEmpty()) r.kontrola << profil + u": "_s + chyba + u" — ručne"_s;
        else
            r.info << profil + u": okopová lišta — NC1 z katalógu ako Tekla, otvory z pohľadu na plochu"_s;
    } else if (s_dierami) {
        r.kontrola << profil + u" s dierami — katalóg Tekly diery nemá, ručne"_s;
    } else {
        r.info << profil + u": rebríková priečka (DIN 24532) — NC1 z katalógu ako Tekla (I "_s +
                      base::py::qfmt_g(spec->h) + u" × "_s + base::py::qfmt_g(spec->b) + u", "_s +
                      base::py::qfmt_g(spec->kgm) + u" kg/m), dĺžka z kusovníka"_s;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The driver

SluzbyTekly SLUZBY() {
    SluzbyTekly s;
    s.nacitaj_pohlady = [](const dxf::entities::Document& d, const ZuzenieNaDiel& z) { return nacitaj_pohlady(d, z); };
    // The interpreter, with the readers of bent tubes, elbow pieces and plates
    // drawn unfolded or bent that it hands such parts to.
    s.spracuj_diel = [](Vysledok& r, const Pohlady& vs, std::optional<double> m) {
        static const diel::SluzbyDielu ohyby = [] {
            diel::SluzbyDielu o;
            pripoj_citatele_ohybov(o);
            return o;
        }();
        diel::spracuj_diel(r, vs, m, std::nullopt, ohyby);
    };
    s.mierka_pohladu = [](TPohlad& v, std::optional<double> m) { return tekla::zlomy::_mierka_pohladu(v, m); };
    s.zahlbenia_nevyhodnotene = _zahlbenia_nevyhodnotene;
    return s;
}

// ---------------------------------------------------------------------------
// Countersink and thread marks that no part used

void _zahlbenia_nevyhodnotene(const Pohlady& views, std::vector<Vysledok>& out) {
    for (const TPohladPtr& v : views) {
        for (const std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>& zp : v->zahlbenia) {
            if (!zp || zp->_vyhodnotene) continue;
            const tekla::zahlbenia::ZnackaZahlbenia& z = *zp;
            const std::optional<double> M = z.M && *z.M != 0.0 ? z.M : std::nullopt;
            const bool zavit = z.druh == QLatin1String("zavit");
            const std::optional<double> vrtak = zavit ? diel::vrtak_zavitu(M) : std::nullopt;
            auto sedi = [&](double d) {
                if (!M) return false;
                if (zavit) return diel::diera_zavitu(d, M);
                return *M < d && d <= *M + 2.0 + 0.000001;
            };
            std::vector<Vysledok*> ciele;
            for (Vysledok& r : out)
                if (std::any_of(r.diery.begin(), r.diery.end(),
                                [&](const drawing::diery::Diera& d) { return sedi(d.d); }))
                    ciele.push_back(&r);
            if (ciele.empty())
                for (Vysledok& r : out)
                    if (!r.diery.empty()) ciele.push_back(&r);
            const QString druh = zavit ? u"závit"_s : u"zahĺbenie"_s;
            const QString zac = u"pohľad "_s + v->vid + u": „"_s + z.text + u"“ (len mimo detailu dielu) — "_s;
            // A countersink of its angle alone: the holes' NC1 would hold
            // plain holes, the parts are manual.
            const std::optional<QString> len_uhol =
                zavit || M || z.norma ? std::nullopt : drawing::prevod::zahlbenie_len_uhol(z.text);
            if (len_uhol) {
                const QString k = zac + u"zahĺbenie"_s + drawing::prevod::kontrola_zahlbenia_len_uhol(*len_uhol);
                for (Vysledok* r : ciele)
                    if (!r->kontrola.contains(k)) r->kontrola << k;
                continue;
            }
            for (Vysledok* r : ciele) {
                std::vector<double> dd;
                for (const drawing::diery::Diera& d : r->diery)
                    if (sedi(d.d) && std::find(dd.begin(), dd.end(), d.d) == dd.end()) dd.push_back(d.d);
                std::sort(dd.begin(), dd.end());
                QString text;
                if (vrtak &&
                    std::any_of(dd.begin(), dd.end(), [&](double x) { return std::fabs(x - *vrtak) <= 0.3; })) {
                    text = zac + u"diery Ø"_s + base::py::qfmt_g(*vrtak) + u" = vrták pre závit M"_s +
                           base::py::qfmt_g(*M) + u": NC1 ako Tekla bez „g“, závit narezať dodatočne — overiť"_s;
                } else {
                    QStringList d;
                    for (double x : dd) d << base::py::qfmt_g(x);
                    text = zac + druh + u" k dieram dielu nepriradené"_s +
                           (d.isEmpty() ? QString() : u", diery Ø"_s + d.join(u", Ø"_s)) +
                           (z.chyba_M.isEmpty() ? QString() : u" ("_s + z.chyba_M + u")"_s) +
                           u", NC1 je bez neho — overiť"_s;
                }
                if (!r->varovania.contains(text)) r->varovania << text;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Views without a mark

namespace {

// A part view that nothing has placed yet: no position, lines, a part
// block, and no mark of any kind (a view with marks is an assembly view,
// which the marks place).
bool neoznaceny(const TPohlad& v) {
    return v.pozicia.isEmpty() && kresli_diel(v) && part_blokov(v) >= 1 && v.znacky_dielu.empty();
}

struct Box {
    double x0, y0, x1, y1;
};

Box box(const TPohlad& v) {
    const auto [x0, y0, x1, y1] = bbox_pohladu(v);
    return {x0, y0, x1, y1};
}

// The view with its dimension rows: the part's lines and every dimension
// line of the view, which the export sets beside the part (between two
// views of a slender part they fill the gap).
Box box_s_kotami(const TPohlad& v) {
    Box b = box(v);
    for (const Kota& k : v.koty) {
        if (!std::isfinite(k.ciara) || !std::isfinite(k.a.x) || !std::isfinite(k.b.x) || !std::isfinite(k.a.y) ||
            !std::isfinite(k.b.y))
            continue;
        if (k.vodorovna) {
            b.x0 = std::min({b.x0, k.a.x, k.b.x}), b.x1 = std::max({b.x1, k.a.x, k.b.x});
            b.y0 = std::min(b.y0, k.ciara), b.y1 = std::max(b.y1, k.ciara);
        } else {
            b.y0 = std::min({b.y0, k.a.y, k.b.y}), b.y1 = std::max({b.y1, k.a.y, k.b.y});
            b.x0 = std::min(b.x0, k.ciara), b.x1 = std::max(b.x1, k.ciara);
        }
    }
    return b;
}

// The gap between two boxes side by side that share their extent across
// (the narrower one's lies at least 80 % within the other's), on either
// axis; none when they are not side by side: farther apart than either
// box's size, along the gap or across it (a section set beside the face
// view of a plate bent across its length stands farther off than the
// plate is wide, within its height).
std::optional<double> medzera_vedla(const Box& a, const Box& b, bool vodorovne) {
    const double a0 = vodorovne ? a.y0 : a.x0, a1 = vodorovne ? a.y1 : a.x1;
    const double b0 = vodorovne ? b.y0 : b.x0, b1 = vodorovne ? b.y1 : b.x1;
    const double prekryv = std::min(a1, b1) - std::max(a0, b0);
    if (!(prekryv >= 0.8 * std::min(a1 - a0, b1 - b0))) return std::nullopt;
    const double p0 = vodorovne ? a.x0 : a.y0, p1 = vodorovne ? a.x1 : a.y1;
    const double q0 = vodorovne ? b.x0 : b.y0, q1 = vodorovne ? b.x1 : b.y1;
    const double medzera = std::max(p0 - q1, q0 - p1);
    // Side by side within one view's size: the gap is at most as wide as
    // the larger of the two is along it or across it.
    if (!(medzera >= 0.0) || medzera > std::max({p1 - p0, q1 - q0, a1 - a0, b1 - b0})) return std::nullopt;
    return medzera;
}

// Whether box c reaches into the space between a and b (the gap between
// them over the extent they share).
bool tekla_dxf_medzi(const Box& a, const Box& b, const Box& c) {
    Box tekla_dxf_g{};
    if (a.x1 <= b.x0 || b.x1 <= a.x0) {
        tekla_dxf_g = {std::min(a.x1, b.x1), std::max(a.y0, b.y0), std::max(a.x0, b.x0), std::min(a.y1, b.y1)};
    } else {
        tekla_dxf_g = {std::max(a.x0, b.x0), std::min(a.y1, b.y1), std::min(a.x1, b.x1), std::max(a.y0, b.y0)};
    }
    return c.x0 < tekla_dxf_g.x1 && c.x1 > tekla_dxf_g.x0 && c.y0 < tekla_dxf_g.y1 && c.y1 > tekla_dxf_g.y0;
}

}  // namespace

namespace {

// A figure of the part's row that stands under a head no column role reads
// while the row lacks that figure ("S355J2" under "MATERIALE" where the
// captions do not know the word): the list is not read whole, the record
// names the column. A column of another figure ("WEIGHT") beside a row
// that has all of its own is no part's figure.
void _necitane_stlpce_riadku(const dxf::entities::Document& doc, const QString& blok, const QString& poz,
                             const Zaznam& riadok, Vysledok& r) {
    const auto chyba = [&](const char* rola) {
        const QString* v = riadok.get(QString::fromLatin1(rola));
        return v == nullptr || v->isEmpty();
    };
    for (const auto& [hlava, bunka] : _necitane_stlpce(doc, blok, poz)) {
        const QString t = base::py::strip(bunka);
        const bool akost = chyba("MATERIAL") && drawing::slovnik::je_akost(t);
        const bool profil = chyba("PROFILE") && drawing::diery::znamy_profil(t);
        const bool pocet = chyba("QUANTITY") && base::figury::pocet(t).ok();
        const bool dlzka = chyba("LENGTH") && tekla_dxf_dlzka(t).has_value();
        if (!(akost || profil || pocet || dlzka)) continue;
        r.kontrola << u"kusovník dielu: stĺpec „"_s + base::py::strip(hlava) + u"“ („"_s + t +
                          u"“) sa nečíta — jeho popis nie je popis stĺpca, ktorý výkres číta; ručne"_s;
    }
}

}  // namespace

std::optional<ZnackaSProfilom> _znacka_s_profilom(const QStringList& riadky, const QStringList& uvedene) {
    static const QRegularExpression dlzka_l(QStringLiteral("^[Ll]\\s*=\\s*(.+)$"));
    ZnackaSProfilom out;
    bool profil = false;
    for (const QString& slovo : base::py::split(riadky.join(QLatin1Char(' ')))) {
        if (slovo == u"..."_s || slovo == u"-"_s || slovo == u"\u2013"_s) continue;
        if (const QRegularExpressionMatch m = dlzka_l.match(slovo);
            m.hasMatch() || (profil && out.dlzka.isEmpty() && _NUM().match(slovo).hasMatch())) {
            if (!out.dlzka.isEmpty()) return std::nullopt;
            out.dlzka = m.hasMatch() ? m.captured(1) : slovo;
            continue;
        }
        if (!profil && out.pozicia.isEmpty() && uvedene.contains(slovo)) {
            out.pozicia = slovo;
            continue;
        }
        if (profil || !drawing::diery::znamy_profil(slovo)) return std::nullopt;
        out.profil = slovo;
        profil = true;
    }
    if (!profil) return std::nullopt;
    return out;
}

void _znacky_privarenych(const Pohlady& views, const QString& tab_mark, const Nadpisy& nadpisy, const Kusovnik& kus) {
    QStringList uvedene;
    if (!tab_mark.isEmpty()) uvedene << tab_mark;
    for (const auto& [poz, _] : nadpisy)
        if (!uvedene.contains(poz)) uvedene << poz;
    if (uvedene.isEmpty()) return;
    // A row of the assembly list ("P20", a starred "P1*" of its marks):
    // a part of the sheet's own, marked in an assembly view.
    QStringList riadky, hviezdne;
    for (const auto& [k, _] : kus) {
        QString hlava = k.section(QLatin1Char('|'), 0, 0);
        if (!hlava.endsWith(QLatin1Char('*'))) {
            riadky << hlava;
            continue;
        }
        while (hlava.endsWith(QLatin1Char('*'))) hlava.chop(1);
        if (!hlava.isEmpty()) hviezdne << hlava;
    }
    const auto uvedena = [&](const QString& w) {
        return uvedene.contains(w) || riadky.contains(w) ||
               std::any_of(hviezdne.begin(), hviezdne.end(), [&](const QString& h) { return w.startsWith(h); });
    };
    for (const TPohladPtr& v : views) {
        if (!v || !v->pozicia.isEmpty() || v->znacky_dielu.empty()) continue;
        const std::vector<BlokDielu> bloky = bloky_s_inymi_dielmi(*v);
        if (bloky.empty()) continue;
        // Where a mark stands: the point its leader points at, else its
        // text's. Every block of its text must stand at another part.
        const auto pri_inom = [&](const QString& text) {
            bool niekde = false;
            for (const TextOdkaz& t : v->texty_odkaz) {
                if (t.text != text) continue;
                const std::optional<double> x = t.x ? t.x : t.tx, y = t.x ? t.y : t.ty;
                if (!x || !y) return false;
                const std::optional<std::size_t> k = blok_pri(bloky, *x, *y);
                if (!k || bloky[*k].vlastny) return false;
                niekde = true;
            }
            return niekde;
        };
        std::vector<QStringList> ostali;
        for (const QStringList& z : v->znacky_dielu) {
            const QStringList slova = base::py::split(z.join(QLatin1Char(' ')));
            if (std::any_of(slova.begin(), slova.end(), uvedena) || !pri_inom(z.join(QLatin1Char(' '))))
                ostali.push_back(z);
        }
        v->znacky_dielu = std::move(ostali);
    }
}

void _znacky_len_pozicie(const Pohlady& views, base::OrderedMap<QString, Pohlady>& podla_pozicie,
                         const QString& tab_mark, const Nadpisy& nadpisy) {
    QStringList uvedene;
    if (!tab_mark.isEmpty()) uvedene << tab_mark;
    for (const auto& [poz, _] : nadpisy)
        if (!uvedene.contains(poz)) uvedene << poz;
    if (uvedene.isEmpty()) return;
    static const QRegularExpression slovo(QStringLiteral("^\\p{L}+\\.?$"));
    for (const TPohladPtr& v : views) {
        if (!v->pozicia.isEmpty() || !kresli_diel(*v)) continue;
        for (const QStringList& z : v->znacky_dielu) {
            const QStringList slova = base::py::split(z.join(QLatin1Char(' ')));
            QString t = z.size() == 1 && slova.size() == 1                                       ? slova[0]
                        : z.size() == 1 && slova.size() == 2 && slovo.match(slova[0]).hasMatch() ? slova[1]
                                                                                                 : QString();
            // A mark of the section as well ("1001 IPE200", "1001" over
            // "IPE200", "IPE200 ... 2000", "1001 - IPE200 - 2000"): of the
            // position the sheet states, or of none where it states one.
            std::optional<ZnackaSProfilom> zp;
            if (t.isEmpty() || !uvedene.contains(t)) {
                zp = _znacka_s_profilom(z, uvedene);
                if (!zp || (zp->pozicia.isEmpty() && uvedene.size() != 1)) continue;
                t = zp->pozicia.isEmpty() ? uvedene.front() : zp->pozicia;
            }
            v->pozicia = t;
            if (zp) {
                v->profil = zp->profil;
                if (!zp->dlzka.isEmpty()) {
                    const base::figury::Figura d = base::figury::rozmer(zp->dlzka);
                    if (d.ok()) v->dlzka = d.cislo;
                    else
                        v->dlzka_zla = d.text;
                }
            }
            podla_pozicie[t].push_back(v);
            break;
        }
    }
}

QString _pozicia_pod(const Pohlady& views, std::pair<double, double> bod) {
    const TPohlad* best = nullptr;
    double bd = 0.0;
    for (const TPohladPtr& v : views) {
        if (v->pozicia.isEmpty() || !kresli_diel(*v)) continue;
        const auto [x0, y0, x1, y1] = bbox_pohladu(*v);
        (void)y0;
        if (!(bod.second > y1 && x0 - 1 <= bod.first && bod.first <= x1 + 1)) continue;
        const double d = bod.second - y1;
        if (best == nullptr || d < bd) best = v.get(), bd = d;
    }
    return best ? best->pozicia : QString();
}

void _neoznacene_pohlady(const Pohlady& views, base::OrderedMap<QString, Pohlady>& podla_pozicie,
                         const QString& tab_mark) {
    // A single-part sheet: its list names the one position the views show.
    if (!tab_mark.isEmpty() && podla_pozicie.size() <= 1) {
        const QString poz = podla_pozicie.empty() ? tab_mark : podla_pozicie.begin()->first;
        for (const TPohladPtr& v : views)
            if (neoznaceny(*v)) {
                v->pozicia = poz;
                podla_pozicie[poz].push_back(v);
            }
        return;
    }
    // Elsewhere the marked view it adjoins, when that one is unambiguous. Each
    // view counts with its dimension rows: between two views of a slender
    // part they make the gap wider than either view; no other view's part
    // may stand between the two.
    struct SBoxom {
        TPohladPtr v;
        Box b, s_kotami;
    };
    std::vector<SBoxom> vsetky;
    for (const TPohladPtr& v : views)
        if (kresli_diel(*v)) vsetky.push_back({v, box(*v), box_s_kotami(*v)});
    std::vector<std::pair<TPohladPtr, QString>> priradene;
    for (const SBoxom& u : vsetky) {
        if (!neoznaceny(*u.v)) continue;
        std::optional<double> najblizsia;
        QStringList pozicie;
        for (const SBoxom& m : vsetky) {
            if (m.v->pozicia.isEmpty()) continue;
            std::optional<double> d = medzera_vedla(u.s_kotami, m.s_kotami, true);
            if (const auto d2 = medzera_vedla(u.s_kotami, m.s_kotami, false); d2 && (!d || *d2 < *d)) d = d2;
            if (!d) continue;
            const bool zakryty = std::any_of(vsetky.begin(), vsetky.end(), [&](const SBoxom& c) {
                return c.v != u.v && c.v != m.v && tekla_dxf_medzi(u.s_kotami, m.s_kotami, c.b);
            });
            if (zakryty) continue;
            if (!najblizsia || *d < *najblizsia - 1e-9) {
                najblizsia = d;
                pozicie = {m.v->pozicia};
            } else if (std::fabs(*d - *najblizsia) <= 1e-9 && !pozicie.contains(m.v->pozicia)) {
                pozicie << m.v->pozicia;
            }
        }
        if (pozicie.size() == 1) priradene.push_back({u.v, pozicie.front()});
    }
    for (const auto& [v, poz] : priradene) {
        v->pozicia = poz;
        podla_pozicie[poz].push_back(v);
    }
}

namespace {

// The records of one sheet: the model space of `doc` shows its entities alone.
std::vector<Vysledok> spracuj_harok(dxf::entities::Document& doc, const SluzbyTekly& sl) {
    Pohlady views = sl.nacitaj_pohlady(doc, _len_diel_znacky);
    // The projection the sheet states in words or by its symbol, for every
    // view to carry.
    const std::optional<PremietanieVykresu> premietanie = premietanie_vykresu(doc);
    if (premietanie)
        for (const TPohladPtr& v : views)
            if (v) v->premietanie_uvedene = premietanie->druh, v->premietanie_text = premietanie->text;
    // The headings as read: by mark their count statements as written, the
    // references to their blocks and their grades; a heading whose mark does
    // not read is named by the part it stands over.
    const std::vector<NadpisVykresu> vsetky_nadpisy = nadpisy_vykresu(doc);
    // The single-part list's row of a mark the views or the headings state.
    QStringList znacky_dielov;
    for (const TPohladPtr& v : views)
        if (!v->pozicia.isEmpty() && !znacky_dielov.contains(v->pozicia)) znacky_dielov << v->pozicia;
    for (const NadpisVykresu& h : vsetky_nadpisy)
        if (h.ok() && !znacky_dielov.contains(h.znacka)) znacky_dielov << h.znacka;
    QString blok_tabulky;
    const Zaznam tab = _tabulka(doc, &blok_tabulky, znacky_dielov);
    std::map<QString, QStringList> pocty_nadpisov;
    std::map<QString, QStringList> bloky_nadpisov;
    base::OrderedMap<QString, QString> akosti_nadpisov;
    // The sections the headings of a mark state, and what each states with
    // a figure that no reading of a heading takes (named on the part).
    std::map<QString, QStringList> profily_nadpisov, necitane_udaje_nadpisov, dlzky_nadpisov, zrkadla_nadpisov;
    for (const NadpisVykresu& h : vsetky_nadpisy) {
        if (!h.ok()) continue;
        pocty_nadpisov[h.znacka] = h.pocty;
        bloky_nadpisov[h.znacka] << h.handle << h.atributy;
        if (!h.akost.isEmpty()) akosti_nadpisov.insert_or_assign(h.znacka, h.akost);
        profily_nadpisov[h.znacka] << h.profily;
        dlzky_nadpisov[h.znacka] << h.dlzky;
        zrkadla_nadpisov[h.znacka] << h.zrkadla;
        for (const QString& v : h.necitane)
            necitane_udaje_nadpisov[h.znacka] << u"nadpis „"_s + viditelne(h.text) + u"“: „"_s + viditelne(v) +
                                                     u"“ nie je počet, akosť ani iný údaj, ktorý nadpis číta — ručne"_s;
    }
    const Nadpisy nadpisy = nadpisy_pozicii(vsetky_nadpisy);
    const std::vector<PocetPeciatky> pocty_pecatky = pocty_peciatky(doc);
    const std::vector<AkostPeciatky> akosti_pecatky = akosti_peciatky(doc);
    const std::vector<HmotnostPeciatky> hmotnosti_pecatky = hmotnosti_peciatky(doc);
    const std::optional<double> mierka = _mierka_vykresu(doc);
    const QString palce = nemetricky_vykres(views, mierka);
    // Title blocks stating the sheet's scale otherwise (the export's 1:10
    // beside a template's 1:15): the sheet does not say which one holds, so
    // every part read at it is a manual row naming both.
    const QString mierky_pecatok = _mierky_peciatok(mierky_peciatky(doc));

    // A plate's view drawn as solid circles alone: a round plate (and its
    // round cut-outs) drawn each as one circle, read as the two half arcs
    // the export draws them as otherwise. A view without a mark is of the
    // section the sheet's single-part list states.
    const QString profil_zoznamu = hodnota(tab, "PROFILE");
    for (const TPohladPtr& v : views) {
        if (kresli_diel(*v) || v->kruhy_diel.empty()) continue;
        const QString& profil = v->pozicia.isEmpty() ? profil_zoznamu : v->profil;
        if (profil.isEmpty()) continue;
        std::optional<drawing::diery::Rez> pr;
        try {
            pr = drawing::diery::prierez(profil);
        } catch (const std::exception&) {
            pr.reset();
        }
        if (!pr || pr->kod != QLatin1String("B")) continue;
        std::vector<Kruh> ostali;
        for (const Kruh& k : v->kruhy_diel) {
            if (!(k.r > 0) || !tekla::zahlbenia::_plna(k.lt)) {
                ostali.push_back(k);
                continue;
            }
            v->arcs.push_back({k.cx, k.cy, k.r, 0.0, 180.0});
            v->arcs.push_back({k.cx, k.cy, k.r, 180.0, 360.0});
        }
        v->obluky_diel -= static_cast<int>(v->kruhy_diel.size() - ostali.size());
        v->kruhy_diel = std::move(ostali);
    }

    // A labelled view with lines or arcs shows its part (a blind plate or a
    // disc is drawn with arcs alone and would otherwise be lost).
    const QString tab_mark = hodnota(tab, "MARK");
    std::vector<RozporKusovnika> rozpory;
    std::map<QString, QStringList> riadky_kusovnika;
    std::vector<NecitanyRiadok> necitane_riadky;
    Kusovnik kus = kusovnik_zostavy(doc, &rozpory, &riadky_kusovnika, &necitane_riadky);
    _znacky_privarenych(views, tab_mark, nadpisy, kus);
    base::OrderedMap<QString, Pohlady> podla_pozicie;
    for (const TPohladPtr& v : views)
        if (!v->pozicia.isEmpty() && kresli_diel(*v)) podla_pozicie[v->pozicia].push_back(v);
    const std::vector<Zaznam> riadky_dielu = _riadky_zoznamu(doc, blok_tabulky);
    _znacky_len_pozicie(views, podla_pozicie, tab_mark, nadpisy);

    if (!nadpisy.empty()) {
        const Polohy poloha = nadpisy_poloha(vsetky_nadpisy);
        for (const TPohladPtr& v : views) {
            if (!v->pozicia.isEmpty() || !kresli_diel(*v)) continue;
            const auto [x0, y0, x1, y1] = bbox_pohladu(*v);
            (void)y0;
            const QString* best = nullptr;
            double bd = 0.0;
            for (const auto& [poz, p] : poloha) {
                if (!(p.second > y1 && x0 - 1 <= p.first && p.first <= x1 + 1)) continue;
                const double d = p.second - y1;
                if (best == nullptr || d < bd || (d == bd && base::py::cp_less(poz, *best))) best = &poz, bd = d;
            }
            if (best == nullptr) continue;
            const QString poz = *best;
            if (Pohlady* zoznam = podla_pozicie.get(poz)) {
                for (const TPohladPtr& w : *zoznam) {
                    if (!kresli_diel(*w)) continue;
                    const auto [a0, b0, a1, b1] = bbox_pohladu(*w);
                    (void)b0, (void)b1;
                    if (std::min(x1, a1) - std::max(x0, a0) >= 0.8 * std::min(x1 - x0, a1 - a0)) {
                        v->pozicia = poz;
                        zoznam->push_back(v);
                        break;
                    }
                }
            }
        }
    }

    _neoznacene_pohlady(views, podla_pozicie, tab_mark);
    // The lengths the part marks state, before a single-part list's length
    // takes their place: they are held against it when the record is made.
    std::map<QString, std::vector<double>> dlzky_znaciek;
    for (const auto& [poz, zoznam] : podla_pozicie)
        for (const TPohladPtr& v : zoznam) {
            std::vector<double>& d = dlzky_znaciek[poz];
            if (v->dlzka != 0.0 && std::find(d.begin(), d.end(), v->dlzka) == d.end()) d.push_back(v->dlzka);
        }
    // The sections the part marks state, held against the lists' the same
    // way.
    std::map<QString, QStringList> profily_znaciek;
    for (const auto& [poz, zoznam] : podla_pozicie)
        for (const TPohladPtr& v : zoznam)
            if (!v->profil.isEmpty() && !profily_znaciek[poz].contains(v->profil)) profily_znaciek[poz] << v->profil;
    if (!tab_mark.isEmpty() && podla_pozicie.size() == 1) {
        for (const TPohladPtr& v : podla_pozicie.begin()->second) {
            if (const QString* p = tab.get(QStringLiteral("PROFILE"))) v->profil = *p;
            if (const QString* l = tab.get(QStringLiteral("LENGTH"))) {
                if (const auto d = tekla_dxf_dlzka(*l)) v->dlzka = *d;
            } else {
                v->dlzka = 0.0;
            }
        }
    }

    QStringList zastupne;
    std::map<QString, QString> zastupca;  // a starred row's key -> the position that took it
    {
        QStringList bez_riadku;
        for (const auto& [p, _] : podla_pozicie)
            if (!kus.contains(p)) bez_riadku << p;
        auto bez_medzier = [](QString t) { return t.remove(QLatin1Char(' ')); };
        for (const QString& p : bez_riadku) {
            const TPohladPtr v = bez_zostavnych(podla_pozicie.at(p)).front();
            if (v->dlzka != 0.0) continue;
            QStringList zhody;
            for (const auto& [k, _] : kus) {
                const qsizetype bar = k.indexOf(QLatin1Char('|'));
                if (bar < 0) continue;
                const QString hlava = k.left(bar);
                if (!hlava.contains(QLatin1Char('*'))) continue;
                QString pred = hlava;
                while (pred.endsWith(QLatin1Char('*'))) pred.chop(1);
                if (pred.isEmpty() || !p.startsWith(pred)) continue;
                const QString zvysok = k.mid(bar + 1);
                const qsizetype bar2 = zvysok.indexOf(QLatin1Char('|'));
                if (bez_medzier(bar2 < 0 ? zvysok : zvysok.left(bar2)) != bez_medzier(v->profil)) continue;
                zhody << k;
            }
            bool rival = false;
            for (const auto& [q, qv] : podla_pozicie) {
                if (q == p || kus.contains(q)) continue;
                for (const TPohladPtr& w : qv)
                    if (w->profil == v->profil) rival = true;
            }
            if (zhody.size() == 1 && !rival) {
                kus.insert_or_assign(p, *kus.get(zhody.front()));
                zastupne << zhody.front();
                zastupca.insert_or_assign(zhody.front(), p);
            }
        }
    }

    {
        QStringList s_detailom;
        for (const auto& [p, _] : podla_pozicie) s_detailom << p;
        for (const TPohladPtr& v : views) {
            if (!v->pozicia.isEmpty() || !kresli_diel(*v) || part_blokov(*v) != 1) continue;
            for (const QStringList& z : v->znacky_dielu) {
                if (z.size() != 1) continue;
                const QString t = z.front();
                if (!kus.contains(t) || s_detailom.contains(t)) continue;
                v->pozicia = t;
                v->profil = hodnota(**kus.get(t), "PROFILE");
                podla_pozicie[t].push_back(v);
                break;
            }
        }
    }

    // The headings whose mark does not read, by the position of the view
    // each stands over (on a sheet of one part, that part's; none: empty).
    std::map<QString, std::vector<const NadpisVykresu*>> necitane_nadpisy;
    for (const NadpisVykresu& h : vsetky_nadpisy)
        if (!h.ok())
            necitane_nadpisy[podla_pozicie.size() == 1 ? podla_pozicie.begin()->first : _pozicia_pod(views, h.poloha)]
                .push_back(&h);
    const auto necitany_nadpis_nad = [&necitane_nadpisy](const QString& poz) {
        return !poz.isEmpty() && necitane_nadpisy.count(poz) > 0;
    };
    const auto nadpis_necitany = [](const NadpisVykresu& h) {
        return u"nadpis „"_s + h.text + u"“: značka dielu za slovom nadpisu nie je jeden údaj — ručne"_s;
    };

    std::vector<Vysledok> out;
    out.reserve(podla_pozicie.size() + kus.size());
    // The views each record was handed, in the order of `out`.
    std::vector<Pohlady> podane;
    for (auto& [poz, zoznam] : podla_pozicie) {
        const Pohlady vs = bez_zostavnych(zoznam);
        podane.push_back(vs);
        const TPohlad& prvy = *vs.front();
        int pocet = 1;
        QStringList varovania_poctu;
        const int* nadpis = nadpisy.get(poz);
        // The single-part list's rows of the position: the first gives its
        // count and grade, every one is held against the others.
        std::vector<const Zaznam*> riadky_poz;
        // (The list's record is the first of its rows of that mark.)
        bool vlastny = tab_mark == poz;
        if (vlastny) riadky_poz.push_back(&tab);
        for (const Zaznam& z : riadky_dielu) {
            if (hodnota(z, "MARK") != poz) continue;
            if (vlastny) vlastny = false;
            else
                riadky_poz.push_back(&z);
        }
        const Zaznam* tab_p = riadky_poz.empty() ? nullptr : riadky_poz.front();
        if (tab_p || (nadpis && *nadpis != 0)) {
            if (nadpis && *nadpis != 0) {
                pocet = *nadpis;
            } else {
                // Read whole ("2x" is 2); a count that is none is 1 piece,
                // said so, and named with the sheet's other counts below.
                const QString q = hodnota(*tab_p, "QUANTITY", QStringLiteral("1"));
                const base::figury::Figura n = base::figury::pocet(q, base::figury::jednotky_pred());
                pocet = q.isEmpty() || !n.ok() ? 1 : static_cast<int>(n.pocet);
                if (!q.isEmpty() && !n.ok())
                    varovania_poctu << u"kusovník dielu: počet „"_s + q + u"“ nie je číslo — počet 1, overiť"_s;
            }
        }
        // What the part marks write after the position: a count ("(2x)"),
        // a grade; any other word is named.
        std::vector<UdajListu> pocty_znacky, akosti_znacky;
        std::optional<int> pocet_znacky;
        bool znacka_neudava_pocet = false;
        QStringList necitane_znacky;
        for (const TPohladPtr& v : vs)
            for (const QString& w : v->znacka_zvysok) {
                if (const std::optional<int> n = drawing::slovnik::pocet_samostatny(w)) {
                    if (!pocet_znacky) pocet_znacky = *n;
                    pocty_znacky.push_back({u"značka dielu"_s, QString::number(*n)});
                } else if (base::figury::tvar(w) == base::figury::Druh::pocet) {
                    // A count the mark states that is no count ("(2.5x)"):
                    // held with the sheet's other counts, which names it.
                    pocty_znacky.push_back({u"značka dielu"_s, w});
                    znacka_neudava_pocet = true;
                } else if (drawing::slovnik::je_akost(w)) {
                    akosti_znacky.push_back({u"značka dielu"_s, drawing::slovnik::akost_z_textu(w)});
                } else if (!necitane_znacky.contains(w)) {
                    necitane_znacky << w;
                }
            }
        const auto pn = pocty_nadpisov.find(poz);
        const QStringList pocty_nadpisu = pn != pocty_nadpisov.end() ? pn->second : QStringList();
        // A title block's count speaks of the one part of its sheet.
        const bool peciatka_dielu = podla_pozicie.size() == 1 && !pocty_pecatky.empty();
        bool pocet_uvedeny = (nadpis && *nadpis != 0) || !pocty_nadpisu.isEmpty() || znacka_neudava_pocet ||
                             peciatka_dielu || necitany_nadpis_nad(poz);
        if (tab_p)
            if (const QString* q = tab_p->get(QStringLiteral("QUANTITY")); q && !q->isEmpty()) pocet_uvedeny = true;
        // An assembly-list row whose count is only the 1 piece taken for it.
        const auto* kp_poz = kus.get(poz);
        const bool kus_pocet =
            kp_poz && *kp_poz && (*kp_poz)->get(QStringLiteral("QUANTITY")) && !(*kp_poz)->get(POCET_NEUVEDENY);
        if (kus_pocet) pocet_uvedeny = true;
        if (!pocet_uvedeny && pocet_znacky) pocet = *pocet_znacky;
        if (peciatka_dielu && !(nadpis && *nadpis != 0) && !tab_p && !kus_pocet && !pocet_znacky &&
            pocty_pecatky.front().figura.ok())
            pocet = static_cast<int>(pocty_pecatky.front().figura.pocet);
        // A heading's request for mirrored pieces: the part's pieces of both
        // hands, the mirrored twin made as every reader's twin.
        std::optional<ZrkadloNadpisu> zrkadlo;
        QString zrkadlo_text;
        if (const auto it = zrkadla_nadpisov.find(poz); it != zrkadla_nadpisov.end() && !it->second.isEmpty()) {
            std::vector<long long> ine;
            const auto pridaj = [&ine](const QString* q) {
                if (!q || q->isEmpty()) return;
                const base::figury::Figura f = base::figury::pocet(*q, base::figury::jednotky_pred());
                if (f.ok()) ine.push_back(f.pocet);
            };
            for (const Zaznam* t : riadky_poz) pridaj(t->get(QStringLiteral("QUANTITY")));
            if (kus_pocet) pridaj((*kp_poz)->get(QStringLiteral("QUANTITY")));
            if (peciatka_dielu)
                for (const PocetPeciatky& p : pocty_pecatky)
                    if (p.figura.ok()) ine.push_back(p.figura.pocet);
            zrkadlo_text = it->second.join(u", "_s);
            zrkadlo = _zrkadlo_nadpisu(it->second.front(),
                                       nadpis && *nadpis != 0 ? std::optional<long long>(*nadpis) : std::nullopt, ine);
            if (it->second.size() > 1)
                zrkadlo->chyba = u"žiada zrkadlové kusy viac ako raz — koľko ich je, nie je jasné"_s;
            if (zrkadlo->chyba.isEmpty() && zrkadlo->spolu && *zrkadlo->spolu <= std::numeric_limits<int>::max())
                pocet = static_cast<int>(*zrkadlo->spolu);
            pocet_uvedeny = true;
        }
        // Nothing on the sheet states the count: the 1 piece written is said.
        if (!pocet_uvedeny && !pocet_znacky) varovania_poctu << drawing::slovnik::text_pocet_neuvedeny();
        QString profil = prvy.profil;
        double dlzka = prvy.dlzka;
        QString akost = tab_p ? hodnota(*tab_p, "MATERIAL") : QString();
        if (const auto* kp = kus.get(poz); kp && !(*kp)->empty()) {
            const Zaznam& k = **kp;
            if (profil.isEmpty()) profil = hodnota(k, "PROFILE");
            const QString kprof = hodnota(k, "PROFILE");
            if (!kprof.isEmpty() && kprof != profil && _neznamy_stitok(profil) && !_neznamy_stitok(kprof))
                profil = kprof;
            bool dobre = true;
            if (dlzka == 0.0) {
                if (const auto d = tekla_dxf_dlzka(hodnota(k, "LENGTH", QStringLiteral("0")))) dlzka = *d;
                else
                    dobre = false;
            }
            if (dobre && kus_pocet) {
                if (const QString* q = k.get(QStringLiteral("QUANTITY"))) {
                    const base::figury::Figura n = base::figury::pocet(*q, base::figury::jednotky_pred());
                    if (n.ok()) pocet = static_cast<int>(n.pocet);
                }
            }
            if (akost.isEmpty()) akost = hodnota(k, "MATERIAL");
        }
        if (akost.isEmpty())
            if (const QString* a = akosti_nadpisov.get(poz)) akost = *a;
        if (akost.isEmpty() && !akosti_znacky.empty()) akost = akosti_znacky.front().text;
        // A single part's sheet: its title block's grade is that part's
        // (held with the sheet's other grades below).
        if (akost.isEmpty() && podla_pozicie.size() == 1 && !akosti_pecatky.empty())
            akost = akosti_pecatky.front().akost;
        // The length as the sheet states it, to the hundredth its figures
        // carry (at the tenth, 206.18 was written 206.2 and an end cut on a
        // slant placed from it).
        Vysledok r(poz, pocet, profil, base::py::round(dlzka, 2));
        r.zdroj = QStringLiteral("Tekla");
        r.akost = akost;
        for (const QString& w : necitane_znacky)
            r.varovania << u"značka dielu: „"_s + w + u"“ za pozíciou sa nečíta — overiť"_s;
        if (const auto it = necitane_nadpisy.find(poz); it != necitane_nadpisy.end())
            for (const NadpisVykresu* h : it->second) {
                r.kontrola << nadpis_necitany(*h);
                bloky_nadpisov[poz] << h->handle << h->atributy;
            }
        if (const auto it = necitane_udaje_nadpisov.find(poz); it != necitane_udaje_nadpisov.end())
            r.kontrola << it->second;
        r.dlzka_popis = base::py::round(dlzka, 2);
        r.varovania << varovania_poctu;
        if (zrkadlo) {
            if (!zrkadlo->chyba.isEmpty() || !zrkadlo->spolu) {
                r.kontrola << u"nadpis „"_s + zrkadlo_text + u"“: "_s + zrkadlo->chyba + u" — ručne"_s;
            } else {
                r.zrkadlo.pozicia = poz + u"-Z"_s;
                r.zrkadlo.pocet = zrkadlo->zrkadlovych;
                r.zrkadlo.dovod = zrkadlo_text;
                r.zrkadlo.z_poctu = true;
            }
        }
        {
            // What the sheet states of the part's count and length, each
            // where it stands.
            std::vector<UdajListu> pocty, dlzky;
            // A heading asking for mirrored pieces states both hands' count
            // with its request.
            if (zrkadlo && zrkadlo->spolu && zrkadlo->chyba.isEmpty())
                pocty.push_back(
                    {u"nadpis"_s, (QStringList(pocty_nadpisu) << zrkadlo_text).join(u", "_s), zrkadlo->spolu});
            else
                for (const QString& t : pocty_nadpisu) pocty.push_back({u"nadpis"_s, t});
            for (const Zaznam* t : riadky_poz)
                if (const QString* q = t->get(QStringLiteral("QUANTITY")); q && !q->isEmpty())
                    pocty.push_back({u"kusovník dielu"_s, *q});
            if (kus_pocet)
                if (const QString* q = (*kp_poz)->get(QStringLiteral("QUANTITY")); q && !q->isEmpty())
                    pocty.push_back({u"kusovník zostavy"_s, *q});
            if (peciatka_dielu)
                for (const PocetPeciatky& p : pocty_pecatky) pocty.push_back({u"popisové pole"_s, p.text});
            if (const auto it = dlzky_znaciek.find(poz); it != dlzky_znaciek.end())
                for (double d : it->second) dlzky.push_back({u"značka dielu"_s, base::py::qfmt_g(d)});
            for (const TPohladPtr& v : vs)
                if (!v->dlzka_zla.isEmpty()) dlzky.push_back({u"značka dielu"_s, v->dlzka_zla});
            // A heading's length is held against the length the part is
            // written with, where no other statement of it stands.
            if (const auto it = dlzky_nadpisov.find(poz); it != dlzky_nadpisov.end() && !it->second.isEmpty()) {
                if (dlzky.empty() && r.dlzka > 0) dlzky.push_back({u"výkres"_s, base::py::qfmt_g(r.dlzka)});
                for (const QString& t : it->second) dlzky.push_back({u"nadpis"_s, t});
            }
            for (const Zaznam* t : riadky_poz)
                if (const QString* l = t->get(QStringLiteral("LENGTH")); l && !l->isEmpty())
                    dlzky.push_back({u"kusovník dielu"_s, *l});
            if (const auto* kp = kus.get(poz); kp && *kp)
                if (const QString* l = (*kp)->get(QStringLiteral("LENGTH")); l && !l->isEmpty())
                    dlzky.push_back({u"kusovník zostavy"_s, *l});
            pocty.insert(pocty.end(), pocty_znacky.begin(), pocty_znacky.end());
            // A count a view writes as a mark of its own ("16 Stk." under a
            // leader into the part): held with the sheet's other counts.
            for (const TPohladPtr& v : vs)
                for (const QStringList& z : v->znacky_dielu) {
                    const QString t = z.join(QLatin1Char(' '));
                    if (base::figury::tvar(t) == base::figury::Druh::pocet && !citaj_znacku_dielu(t))
                        pocty.push_back({u"pohľad "_s + v->vid, t});
                }
            _udaje_listu(r, pocty, dlzky);
            // The grades it states, each where it stands.
            std::vector<UdajListu> akosti;
            if (const QString* a = akosti_nadpisov.get(poz)) akosti.push_back({u"nadpis"_s, *a});
            for (const Zaznam* t : riadky_poz)
                if (const QString* m = t->get(QStringLiteral("MATERIAL")); m && !m->isEmpty())
                    akosti.push_back({u"kusovník dielu"_s, *m});
            if (const auto* kp = kus.get(poz); kp && *kp)
                for (const QString& rola : {QStringLiteral("MATERIAL"), DALSIA_AKOST})
                    if (const QString* m = (*kp)->get(rola); m && !m->isEmpty())
                        akosti.push_back({u"kusovník zostavy"_s, *m});
            akosti.insert(akosti.end(), akosti_znacky.begin(), akosti_znacky.end());
            // A single part's sheet: its title block's grade is that part's.
            if (podla_pozicie.size() == 1)
                for (const AkostPeciatky& a : akosti_pecatky) akosti.push_back({u"popisové pole"_s, a.akost});
            _akosti_listu(r, akosti);
            std::vector<UdajListu> profily;
            if (const auto it = profily_znaciek.find(poz); it != profily_znaciek.end())
                for (const QString& p : it->second) profily.push_back({u"značka dielu"_s, p});
            if (const auto it = profily_nadpisov.find(poz); it != profily_nadpisov.end())
                for (const QString& p : it->second) profily.push_back({u"nadpis"_s, p});
            for (const Zaznam* t : riadky_poz)
                if (const QString* p = t->get(QStringLiteral("PROFILE")); p && !p->isEmpty())
                    profily.push_back({u"kusovník dielu"_s, *p});
            if (const auto* kp = kus.get(poz); kp && *kp)
                if (const QString* p = (*kp)->get(QStringLiteral("PROFILE")); p && !p->isEmpty())
                    profily.push_back({u"kusovník zostavy"_s, *p});
            _profily_listu(r, profily);
            // The piece weights it states: a single part's title block and
            // the weight column of its list row, held against the drawn
            // piece when the records are finished.
            if (podla_pozicie.size() == 1)
                for (const HmotnostPeciatky& h : hmotnosti_pecatky) {
                    if (h.figura.ok()) r.hmotnosti.push_back({u"popisové pole"_s, h.text, h.figura.cislo});
                    else
                        r.varovania << u"popisové pole: „"_s + h.text + u"“ "_s + h.figura.chyba + u" — overiť"_s;
                }
            if (tab_p)
                for (const auto& [hlava, bunka] : _necitane_stlpce(doc, blok_tabulky, poz)) {
                    const QString t = base::py::strip(bunka);
                    if (t.isEmpty() || !base::figury::len_popis(hlava, base::figury::Slovnik::hmotnost_pred)) continue;
                    const base::figury::Figura f = base::figury::hmotnost(t);
                    if (f.ok()) r.hmotnosti.push_back({u"kusovník dielu"_s, t, f.cislo});
                    else
                        r.varovania << u"kusovník dielu: stĺpec „"_s + base::py::strip(hlava) + u"“: "_s + f.vyhrada() +
                                           u" — overiť"_s;
                }
            if (tab_p) _necitane_stlpce_riadku(doc, blok_tabulky, poz, *tab_p, r);
            else if (const QString riadok = _riadok_zoznamu_bez_popisov(doc, poz); !riadok.isEmpty())
                r.kontrola << u"kusovník dielu: riadok „"_s + riadok +
                                  u"“ uvádza diel, ale žiadny popis stĺpca zoznamu nie je popis, ktorý výkres "
                                  u"číta — počet, akosť a dĺžka dielu z neho nie sú prečítané; ručne"_s;
        }
        for (const TPohladPtr& v : vs)
            if (v->vynechane > 0) r.varovania << varovanie_vynechanych(*v);
        // A dimension whose text states no figure ("15OO"), or whose lines
        // measure no span: no dimension of the view was read from it.
        for (const TPohladPtr& v : vs) {
            for (const QString& t : v->koty_necitane)
                r.kontrola << u"pohľad "_s + v->vid + u": kóta "_s + base::figury::kota(t).figura.vyhrada() +
                                  u" — kóta sa nečíta, ručne"_s;
            for (const QString& t : v->koty_bez_ciar)
                r.kontrola << u"pohľad "_s + v->vid + u": kóta "_s + t +
                                  u" — z jej čiar nevidno, čo meria; kóta sa nečíta, ručne"_s;
        }
        // A part's view that carries the mark of another position as well:
        // it draws one part, and the sheet does not say which.
        for (const TPohladPtr& v : vs)
            if (part_blokov(*v) < 5)
                for (const QString& t : v->ine_znacky)
                    r.kontrola << u"pohľad "_s + v->vid + u": značka dielu „"_s + t + u"“ uvádza inú pozíciu než „"_s +
                                      poz +
                                      u"“ tohto pohľadu — pohľad kreslí jeden diel, výkres neuvádza ktorý, ručne"_s;
        if (!palce.isEmpty()) {
            r.kontrola << palce;
            if (!mierky_pecatok.isEmpty()) r.kontrola << mierky_pecatok;
            out.push_back(std::move(r));
            continue;
        }
        // A plate's designation the one reading of plates refuses (its width
        // not above its thickness, "PL200*10"): named in that reading's words,
        // before what the views then say of the section it was taken for.
        if (const QString v = profiles::prierez::vyhrada_plechu(profil); !v.isEmpty())
            r.kontrola << u"profil "_s + v + u" — ručne"_s;
        if (!polozka(r, profil, vs, mierka, sl)) {
            // A tee too: its views are read as a section's with one flange.
            std::optional<drawing::diery::Rez> pr;
            try {
                pr = drawing::diery::prierez_aj_t(profil);
            } catch (const std::exception&) {
                pr.reset();
            }
            if (!pr) {
                if (r.akost.isEmpty()) {
                    const QString rost = _rost_v_kresbe(doc);
                    if (!rost.isEmpty()) r.akost = rost;
                }
                const QString kod = drawing::diery::dstv_name(profil).kod;
                const QString up = base::py::upper(profil);
                if (up.startsWith(QLatin1String("BL")) || up.startsWith(QLatin1String("PL")) ||
                    up.startsWith(QLatin1String("FL")))
                    r.kontrola << u"plech — nie pre linku"_s;
                else if (kod == QLatin1String("?") && _neznamy_stitok(profil))
                    r.kontrola << u"štítok dielu „"_s + profil +
                                      u"“ nie je názov profilu a kusovník výkresu pre tento diel profil nemá — ručne"_s;
                else if (kod == QLatin1String("?"))
                    r.kontrola
                        << u"profil "_s + profil +
                               u" zatiaľ nepodporovaný — prierez nie je v tabuľke profilov ani vo výkrese, ručne"_s;
                else
                    r.kontrola << u"profil nie je v tabuľke"_s;
                const QString dovod = profiles::katalog::dovod_zalohy(profil);
                if (!dovod.isEmpty()) r.kontrola << dovod;
            } else {
                r.kod = pr->kod;
                r.h = pr->h;
                r.b = pr->b;
                r.tw = pr->tw;
                r.tf = pr->tf;
                r.r = pr->r;
                std::optional<double> polomer_hlavicky;
                if (r.kod == QLatin1String("M")) {
                    QStringList texty{profil, r.akost};
                    if (tab_p)
                        for (const auto& [_, h] : *tab_p) texty << h;
                    if (const auto* kp = kus.get(poz); kp && *kp)
                        for (const auto& [rola, h] : **kp)
                            if (rola != POCET_NEUVEDENY) texty << h;
                    for (const TPohladPtr& v : vs)
                        for (const QStringList& z : v->znacky_dielu) texty << z;
                    polomer_hlavicky = vyroba_jakla(r, texty);
                }
                // A tee split from a beam of sloped flanges (AISC ST from S
                // shapes): its flange's faces are not the parallel ones of
                // the NC1 record, and its views are not read as a tee's.
                static const QRegularExpression ST(QStringLiteral("^\\s*ST\\s*\\d"),
                                                   QRegularExpression::CaseInsensitiveOption);
                if (r.kod == QLatin1String("T") && ST.match(profil).hasMatch())
                    r.kontrola << u"profil "_s + profil +
                                      u": T-profil so sklonenými pásnicami (ST) sa nečíta — ručne"_s;
                vyklad(r, vs, mierka, sl);
                if (polomer_hlavicky) r.r = *polomer_hlavicky;
            }
        }
        // (After the part's reading, so that its views are read and named.)
        if (!mierky_pecatok.isEmpty()) r.kontrola << mierky_pecatok;
        out.push_back(std::move(r));
    }

    for (const auto& [kluc, kp] : kus) {
        if (podla_pozicie.contains(kluc) || zastupne.contains(kluc)) continue;
        const Zaznam& k = *kp;
        const QString poz =
            kluc.left(kluc.indexOf(QLatin1Char('|')) < 0 ? kluc.size() : kluc.indexOf(QLatin1Char('|')));
        double dlzka = 0.0;
        int pocet = 1;
        const auto d = tekla_dxf_dlzka(hodnota(k, "LENGTH", QStringLiteral("0")));
        const base::figury::Figura n =
            base::figury::pocet(hodnota(k, "QUANTITY", QStringLiteral("1")), base::figury::jednotky_pred());
        if (d && n.ok()) dlzka = *d, pocet = static_cast<int>(n.pocet);
        Vysledok r(poz, pocet, hodnota(k, "PROFILE"), base::py::round(dlzka, 2));
        r.zdroj = QStringLiteral("Tekla");
        r.akost = hodnota(k, "MATERIAL");
        r.dlzka_popis = base::py::round(dlzka, 2);
        if (hodnota(k, "QUANTITY").isEmpty() || k.get(POCET_NEUVEDENY))
            r.varovania << drawing::slovnik::text_pocet_neuvedeny();
        QStringList kde;
        for (const TPohladPtr& v : views)
            for (const QStringList& z : v->znacky_dielu)
                if (z.contains(poz)) {
                    kde << v->vid;
                    break;
                }
        r.montaz_pohlady = kde;
        const QString tri = kde.mid(0, 3).join(QStringLiteral(", "));
        bool hotovo = false;
        podane.emplace_back();
        if (!kde.isEmpty()) {
            std::optional<drawing::diery::Rez> pr;
            try {
                pr = drawing::diery::prierez(r.profil);
            } catch (const std::exception&) {
                pr.reset();
            }
            if (pr && pr->kod == QLatin1String("B") && r.dlzka > 0) {
                r.kod = pr->kod;
                r.h = pr->h;
                r.b = pr->b;
                r.tw = pr->tw;
                r.tf = pr->tf;
                r.r = pr->r;
                const auto [vs_m, dovod] = _plech_z_montaze(doc, views, poz, r, mierka, sl);
                if (vs_m && !vs_m->empty()) {
                    r.varovania << PLECH_Z_MONTAZE + u" "_s + vs_m->front()->vid +
                                       u" (presná kresba, bez kót) — overiť"_s;
                    podane.back() = *vs_m;
                    vyklad(r, *vs_m, mierka, sl);
                } else {
                    r.kontrola << BEZ_DETAILU + u" — v montážnom pohľade "_s + tri + u" "_s + dovod + u", ručne"_s;
                }
                hotovo = true;
            }
        }
        if (!hotovo)
            r.kontrola << BEZ_DETAILU +
                              (kde.isEmpty() ? u" — značka vo výkrese nenájdená"_s
                                             : u" — označená len v montážnom pohľade "_s + tri) +
                              u", ručne"_s;
        if (!mierky_pecatok.isEmpty()) r.kontrola << mierky_pecatok;
        out.push_back(std::move(r));
    }

    // A row that states a part the list reads no position of: a manual
    // record of its own naming it, its texts handed to the account as named.
    for (const NecitanyRiadok& n : necitane_riadky) {
        Vysledok r(n.pozicia.isEmpty() ? u"?"_s : n.pozicia, 1, n.profil, 0.0);
        r.zdroj = QStringLiteral("Tekla");
        r.kontrola << u"kusovník zostavy: riadok „"_s + n.texty.join(u" | "_s) +
                          u"“ uvádza diel, ale nie značku dielu, ktorú kusovník číta — ručne"_s;
        auto u = std::make_shared<drawing::diery::UcetDielu>();
        u->pomenovane.assign(n.handles.begin(), n.handles.end());
        r._ucet.v = std::move(u);
        out.push_back(std::move(r));
        podane.emplace_back();
    }

    // A heading whose mark does not read, over no part's view: a manual
    // record of its own naming it.
    if (const auto it = necitane_nadpisy.find(QString()); it != necitane_nadpisy.end())
        for (const NadpisVykresu* h : it->second) {
            Vysledok r(u"?"_s, 1, QString(), 0.0);
            r.zdroj = QStringLiteral("Tekla");
            r.kontrola << nadpis_necitany(*h);
            auto u = std::make_shared<drawing::diery::UcetDielu>();
            u->pomenovane.push_back(h->handle);
            r._ucet.v = std::move(u);
            out.push_back(std::move(r));
            podane.emplace_back();
        }

    // A sheet that states no part's mark, whose list states a part under
    // heads no caption reads: the list's row is named, the sheet is no
    // sheet without a part.
    if (out.empty()) {
        QString blok;
        if (const QString riadok = _riadok_dielu_bez_znacky(doc, &blok); !riadok.isEmpty()) {
            Vysledok r(u"?"_s, 1, QString(), 0.0);
            r.zdroj = QStringLiteral("Tekla");
            r.kontrola << u"kusovník dielu: riadok „"_s + riadok +
                              u"“ uvádza diel, ale žiadny popis stĺpca zoznamu nie je popis, ktorý výkres číta, a "
                              u"výkres neuvádza značku dielu — ručne"_s;
            auto u = std::make_shared<drawing::diery::UcetDielu>();
            for (const dxf::entities::Entity* e : doc.modelspace())
                if (e && e->type() == dxf::entities::TypeId::Insert && e->dxf().get_str("name") == blok) {
                    u->pomenovane.push_back(e->handle());
                    for (const dxf::entities::Entity* a : e->as<dxf::entities::Insert>()->attribs())
                        if (a) u->pomenovane.push_back(a->handle());
                }
            r._ucet.v = std::move(u);
            out.push_back(std::move(r));
            podane.emplace_back();
        }
    }

    // A key that a later table gives again with another quantity: the first
    // table's count stands, and the record says so.
    for (const RozporKusovnika& rz : rozpory) {
        const QString poz = rz.kluc.section(QLatin1Char('|'), 0, 0);
        for (Vysledok& r : out)
            if (r.pozicia == poz || r.pozicia == rz.kluc) {
                r.varovania << varovanie_dvojity_riadok(rz);
                break;
            }
    }

    _nadpisy_bez_dielu(vsetky_nadpisy, nadpisy, tab_mark, podla_pozicie.size() == 1, out, podane, riadky_dielu);
    if (!pocty_pecatky.empty() && podla_pozicie.size() != 1)
        for (Vysledok& r : out)
            for (const PocetPeciatky& p : pocty_pecatky)
                r.varovania << u"popisové pole „"_s + p.text + u"“ neuvádza, ktorého dielu je počet — overiť"_s;
    if (!hmotnosti_pecatky.empty() && podla_pozicie.size() != 1)
        for (Vysledok& r : out)
            for (const HmotnostPeciatky& h : hmotnosti_pecatky)
                r.varovania << u"popisové pole „"_s + h.text + u"“ neuvádza, ktorého dielu je hmotnosť — overiť"_s;
    {
        // What each record took of the sheet's headings, its single-part list
        // and its assembly lists' rows, for the account of the sheet.
        ZdrojeUdajov z;
        z.nadpisy = bloky_nadpisov;
        if (podla_pozicie.size() == 1)
            for (const PocetPeciatky& p : pocty_pecatky) z.nadpisy[podla_pozicie.begin()->first] << p.handle;
        if (podla_pozicie.size() == 1)
            for (const HmotnostPeciatky& h : hmotnosti_pecatky) z.nadpisy[podla_pozicie.begin()->first] << h.handle;
        if (!tab_mark.isEmpty())
            for (const dxf::entities::Entity* e : doc.modelspace())
                if (e && e->dxftype() == "INSERT" && e->dxf().get_str("name") == blok_tabulky) {
                    z.tabulka << e->handle();
                    // Its cells held as the reference's attributes.
                    for (const dxf::entities::Entity* a : e->as<dxf::entities::Insert>()->attribs())
                        if (a) z.tabulka << a->handle();
                }
        z.tab_mark = tab_mark;
        z.riadky = riadky_kusovnika;
        z.zastupca = zastupca;
        _odovzdaj_udaje(z, podla_pozicie.size() == 1, out);
    }
    // A part drawn under a mark no reading takes ("PL10*200 ... 500 Pos. 12
    // A") and nothing else to read it from: one manual record naming the
    // mark, not a sheet without parts.
    if (out.empty())
        for (const TPohladPtr& v : views) {
            if (!v || !kresli_diel(*v) || !v->pozicia.isEmpty() || v->znacky_dielu.empty() || !out.empty()) continue;
            for (const QStringList& z : v->znacky_dielu)
                if (!z.isEmpty()) {
                    Vysledok r(u"?"_s, 1, QString(), 0.0);
                    r.kontrola << u"pohľad "_s + v->vid + u": značka „"_s + z.join(QLatin1Char(' ')) +
                                      u"“ nie je značka dielu, ktorú výkres číta — diel z pohľadu sa nečítal, ručne"_s;
                    out.push_back(std::move(r));
                    break;
                }
        }
    _ucet_pohladov(views, out, podane);
    _odovzdaj_ucet(doc, views, out, podane, premietanie ? premietanie->prvky : QStringList{});
    if (sl.zahlbenia_nevyhodnotene) sl.zahlbenia_nevyhodnotene(views, out);
    return out;
}

}  // namespace

std::vector<Vysledok> spracuj(const QString& path, const SluzbyTekly& sl) {
    const drawing::diely::Dokument docp = drawing::diely::nacitaj(path);
    dxf::entities::Document& doc = *docp;
    // Every block read where the sheet shows it, whatever base point it is
    // stored about and wherever its reference places it: the sheets too are
    // told apart where they stand.
    drawing::diely::bloky_na_miesto(doc, tekla_anonym::objekt_harku);
    if (!sl.nacitaj_pohlady)
        throw base::Error(drawing::prevod::text_chyba_citacky(QStringLiteral("Tekla")), "ChybaZostavy");
    const HarkyVykresu harky = _harky_vykresu(doc);
    if (!harky.nerozhodnute.isEmpty()) {
        // The file is refused whole: its record answers for every sheet.
        Vysledok r(u"?"_s, 1, QString(), 0.0);
        r.zdroj = QStringLiteral("Tekla");
        r.kontrola << harky.nerozhodnute;
        auto u = std::make_shared<drawing::diery::UcetDielu>();
        u->cely_list = true;
        r._ucet.v = std::move(u);
        return {std::move(r)};
    }
    if (harky.harky.size() < 2) return spracuj_harok(doc, sl);
    // Each sheet read alone, what the reading keeps on the document of
    // one sheet forgotten before the next.
    std::vector<Vysledok> out;
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    {
        ModelHarku model(doc);
        for (std::size_t k = 0; k < harky.harky.size(); ++k) {
            model.ukaz(harky.harky[k]);
            doc.del_attr(ROST_KLUC);
            for (Vysledok& r : spracuj_harok(doc, sl)) {
                // "pohľad 1" is on every sheet: a record that names a view
                // says which sheet's it is.
                for (QStringList* l : {&r.kontrola, &r.varovania, &r.info})
                    for (QString& t : *l)
                        if (t.contains(u"pohľad"_s, Qt::CaseInsensitive)) t = harky.kde[qsizetype(k)] + u": "_s + t;
                out.push_back(std::move(r));
            }
        }
    }
    doc.del_attr(ROST_KLUC);
    return out;
}

// ---------------------------------------------------------------------------
// Headings and the parts list that no part took

void _nadpisy_bez_dielu(const std::vector<NadpisVykresu>& nadpisy, const Nadpisy& pocty, const QString& tab_mark,
                        bool jeden, std::vector<Vysledok>& out, std::vector<Pohlady>& podane,
                        const std::vector<Zaznam>& riadky) {
    // A mark holding a letter no one sees is no mark a fabricator can read,
    // nor a file name: named however else the sheet states it.
    for (Vysledok& r : out) {
        const std::u32string u = base::py::to_u32(r.pozicia);
        if (std::any_of(u.begin(), u.end(), [](char32_t c) { return c != U' ' && !base::py::is_printable(c); }))
            r.kontrola << u"značka dielu "_s + znacka_textom(r.pozicia) + u" obsahuje znak, ktorý nevidno — ručne"_s;
    }
    std::set<QString> pozicie;
    for (const Vysledok& r : out) pozicie.insert(r.pozicia);
    // A further row of the single-part list that no part took is a record of
    // its own, whatever the sheet's other parts.
    std::set<QString> pomenovane;
    for (const Zaznam& z : riadky) {
        const QString m = hodnota(z, "MARK");
        if (m.isEmpty() || m == tab_mark || pozicie.count(m) || !pomenovane.insert(m).second) continue;
        const base::figury::Figura n = base::figury::pocet(hodnota(z, "QUANTITY"));
        Vysledok r(m, n.ok() ? static_cast<int>(n.pocet) : 1, hodnota(z, "PROFILE"), 0.0);
        r.zdroj = QStringLiteral("Tekla");
        r.akost = hodnota(z, "MATERIAL");
        r.kontrola << u"kusovník dielu (riadok značky "_s + znacka_textom(m) +
                          u"): vo výkrese nie je pohľad dielu so značkou "_s + znacka_textom(m) +
                          u" — výkres uvádza iný diel, ručne"_s;
        out.push_back(std::move(r));
        podane.emplace_back();
    }
    struct Uvedene {
        QString znacka, kde;
        int pocet;  // the heading's count read; 0 none
    };
    std::vector<Uvedene> cudzie;
    base::OrderedMap<QString, const NadpisVykresu*> podla_znacky;  // the last heading of a mark
    for (const NadpisVykresu& h : nadpisy)
        if (h.ok()) podla_znacky.insert_or_assign(h.znacka, &h);
    for (const auto& [poz, h] : podla_znacky)
        if (!pozicie.count(poz)) {
            const int* n = pocty.get(poz);
            cudzie.push_back({poz, u"nadpis „"_s + viditelne(h->text) + u"“"_s, n ? *n : 0});
        }
    if (!tab_mark.isEmpty() && !pozicie.count(tab_mark))
        cudzie.push_back({tab_mark, u"kusovník dielu (značka "_s + znacka_textom(tab_mark) + u")"_s, 0});
    if (cudzie.empty()) return;
    const QString koniec = u" — výkres je prečíslovaný alebo uvádza iný diel, ručne"_s;
    if (jeden && !out.empty()) {
        // One part: what states another mark speaks of it. Each mark once,
        // with every place that states it.
        QStringList casti;
        for (std::size_t i = 0; i < cudzie.size(); ++i) {
            bool skor = false;
            for (std::size_t j = 0; j < i; ++j) skor = skor || cudzie[j].znacka == cudzie[i].znacka;
            if (skor) continue;
            QStringList kde;
            for (const Uvedene& u : cudzie)
                if (u.znacka == cudzie[i].znacka) kde << u.kde;
            casti << kde.join(u" a "_s) + (kde.size() == 1 ? u" uvádza "_s : u" uvádzajú "_s) +
                         znacka_textom(cudzie[i].znacka);
        }
        out.front().kontrola << u"značka dielu "_s + znacka_textom(out.front().pozicia) + u" v pohľadoch, ale "_s +
                                    casti.join(u"; "_s) + koniec;
        // The count a heading or the list states of the other mark is the
        // sheet's: the part is not one whose count the drawing leaves out.
        bool pocet_uvedeny = std::any_of(cudzie.begin(), cudzie.end(), [](const Uvedene& u) { return u.pocet > 0; });
        for (const Zaznam& z : riadky)
            if (hodnota(z, "MARK") == tab_mark && !hodnota(z, "QUANTITY").isEmpty()) pocet_uvedeny = true;
        if (pocet_uvedeny) out.front().varovania.removeAll(drawing::slovnik::text_pocet_neuvedeny());
        return;
    }
    for (const Uvedene& u : cudzie) {
        Vysledok r(u.znacka, u.pocet > 0 ? u.pocet : 1, QString(), 0.0);
        r.zdroj = QStringLiteral("Tekla");
        r.kontrola << u.kde + u": vo výkrese nie je pohľad dielu so značkou "_s + znacka_textom(u.znacka) + koniec;
        out.push_back(std::move(r));
        podane.emplace_back();
    }
}

void _odovzdaj_udaje(const ZdrojeUdajov& z, bool jeden, std::vector<Vysledok>& out) {
    if (out.empty()) return;
    std::vector<std::shared_ptr<drawing::diery::UcetDielu>> u(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        u[i] =
            std::make_shared<drawing::diery::UcetDielu>(out[i]._ucet.v ? *out[i]._ucet.v : drawing::diery::UcetDielu{});
    std::map<QString, std::size_t> podla_pozicie;
    for (std::size_t i = out.size(); i-- > 0;) podla_pozicie[out[i].pozicia] = i;  // the first record of a position
    // The record that took what states `poz`, else the one whose message
    // names it (one part: that part's), else none.
    const auto odovzdaj = [&](const QString& poz, const QStringList& h) {
        if (const auto it = podla_pozicie.find(poz); it != podla_pozicie.end()) {
            u[it->second]->prvky.insert(u[it->second]->prvky.end(), h.begin(), h.end());
        } else if (jeden) {
            u[0]->pomenovane.insert(u[0]->pomenovane.end(), h.begin(), h.end());
        }
    };
    for (const auto& [poz, h] : z.nadpisy) odovzdaj(poz, h);
    if (!z.tab_mark.isEmpty()) odovzdaj(z.tab_mark, z.tabulka);
    for (const auto& [kluc, h] : z.riadky) {
        // The lists' own texts (headers, assembly lines) the reading went through.
        if (kluc.isEmpty()) {
            u[0]->prvky.insert(u[0]->prvky.end(), h.begin(), h.end());
            continue;
        }
        const auto it = z.zastupca.find(kluc);
        odovzdaj(it != z.zastupca.end() ? it->second : kluc.section(QLatin1Char('|'), 0, 0), h);
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i]._ucet.v = std::move(u[i]);
}

// ---------------------------------------------------------------------------
// The account of the views

namespace {

// Whether a message names view `vid` ("pohľad 1: …", "… pohľad 1 …",
// "pohľad 1, 2").
bool pomenuje(const QString& t, const QString& vid) {
    static const QRegularExpression r(u"pohľad(?:y|och)?\\s+((?:[^\\s,:;]+(?:,\\s*)?)+)"_s);
    for (auto it = r.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (const QString& v : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (v.trimmed() == vid) return true;
    }
    return false;
}

// The holes a view draws within its part's lines: the circles of its bolt
// groups, and each group drawn without circles (crosses, edges, slots) as
// one.
int symboly_dier(const TPohlad& v) {
    if (!kresli_diel(v)) return 0;
    const auto [bx0, by0, bx1, by1] = bbox_pohladu(v);
    // Plain copies: a lambda does not capture structured bindings in every compiler.
    const double x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
    const double o = 0.05 * std::max(x1 - x0, y1 - y0);
    const auto vnutri = [&](double x, double y) { return x >= x0 - o && x <= x1 + o && y >= y0 - o && y <= y1 + o; };
    int n = 0;
    for (const Bolt& b : v.bolty) {
        for (const Kruh& k : b.kruhy)
            if (vnutri(k.cx, k.cy)) ++n;
        if (b.kruhy.empty() && b.oblukyg.empty() && std::any_of(b.ciary.begin(), b.ciary.end(), [&](const Usecka& c) {
                return vnutri((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
            }))
            ++n;
        if (b.kruhy.empty())
            for (const KruhG& k : b.oblukyg)
                if (vnutri(k.cx, k.cy)) {
                    ++n;
                    break;
                }
    }
    return n;
}

}  // namespace

namespace {

// The views each record read, by view: those of its view map, where its
// reading keeps one, else every view it was handed; and those its written
// part was held against and found to agree with.
std::map<QString, std::vector<std::size_t>> citane_pohlady(const std::vector<Vysledok>& out,
                                                           const std::vector<Pohlady>& podane) {
    std::map<QString, std::vector<std::size_t>> citali;
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::set<QString> vid;
        bool mapa = false;
        for (const base::Json& m : out[i].mapa)
            if (m.is_object() && m.contains("vid") && m.at("vid").is_string()) {
                vid.insert(QString::fromStdString(m.at("vid").get<std::string>()));
                mapa = true;
            }
        if (!mapa && i < podane.size())
            for (const TPohladPtr& v : podane[i])
                if (v) vid.insert(v->vid);
        for (const QString& v : out[i].pohlady_overene) vid.insert(v);
        for (const QString& v : out[i].pohlady_citane) vid.insert(v);
        for (const QString& v : vid) citali[v].push_back(i);
    }
    return citali;
}

}  // namespace

namespace {

// The record of the n whose views (`podane`) lie nearest to box b; the first
// where none has lines.
std::size_t zaznam_pri(const Box& b, const std::vector<Pohlady>& podane, std::size_t n) {
    std::size_t k = 0;
    double najblizsie = INFINITY;
    for (std::size_t i = 0; i < podane.size() && i < n; ++i)
        for (const TPohladPtr& w : podane[i]) {
            if (!w || !kresli_diel(*w)) continue;
            const Box c = box(*w);
            const double d =
                std::hypot(std::max({c.x0 - b.x1, b.x0 - c.x1, 0.0}), std::max({c.y0 - b.y1, b.y0 - c.y1, 0.0}));
            if (d < najblizsie) k = i, najblizsie = d;
        }
    return k;
}

// A symbol the sheet's template places beside the views (a north arrow,
// a logo, a seal): a block of a name of its own, no object of the export
// (every part, bolt and dimension the export draws is an object's block),
// that draws lines, arcs and circles with texts and nothing else, no
// chain of its lines and arcs closed round (no outline), each reference
// (`vlozenia`) clear of every view with its dimensions. What it draws, for
// the note ("1 kružnica, 3 čiary"), and where; none for another block.
struct VybavaHarku {
    Box kde{};
    QString popis;
};
std::optional<VybavaHarku> vybava_harku(const dxf::entities::Document& doc, const QString& meno,
                                        const std::vector<QString>& vlozenia, const Pohlady& views) {
    using dxf::entities::TypeId;
    if (meno.startsWith(QLatin1Char('*')) || vlozenia.empty()) return std::nullopt;
    int kruhy = 0, obluky = 0, ciary = 0;
    bool ine = false;
    // The ends of its lines and arcs, each end by its place, for a chain
    // closed round.
    std::vector<std::pair<std::pair<long long, long long>, std::pair<long long, long long>>> hrany;
    const auto bod = [](double x, double y) {
        return std::pair<long long, long long>{std::llround(x * 1000.0), std::llround(y * 1000.0)};
    };
    drawing::poistka::prejdi_blok(doc, meno, [&](const dxf::entities::Entity& e) {
        switch (e.type()) {
            case TypeId::Line: {
                const dxf::tags::Vec3 a = e.dxf().get_vec3("start"), b = e.dxf().get_vec3("end");
                hrany.push_back({bod(a.x, a.y), bod(b.x, b.y)});
                ++ciary;
                break;
            }
            case TypeId::Arc: {
                const dxf::tags::Vec3 c = e.dxf().get_vec3("center");
                const double r = e.dxf().get_double("radius"),
                             u0 = e.dxf().get_double("start_angle") * std::numbers::pi / 180,
                             u1 = e.dxf().get_double("end_angle") * std::numbers::pi / 180;
                hrany.push_back({bod(c.x + r * std::cos(u0), c.y + r * std::sin(u0)),
                                 bod(c.x + r * std::cos(u1), c.y + r * std::sin(u1))});
                ++obluky;
                break;
            }
            case TypeId::Circle: ++kruhy; break;
            case TypeId::Text:
            case TypeId::MText:
            case TypeId::AttDef:
            case TypeId::Attrib: break;
            default: ine = true;
        }
        return !ine;
    });
    if (ine || kruhy + obluky == 0) return std::nullopt;
    // A chain closed round: what is left when the pieces with a free end
    // are taken away, one after another.
    {
        std::map<std::pair<long long, long long>, int> stupen;
        for (const auto& [a, b] : hrany)
            if (a != b) ++stupen[a], ++stupen[b];
        std::vector<char> von(hrany.size(), 0);
        for (bool zmena = true; zmena;) {
            zmena = false;
            for (std::size_t i = 0; i < hrany.size(); ++i) {
                const auto& [a, b] = hrany[i];
                if (von[i] || a == b || (stupen[a] >= 2 && stupen[b] >= 2)) continue;
                von[i] = 1, zmena = true;
                --stupen[a], --stupen[b];
            }
        }
        for (std::size_t i = 0; i < hrany.size(); ++i)
            if (!von[i] && hrany[i].first != hrany[i].second) return std::nullopt;
    }
    std::optional<Box> kde;
    for (const QString& h : vlozenia) {
        const dxf::entities::Entity* e = doc.entitydb().get(h);
        if (!e) return std::nullopt;
        const dxf::geom::BoundingBox bb = drawing::poistka::bbox_extents(*e, true);
        if (!bb.has_data) return std::nullopt;
        const Box b{bb.extmin.x, bb.extmin.y, bb.extmax.x, bb.extmax.y};
        for (const TPohladPtr& v : views) {
            if (!v || (!kresli_diel(*v) && v->bolty.empty())) continue;
            const Box c = box_s_kotami(*v);
            const double t = 0.05 * std::max(c.x1 - c.x0, c.y1 - c.y0) + 1.0;
            if (b.x0 <= c.x1 + t && c.x0 - t <= b.x1 && b.y0 <= c.y1 + t && c.y0 - t <= b.y1) return std::nullopt;
        }
        if (!kde) kde = b;
        kde->x0 = std::min(kde->x0, b.x0), kde->y0 = std::min(kde->y0, b.y0);
        kde->x1 = std::max(kde->x1, b.x1), kde->y1 = std::max(kde->y1, b.y1);
    }
    QStringList co;
    const auto pocet = [&](int n, const QString& jedno, const QString& dve, const QString& pat) {
        if (n > 0) co << QString::number(n) + u' ' + (n == 1 ? jedno : n < 5 ? dve : pat);
    };
    pocet(kruhy, u"kružnica"_s, u"kružnice"_s, u"kružníc"_s);
    pocet(obluky, u"oblúk"_s, u"oblúky"_s, u"oblúkov"_s);
    pocet(ciary, u"čiara"_s, u"čiary"_s, u"čiar"_s);
    return VybavaHarku{*kde, co.join(u", "_s)};
}

}  // namespace

void _ucet_pohladov(const Pohlady& views, std::vector<Vysledok>& out, const std::vector<Pohlady>& podane) {
    if (out.empty()) return;
    const std::map<QString, std::vector<std::size_t>> precitane = citane_pohlady(out, podane);
    for (const TPohladPtr& v : views) {
        // A hole group drawn in a view with no part lines round it: holes no
        // part took, named on the record whose views lie nearest.
        if (v && !kresli_diel(*v) && !precitane.count(v->vid)) {
            std::optional<Box> b;
            int diery = 0;
            const auto pridaj = [&](double x, double y) {
                if (!std::isfinite(x) || !std::isfinite(y)) return;
                if (!b) b = Box{x, y, x, y};
                b->x0 = std::min(b->x0, x), b->y0 = std::min(b->y0, y);
                b->x1 = std::max(b->x1, x), b->y1 = std::max(b->y1, y);
            };
            for (const Bolt& g : v->bolty) {
                for (const Kruh& k : g.kruhy) ++diery, pridaj(k.cx, k.cy);
                for (const KruhG& k : g.oblukyg) pridaj(k.cx, k.cy);
                for (const Usecka& c : g.ciary) pridaj((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2);
                if (g.kruhy.empty() && (!g.oblukyg.empty() || !g.ciary.empty())) ++diery;
            }
            if (!b) continue;
            out[zaznam_pri(*b, podane, out.size())].kontrola
                << u"pohľad "_s + v->vid + u": "_s + QString::number(diery) +
                       (diery == 1  ? u" diera"_s
                        : diery < 5 ? u" diery"_s
                                    : u" dier"_s) +
                       u" bez čiar dielu okolo — nepatrí žiadnemu dielu výkresu, ručne"_s;
            continue;
        }
        if (!v || !kresli_diel(*v) || part_blokov(*v) == 0 || part_blokov(*v) >= 5 || precitane.count(v->vid)) continue;
        // Its record: the one it was handed to, else the one whose views
        // lie nearest.
        std::optional<std::size_t> k;
        for (std::size_t i = 0; i < podane.size() && !k; ++i)
            if (std::find(podane[i].begin(), podane[i].end(), v) != podane[i].end()) k = i;
        if (!k) k = zaznam_pri(box(*v), podane, out.size());
        Vysledok& r = out[*k];
        const int diery = symboly_dier(*v);
        const auto meno = [&](const QStringList& l) {
            return std::any_of(l.begin(), l.end(), [&](const QString& t) { return pomenuje(t, v->vid); });
        };
        if (diery == 0) {
            if (!meno(r.kontrola) && !meno(r.varovania) && !meno(r.info))
                r.info << u"pohľad "_s + v->vid + u": bez dier, pri čítaní dielu sa nepoužil"_s;
            continue;
        }
        if (meno(r.kontrola)) continue;
        // What kept it from its part: a mark the reading does not take.
        QString znacka;
        if (v->pozicia.isEmpty())
            for (const QStringList& z : v->znacky_dielu)
                if (!z.isEmpty()) {
                    znacka =
                        u" (značka „"_s + z.join(QLatin1Char(' ')) + u"“ nie je značka dielu, ktorú výkres číta)"_s;
                    break;
                }
        const QString n_dier = QString::number(diery) + (diery == 1  ? u" diera"_s
                                                         : diery < 5 ? u" diery"_s
                                                                     : u" dier"_s);
        // A view titled with a scale of its own (a detail): named as such,
        // its holes not held against the part's.
        if (const auto m = mierka_nadpisu(*v)) {
            r.kontrola << u"pohľad "_s + v->vid + u": detail „"_s + m->second + u"“ v mierke 1:"_s +
                              base::py::qfmt_g(m->first) + u" (v kresbe "_s + n_dier +
                              u") sa proti pohľadu dielu nečíta — diery detailu over, ručne"_s;
            continue;
        }
        r.kontrola << u"pohľad "_s + v->vid + u": v kresbe "_s + n_dier + u", pohľad sa pri čítaní dielu nepoužil"_s +
                          znacka + u" — ručne"_s;
    }
}

void _odovzdaj_ucet(const dxf::entities::Document& doc, const Pohlady& views, std::vector<Vysledok>& out,
                    const std::vector<Pohlady>& podane, const QStringList& znacky_premietania) {
    if (out.empty()) return;
    // The block references of the model space by block name.
    std::unordered_map<QString, std::vector<QString>> vlozenia;
    std::vector<QString> poradie;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!e || e->type() != dxf::entities::TypeId::Insert) continue;
        const QString meno = e->dxf().get_str("name");
        auto& h = vlozenia[meno];
        if (h.empty()) poradie.push_back(meno);
        h.push_back(e->handle());
    }
    std::vector<std::shared_ptr<drawing::diery::UcetDielu>> u(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        u[i] =
            std::make_shared<drawing::diery::UcetDielu>(out[i]._ucet.v ? *out[i]._ucet.v : drawing::diery::UcetDielu{});
    const std::map<QString, std::vector<std::size_t>> citali = citane_pohlady(out, podane);
    std::set<QString> v_pohladoch;
    for (const TPohladPtr& v : views) {
        if (!v) continue;
        std::vector<QString> h;
        for (const QString& b : v->bloky) {
            v_pohladoch.insert(b);
            if (const auto it = vlozenia.find(b); it != vlozenia.end())
                h.insert(h.end(), it->second.begin(), it->second.end());
        }
        h.insert(h.end(), v->volne.begin(), v->volne.end());
        if (const auto it = citali.find(v->vid); it != citali.end()) {
            for (std::size_t i : it->second) {
                u[i]->prvky.insert(u[i]->prvky.end(), h.begin(), h.end());
                u[i]->bloky.insert(u[i]->bloky.end(), h.begin(), h.end());
            }
        } else {
            // A view no record read: the account of the views named it, or
            // it is no part's drawing (an assembly view).
            u[0]->pomenovane.insert(u[0]->pomenovane.end(), h.begin(), h.end());
        }
    }
    // What the records were handed of the sheet's headings, lists and rows
    // (_odovzdaj_udaje): each is its record's, and a list whose rows were
    // read hands over no more: a row the reading passed over is the
    // account's to name.
    std::set<QString> odovzdane;
    for (const auto& ui : u)
        for (const std::vector<QString>* l : {&ui->prvky, &ui->pomenovane}) odovzdane.insert(l->begin(), l->end());
    // The sheet's other blocks: the export's objects outside every view
    // (the title block) and the templates of its parts lists, whose texts
    // the reading went through for the parts' figures and the scale. What
    // another block draws is no Tekla object's.
    for (const QString& meno : poradie) {
        if (v_pohladoch.count(meno)) continue;
        const std::vector<QString>& h = vlozenia[meno];
        if (std::any_of(h.begin(), h.end(), [&](const QString& x) { return odovzdane.count(x) > 0; })) continue;
        if (const QRegularExpressionMatch m = NAZOV().match(meno); m.hasMatch() && m.capturedLength(0) == meno.size()) {
            // A dimension outside every view measures none of them: no
            // reading takes its figure, the record nearest to it names it.
            if (m.captured(1) == QLatin1String("StraightDimension")) {
                QStringList texty;
                for (const TextBloku& t : _texty(doc, meno))
                    if (!t.text.isEmpty()) texty << t.text;
                std::optional<Kota> k;
                try {
                    k = _kota(doc, meno);
                    for (const QString& t : _texty_dimenzii(doc, meno))
                        if (!t.isEmpty()) texty << t;
                    const KotyOblukov ko = _koty_oblukov(doc, meno);
                    for (const KotaPolomeru& q : ko.polomery) texty << q.text;
                    for (const KotaUhla& q : ko.uhly) texty << q.text;
                    texty << ko.nedrzane;
                } catch (const std::exception&) {
                }
                // A DIMENSION states its figure through its style ("<>").
                if (texty.isEmpty() && k) texty << base::py::qfmt_g(k->hodnota);
                const Box b = !k ? Box{0, 0, 0, 0}
                              : k->vodorovna
                                  ? Box{std::min(k->a.x, k->b.x), k->ciara, std::max(k->a.x, k->b.x), k->ciara}
                                  : Box{k->ciara, std::min(k->a.y, k->b.y), k->ciara, std::max(k->a.y, k->b.y)};
                const std::size_t i = zaznam_pri(b, podane, out.size());
                out[i].varovania
                    << u"kóta „"_s + texty.join(u" "_s) +
                           u"“ nestojí pri žiadnom pohľade (meria mimo každého z nich) — nečíta sa, overiť"_s;
                u[i]->pomenovane.insert(u[i]->pomenovane.end(), h.begin(), h.end());
                continue;
            }
            u[0]->prvky.insert(u[0]->prvky.end(), h.begin(), h.end());
            continue;
        }
        if (!doc.blocks().get(meno)) continue;
        if (const std::optional<VybavaHarku> o = vybava_harku(doc, meno, h, views)) {
            const std::size_t i = zaznam_pri(o->kde, podane, out.size());
            u[i]->listu.insert(u[i]->listu.end(), h.begin(), h.end());
            u[i]->po_textoch.insert(u[i]->po_textoch.end(), h.begin(), h.end());
            out[i].info << u"blok „"_s + meno + u"“ mimo pohľadov ("_s + o->popis +
                               u") nie je objektom exportu — výbava hárku (značka, logo), nečítaný"_s;
        }
        std::vector<QString> texty;
        bool citany = false;
        drawing::poistka::prejdi_blok(doc, meno, [&](const dxf::entities::Entity& e) {
            const auto t = e.type();
            if (t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText) {
                texty.push_back(e.handle());
                citany = citany || odovzdane.count(e.handle()) > 0;
            }
            return true;
        });
        if (!citany) u[0]->prvky.insert(u[0]->prvky.end(), texty.begin(), texty.end());
    }
    // The projection symbol, which the reading took as the sheet's statement
    // wherever the title area draws it.
    u[0]->prvky.insert(u[0]->prvky.end(), znacky_premietania.begin(), znacky_premietania.end());
    // The title blocks' own drawing, in their blocks and in their fields;
    // their texts stand for themselves, as handed above.
    const KresbaPeciatok p = _kresba_peciatok(doc, znacky_premietania);
    u[0]->prvky.insert(u[0]->prvky.end(), p.vlozenia.begin(), p.vlozenia.end());
    u[0]->po_textoch.insert(u[0]->po_textoch.end(), p.vlozenia.begin(), p.vlozenia.end());
    u[0]->prvky.insert(u[0]->prvky.end(), p.volne.begin(), p.volne.end());
    for (const QString& t : p.podobne)
        out[0].info << u"kresba "_s + t + u" nie je značkou premietania — premietanie sa z nej nečíta"_s;
    for (std::size_t i = 0; i < out.size(); ++i) out[i]._ucet.v = std::move(u[i]);
}

void pripoj_teklu(drawing::prevod::Citacky& c) {
    c.je_tekla = [](const dxf::entities::Document& d) { return je_tekla(d); };
    c.tekla = [](const QString& p) { return spracuj(p); };
    // The countersink and thread texts of the whole drawing: on a Tekla
    // sheet the view marks are this reader's, so only the other texts count.
    c.zahlbenie = [](const QString& p, drawing::prevod::Zoznam& out) {
        drawing::prevod::ZahlbenieSluzby s;
        s.nacitaj = [](const QString& q) { return drawing::diely::nacitaj(q); };
        s.je_tekla = [](const dxf::entities::Document& d) { return je_tekla(d); };
        s.norma_zapustna = drawing::prevod::norma_zapustna;
        s.priemery_znacky = [](const QString& t) {
            std::vector<double> out;
            for (const tekla::symboly_dier::FiguraDiery& f : tekla::symboly_dier::figury_dier(t))
                if (f.priemer) out.push_back(*f.priemer);
            return out;
        };
        drawing::prevod::zahlbenie_mimo_tekly(p, out, s);
    };
}

void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s) {
    namespace oo = drawing::obrazok_originalu;
    s.je_tekla = [](const dxf::entities::Document& d) { return je_tekla(d); };
    s.nacitaj_pohlady = [](dxf::entities::Document& d) {
        std::vector<std::pair<QString, oo::TeklaPohlad>> out;
        // The views of the sheet shown, a sheet after the first with its
        // number before each view's ("2/1"): each sheet numbers its views
        // from 1.
        const auto pridaj = [&](const QString& harok) {
            for (const TPohladPtr& v : nacitaj_pohlady(d, ZuzenieNaDiel{})) {
                if (!v) continue;
                const QString id = harok + v->vid;
                // In order of first appearance: a later view of the same
                // identifier does not move or replace the first.
                if (std::any_of(out.begin(), out.end(), [&](const auto& p) { return p.first == id; })) continue;
                out.emplace_back(id, oo::TeklaPohlad{v->pozicia, v->bloky});
            }
        };
        std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(d));
        const HarkyVykresu harky = _harky_vykresu(d);
        if (harky.harky.size() < 2) {
            pridaj({});
            return out;
        }
        ModelHarku model(d);
        for (std::size_t k = 0; k < harky.harky.size(); ++k) {
            model.ukaz(harky.harky[k]);
            pridaj(k == 0 ? QString() : QString::number(k + 1) + u"/"_s);
        }
        return out;
    };
    s.bez_zostavnych = [](const std::vector<oo::TeklaPohlad>& vs) {
        Pohlady pohlady;
        for (const oo::TeklaPohlad& v : vs) {
            auto p = std::make_shared<TPohlad>();
            p->pozicia = v.pozicia;
            p->bloky = v.bloky;
            pohlady.push_back(std::move(p));
        }
        std::vector<oo::TeklaPohlad> out;
        for (const TPohladPtr& v : bez_zostavnych(pohlady)) out.push_back({v->pozicia, v->bloky});
        return out;
    };
    s.texty = [](const dxf::entities::Document& d, const QString& meno) {
        std::vector<oo::TextBloku> out;
        for (const TextBloku& t : _texty(d, meno)) out.push_back({t.text, t.x, t.y});
        return out;
    };
}

}  // namespace tekla::tekla_dxf
