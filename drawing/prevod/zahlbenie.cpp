// Countersink and thread texts that no reader assigned to a hole.

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "base/figury.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "dxf/entities/entities.hpp"
#include "profiles/hole_table/hole_table.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

QRegularExpression zahlbenie_rx(const char* vzor, bool bez_velkosti = false) {
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (bez_velkosti) o |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(base::to_q(vzor), o);
}

const QRegularExpression& ZAPUSTNE_NORMY() {
    static const QRegularExpression r = zahlbenie_rx(
        R"(\b(?:(?:DIN\s*)?(?:EN\s*)?ISO\s*(10642|2009|7046|7047|14581|14584|15482|15483|7050|7051|1482|1483|15065)|DIN\s*(7991|963|964|965|966|7969|7982|7983|7997|7995|7504)\s*-?\s*([A-Z]?)\b))",
        true);
    return r;
}

void texty_entity(const dxf::entities::Entity& e, QStringList& surove) {
    if (const auto* t = e.as<dxf::entities::Text>()) {
        surove << t->text();
    } else if (const auto* m = e.as<dxf::entities::MText>()) {
        surove << m->plain_text();
    } else if (const auto* i = e.as<dxf::entities::Insert>()) {
        for (const dxf::entities::Entity* a : i->attribs())
            if (const auto* at = a->as<dxf::entities::Text>()) surove << at->text();
    }
}

QString zbal_medzery(const QString& t) { return base::py::split(t).join(QLatin1Char(' ')); }

}  // namespace

const QRegularExpression& ZAHLBENIE_TEXT() {
    static const QRegularExpression r = zahlbenie_rx(
        R"(countersunk|countersink|\bCSK\b|\bsenk(?:ung|schr|kopf|loch|bohr)|zahĺb|zahlb|zápustn|zapustn|\bfrais[ée]|⌵)",
        true);
    return r;
}

const QRegularExpression& UHOL_ZNACKY() {
    static const QRegularExpression r = zahlbenie_rx(R"((?<![\d.,])\d+(?:[.,]\d+)?\s*°)");
    return r;
}

const QRegularExpression& ZAVIT_TEXT() {
    static const QRegularExpression r =
        zahlbenie_rx(R"(\b(?:tap(?:ped)?|thread(?:ed)?|závit\w*|zavit\w*|gewinde\w*|taraud\w*)\b)", true);
    return r;
}

const QRegularExpression& _M_ROZMER() {
    static const QRegularExpression r = zahlbenie_rx(R"((?<![A-Za-z])M\s*_?\s*(\d+(?:[.,]\d+)?)\b)");
    return r;
}

const QRegularExpression& NAZOV() {
    static const QRegularExpression r = zahlbenie_rx(R"(^([A-Za-z]+)-(\d+)-(\d+)(?: - (\d+))?$)");
    return r;
}

std::optional<QString> norma_zapustna(const QString& t) {
    auto it = ZAPUSTNE_NORMY().globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.hasCaptured(1)) return u"ISO "_s + m.captured(1);
        const QString din = m.captured(2);
        if (din == u"7504"_s) {
            const QString p = m.captured(3).toUpper();
            if (p == u"P"_s || p == u"O"_s) return u"DIN 7504 "_s + p;
            continue;
        }
        return u"DIN "_s + din;
    }
    return std::nullopt;
}

std::optional<QString> zahlbenie_len_uhol(const QString& riadok) {
    static const QRegularExpression R_PRED_CISLOM = zahlbenie_rx(R"(Ř(?=\d))");
    static const QRegularExpression R_PRIEMER = zahlbenie_rx(R"(Ø\s*\d)");
    QString n = riadok;
    n.replace(R_PRED_CISLOM, u"Ø"_s);
    n.replace(u"%%c"_s, u"Ø"_s).replace(u"%%C"_s, u"Ø"_s);
    const QRegularExpressionMatch uhol = UHOL_ZNACKY().match(n);
    if (!uhol.hasMatch() || !ZAHLBENIE_TEXT().match(n).hasMatch() || norma_zapustna(n) ||
        ZAVIT_TEXT().match(n).hasMatch() || _M_ROZMER().match(n).hasMatch() || !base::figury::zavity(n).empty() ||
        n.count(R_PRIEMER) > 1)
        return std::nullopt;
    return uhol.captured(0).remove(u' ');
}

QString kontrola_zahlbenia_len_uhol(const QString& uhol) {
    return u" s uhlom "_s + uhol + u" — priemer zahĺbenia neuvádza, NC1 by bol s obyčajnými dierami; ručne"_s;
}

void poznamky_dier(const QStringList& texty, const QStringList& znacky, Zoznam& out, const ZahlbenieSluzby& s) {
    std::vector<base::figury::PoznamkaDier> poznamky;
    QStringList riadky_poznamok;
    // A note written in a view's mark block ("Ø22 ALL HOLES" beside the
    // view) is the drawing's note as any.
    for (const QStringList* zoznam : {&texty, &znacky})
        for (const QString& t : *zoznam)
            for (const QString& riadok : t.split(QRegularExpression(u"[\\r\\n]+"_s), Qt::SkipEmptyParts))
                if (std::optional<base::figury::PoznamkaDier> p = base::figury::poznamka_dier(riadok);
                    p && !riadky_poznamok.contains(p->text)) {
                    riadky_poznamok << p->text;
                    poznamky.push_back(std::move(*p));
                }
    if (poznamky.empty()) return;
    // The diameters the drawing's marks state: the holes a note of the
    // unmarked ones does not hold. A bolt's size alone ("M20") states the
    // holes from the bolt up to its clearance hole of the table; a tapped
    // hole's note ("M20 Gewinde", "TAP M20") states the thread alone, and
    // the clearance holes beside it are left to the general note (a Ø22
    // hole under "ALL HOLES Ø12" passed beside an "M20 Gewinde").
    std::vector<std::pair<double, double>> oznacene;
    for (const QStringList* zoznam : {&texty, &znacky})
        for (const QString& cely : *zoznam)
            for (const QString& t : cely.split(QRegularExpression(u"[\\r\\n]+"_s), Qt::SkipEmptyParts)) {
                if (riadky_poznamok.contains(zbal_medzery(t))) continue;
                for (const double d : s.priemery_znacky ? s.priemery_znacky(t) : priemery_znacky(t))
                    oznacene.emplace_back(d - 0.6, d + 0.6);
                const bool zavit = ZAVIT_TEXT().match(t).hasMatch();
                for (const base::figury::Figura& M : base::figury::zavity(t))
                    if (M.ok())
                        oznacene.emplace_back(
                            M.cislo - 0.05,
                            (zavit ? M.cislo : profiles::hole_table::hole_diameter(base::Json(M.cislo))) + 0.05);
            }
    const auto oznacena = [&](double d) {
        return std::any_of(oznacene.begin(), oznacene.end(),
                           [&](const auto& r) { return r.first < d && d < r.second; });
    };
    for (const base::figury::PoznamkaDier& p : poznamky) {
        const QString citat = u"„"_s + base::py::cp_slice(p.text, 0, 80) + u"“"_s;
        // A stated diameter that cannot be read states no size the drawn
        // circles could be held against: the part waits for its reader.
        if (!p.priemer.ok()) {
            const QString k = u"poznámka výkresu "_s + citat + u" o priemere dier sa nedá prečítať ("_s +
                              p.priemer.vyhrada() + u") — priemer dier bez značky neoverený, ručne"_s;
            for (Vysledok& r : out)
                if (!r.diery.empty() && !r.kontrola.contains(k)) r.kontrola << k;
            continue;
        }
        const double n = p.priemer.cislo;
        for (Vysledok& r : out) {
            // The holes of another size no mark states: round holes with no
            // thread or countersink (those their own marks state).
            std::map<double, QStringList> ine;
            for (const Diera& h : r.diery) {
                if (h.slot != 0.0 || h.slot_y != 0.0 || h.zavit || h.zahlbenie || std::fabs(h.d - n) < 0.6 ||
                    oznacena(h.d))
                    continue;
                ine[h.d] << u"plocha "_s + h.plocha + u", x "_s + base::py::qfmt_g(base::py::round(h.x, 1)) +
                                u", y "_s + base::py::qfmt_g(base::py::round(h.y, 1));
            }
            if (ine.empty()) continue;
            QStringList diery;
            for (const auto& [d, miesta] : ine)
                diery << QString::number(miesta.size()) + u" × Ø"_s + base::py::qfmt_g(d) + u" ("_s +
                             QStringList(miesta.mid(0, 3)).join(u"; "_s) + (miesta.size() > 3 ? u"; …"_s : QString()) +
                             u")"_s;
            const QString k = u"poznámka výkresu "_s + citat + u" uvádza Ø"_s + base::py::qfmt_g(n) +
                              u" pre diery bez značky, diel má bez značky "_s + diery.join(u", "_s) +
                              u" — výkres si protirečí, ručne"_s;
            if (!r.kontrola.contains(k)) r.kontrola << k;
        }
    }
}

std::vector<double> priemery_znacky(const QString& text) {
    std::vector<double> out;
    for (const base::figury::ZnackaDier& z : base::figury::znacky_dier(text))
        if (z.priemer.ok()) out.push_back(z.priemer.cislo);
    if (out.empty() && base::figury::tvar(text) == base::figury::Druh::priemer)
        if (const base::figury::Figura d = base::figury::priemer(text); d.ok()) out.push_back(d.cislo);
    return out;
}

void zahlbenie_mimo_tekly(const QString& path, Zoznam& out, const ZahlbenieSluzby& s) {
    bool ma_diery = false;
    for (const Vysledok& r : out) ma_diery = ma_diery || !r.diery.empty();
    if (!ma_diery) return;
    const auto doc = s.nacitaj(path);
    const dxf::entities::Document& d = *doc;
    const bool tekla = s.je_tekla && s.je_tekla(d);

    // The texts of the drawing and, of a Tekla sheet, its view marks apart.
    QStringList surove, znacky;
    if (tekla) {
        QSet<QString> videne;
        // Depth first over an explicit stack of containers, so that deep
        // nesting cannot exhaust the call stack; each block is read once.
        struct Kontext {
            std::vector<dxf::entities::Entity*> ents;
            size_t i = 0;
        };
        auto prejdi = [&](const dxf::entities::BaseLayout& koren) {
            std::vector<Kontext> zasobnik;
            zasobnik.push_back({koren.snapshot(), 0});
            while (!zasobnik.empty()) {
                Kontext& k = zasobnik.back();
                if (k.i >= k.ents.size()) {
                    zasobnik.pop_back();
                    continue;
                }
                const dxf::entities::Entity* e = k.ents[k.i++];
                texty_entity(*e, surove);
                const auto* ins = e->as<dxf::entities::Insert>();
                if (!ins) continue;
                const QString meno = ins->name();
                const auto m = NAZOV().match(meno);
                if (m.hasMatch() && m.hasCaptured(4) &&
                    (m.captured(1) == u"Text"_s || m.captured(1) == u"Mark"_s || m.captured(1) == u"MarkSet"_s)) {
                    if (const dxf::entities::BlockLayout* blok = d.blocks().get(meno))
                        for (const dxf::entities::Entity* z : blok->snapshot()) texty_entity(*z, znacky);
                    continue;
                }
                if (videne.contains(meno)) continue;
                const dxf::entities::BlockLayout* blok = d.blocks().get(meno);
                if (!blok) continue;
                videne.insert(meno);
                zasobnik.push_back({blok->snapshot(), 0});
            }
        };
        prejdi(d.modelspace());
        for (const dxf::entities::Layout* l : d.layouts())
            if (l->name() != u"Model"_s && !l->is_modelspace()) prejdi(*l);
    } else {
        for (const dxf::entities::Entity* e : d.modelspace().snapshot()) texty_entity(*e, surove);
        for (const dxf::entities::BlockLayout* b : d.blocks().all())
            for (const dxf::entities::Entity* e : b->snapshot()) texty_entity(*e, surove);
    }

    poznamky_dier(surove, znacky, out, s);

    static const QRegularExpression R_PRED_CISLOM = zahlbenie_rx(R"(Ř(?=\d))");
    static const QRegularExpression R_RIADKY = zahlbenie_rx(R"([\r\n]+)");
    // A countersink line of a text that states its angle and no size of the
    // countersink: its angle as written, the hole diameters it states.
    struct BezVelkosti {
        QString text, uhol;
        std::vector<double> priemery;
    };
    std::vector<BezVelkosti> bez_velkosti;
    QStringList texty;
    for (const QString& t : surove) {
        QString n = t;
        n.replace(R_PRED_CISLOM, u"Ø"_s);
        n.replace(u"%%c"_s, u"Ø"_s).replace(u"%%C"_s, u"Ø"_s);
        // A thread text with a size: one read whole, or one written that is
        // none ("TAP M2O"), which the warning names.
        const auto zodpoveda = [&](const QString& x) {
            return ZAHLBENIE_TEXT().match(x).hasMatch() || (s.norma_zapustna && s.norma_zapustna(x).has_value()) ||
                   (ZAVIT_TEXT().match(x).hasMatch() &&
                    (_M_ROZMER().match(x).hasMatch() || !base::figury::zavity(x).empty()));
        };
        if (!zodpoveda(n)) continue;
        // Line by line: a countersink with its angle alone, no second
        // diameter, screw standard or thread beside it, leaves the NC1 with
        // plain holes; every other line the text names stays a warning.
        bool varovat = false;
        for (const QString& riadok : n.split(R_RIADKY, Qt::SkipEmptyParts)) {
            if (!zodpoveda(riadok)) continue;
            const std::optional<QString> uhol = zahlbenie_len_uhol(riadok);
            if (!uhol) {
                varovat = true;
                continue;
            }
            const QString z = zbal_medzery(riadok);
            if (std::any_of(bez_velkosti.begin(), bez_velkosti.end(),
                            [&](const BezVelkosti& b) { return b.text == z; }))
                continue;
            // The hole's diameter: of a hole mark, else its sign's figure
            // among the words ("Ø22 countersunk 90°"), read whole.
            std::vector<double> d = s.priemery_znacky ? s.priemery_znacky(riadok) : priemery_znacky(riadok);
            if (d.empty()) {
                static const QRegularExpression R_ZNAK = zahlbenie_rx(R"(Ø\s*[^\s]+)");
                for (auto it = R_ZNAK.globalMatch(riadok); it.hasNext();)
                    if (const base::figury::Figura f = base::figury::priemer(it.next().captured(0)); f.ok())
                        d.push_back(f.cislo);
            }
            bez_velkosti.push_back({z, *uhol, std::move(d)});
        }
        const QString z = zbal_medzery(t);
        if (varovat && !texty.contains(z)) texty << z;
    }
    for (const BezVelkosti& b : bez_velkosti) {
        const auto jeho = [&](const Vysledok& r) {
            return std::any_of(r.diery.begin(), r.diery.end(), [&](const Diera& h) {
                return h.slot == 0.0 && h.slot_y == 0.0 &&
                       std::any_of(b.priemery.begin(), b.priemery.end(),
                                   [&](double d) { return std::fabs(h.d - d) < 0.6; });
            });
        };
        const bool niektory = std::any_of(out.begin(), out.end(), jeho);
        const QString k = u"výkres spomína zahĺbenie „"_s + base::py::cp_slice(b.text, 0, 60) + u"“"_s +
                          kontrola_zahlbenia_len_uhol(b.uhol);
        for (Vysledok& r : out)
            if (!r.diery.empty() && (!niektory || jeho(r)) && !r.kontrola.contains(k)) r.kontrola << k;
    }
    if (texty.isEmpty()) return;

    // Every thread size of the texts read whole: those that are none are
    // named with the warning, the others choose the parts it is for.
    std::vector<double> mm;
    QStringList zle;
    for (const QString& t : texty) {
        for (const base::figury::Figura& f : base::figury::zavity(t))
            if (f.ok()) mm.push_back(f.cislo);
            else if (const QString v = f.vyhrada(); !zle.contains(v))
                zle << v;
    }
    QStringList citaty;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, texty.size()); ++i)
        citaty << u"„"_s + base::py::cp_slice(texty[i], 0, 60) + u"“"_s;
    const QString chvost = tekla ? u"mimo značiek pohľadov, prevodník ho k dieram nepriradil"_s
                                 : u"pri tomto type výkresu ho prevodník do NC1 nezapisuje"_s;
    const QString varovanie = u"výkres spomína zahĺbenie / závit ("_s + citaty.join(u"; "_s) + u") — "_s + chvost +
                              u", NC1 je bez neho"_s + (zle.isEmpty() ? QString() : u"; "_s + zle.join(u"; "_s)) +
                              u" — overiť"_s;
    auto sedi = [&](const Vysledok& r) {
        for (double M : mm)
            for (const Diera& h : r.diery)
                if (0.8 * M - 0.5 <= h.d && h.d <= M + 2.5) return true;
        return false;
    };
    std::vector<Vysledok*> ciel;
    for (Vysledok& r : out)
        if (!r.diery.empty() && (mm.empty() || sedi(r))) ciel.push_back(&r);
    if (ciel.empty())
        for (Vysledok& r : out)
            if (!r.diery.empty()) ciel.push_back(&r);
    for (Vysledok* r : ciel)
        if (!r->varovania.contains(varovanie)) r->varovania << varovanie;
}

}  // namespace drawing::prevod
