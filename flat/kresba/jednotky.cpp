/*
 * Works out how drawing units relate to millimetres, and names an angle that is written by its leg
 * alone, by testing what the texts claim against the drawn views. A scale, unit or thickness taken
 * from the views is accepted when a section size agrees with it; otherwise the result is empty or
 * carries a Slovak note with the reason. For units, _jednotka reads the header code, has v_mm
 * build a converted copy, scores both drawings with prierez_sedi and lets _rozhodnutie_jednotiek
 * choose between them. _velke_pismo uses the same v_mm to shrink a drawing whose dimension figures
 * are oversized.
 */
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/jednotky_detail.hpp"

#include <algorithm>
#include <cmath>
#include <climits>
#include <set>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/textlayout.hpp"
#include "dxf/tools/transform.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/kd.hpp"
#include "flat/plochy/kd_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "profiles/core/profile_tables.hpp"

namespace flat::kresba {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

}  // namespace

// ---------------------------------------------------------------------------
// Scale of a drawing without dimensions

std::pair<std::optional<double>, QString> _mierka_z_kresby(const std::vector<plochy::Rozsah>& rozsahy, double L,
                                                           const QString& code, double h, double b) {
    // The widest view is taken as the part's drawn length. With no views dl stays 0 and there is
    // no size to compare below, so no scale passes and the last return gives the reason.
    double dl = 0.0;
    for (size_t i = 0; i < rozsahy.size(); ++i)
        if (i == 0 || rozsahy[i].x1 - rozsahy[i].x0 > dl) dl = rozsahy[i].x1 - rozsahy[i].x0;
    const bool plech = code == QLatin1String("B");
    std::vector<double> ok;
    for (double k : plochy::MIERKY) {
        // The tolerance grows with the length: L=3000 allows 3.5 mm, so a view 300.2 wide passes
        // at k=10 (3002). Written as a negated <=, the test also drops a NaN length.
        if (!(std::fabs(dl * k - L) <= 0.5 + 0.001 * L)) continue;
        bool sedi = false;
        if (plech) {
            bool sirka = false, hrubka = false;
            for (const plochy::Rozsah& r : rozsahy) {
                const double vys = r.y1 - r.y0, sir = r.x1 - r.x0;
                sirka = sirka || std::fabs(vys * k - h) <= 1.5;
                // The thickness is compared with the smaller side of a view, so an edge view
                // counts whether it is drawn lying or standing.
                hrubka = hrubka || presne(std::min(vys, sir) * k, b);
            }
            // A plate needs both sizes, though they may come from different views: the face gives
            // the width, an edge view the thickness.
            sedi = sirka && hrubka;
        } else {
            // For other sections one view whose height equals h or b is enough. A size that is 0
            // or not finite is skipped, as it can confirm nothing.
            for (const plochy::Rozsah& r : rozsahy)
                for (double q : {h, b})
                    if (q != 0.0 && std::isfinite(q) && presne((r.y1 - r.y0) * k, q)) sedi = true;
        }
        if (sedi) ok.push_back(k);
    }
    // The scale is returned only when exactly one fits. In the other two cases the first member is
    // empty and the text tells why, so a caller must test the scale and not the text.
    if (ok.size() == 1) {
        const double k = ok.front();
        return {k, u"výkres bez kót — mierka 1:"_s + py::qfmt_g(k) + u" z kresby (dĺžka "_s + py::qfmt_f(dl * k, 2) +
                       u" ~ L="_s + py::qfmt_g(L) +
                       u" z popisu, prierez sedí s profilom), poloha prvkov z presnej kresby"_s};
    }
    if (ok.size() > 1) {
        QStringList m;
        for (double k : ok) m << u"1:"_s + py::qfmt_g(k);
        return {std::nullopt, u"dĺžka aj prierez sedia vo viacerých mierkach ("_s + m.join(u", "_s) + u")"_s};
    }
    return {std::nullopt, u"kreslená dĺžka "_s + py::qfmt_f(dl, 2) + u" s L="_s + py::qfmt_g(L) +
                              u" z popisu a prierezom nesedí v žiadnej štandardnej mierke"_s};
}

// ---------------------------------------------------------------------------
// An angle named by its leg

std::optional<std::pair<QString, QString>> _uholnik_bez_hrubky(const plochy::Texty& texty,
                                                               const std::vector<plochy::Prvky>& sk,
                                                               const std::vector<plochy::Rozsah>& rozsahy,
                                                               std::optional<double> mierka) {
    // Decimal commas become points before the set compares the legs, so "60,5" and "60.5" are one
    // leg and a repeated label does not count as a second angle.
    std::set<QString> ramena;
    for (const plochy::TextovyZaznam& t : texty) {
        const QRegularExpressionMatch mt = plochy::_UHOLNIK_BEZ_HRUBKY_RE().fullmatch(py::strip(t.text));
        if (mt.hasMatch()) ramena.insert(mt.captured(1).replace(QLatin1Char(','), QLatin1Char('.')));
    }
    // Two different legs leave open which one is the part, so nothing is measured.
    if (ramena.size() != 1) return std::nullopt;
    const std::optional<double> a = py::parse_finite(*ramena.begin());
    if (!a) return std::nullopt;
    const std::shared_ptr<const plochy::Susedia> s = plochy::susedia();
    // The measurement is an optional hook of the Susedia record and must be tested before it is
    // called.
    if (!s->hrubka_uholnika_z_prierezu) return std::nullopt;
    const auto [t, z, dovod] = s->hrubka_uholnika_z_prierezu(sk, *a, mierka, rozsahy);
    if (!t || !z) return std::nullopt;
    const QString profil = u"L"_s + py::qfmt_g(*a) + u"x"_s + py::qfmt_g(*t);
    // The name is built from the written leg and the measured thickness (60 and 6 give "L60x6")
    // and is returned only if the section lookup knows it.
    if (!drawing::diery::prierez(profil)) return std::nullopt;
    const QString m = s->text_mierky ? s->text_mierky(z->k) : plochy::_text_mierky(z->k);
    return std::pair{profil, u"výkres uvádza len „L"_s + py::qfmt_g(*a) + u"“ bez hrúbky — hrúbka "_s + py::qfmt_g(*t) +
                                 u" určená z prierezu v kresbe (mierka "_s + m + u", "_s +
                                 QString::number(qulonglong(z->merania.size())) +
                                 u" meraní sedí s katalógom EN 10056-1), profil "_s + profil + u" over"_s};
}

// Gives the reason for refusing an angle named by its leg, or none when no text names such an
// angle. It is meant to follow _uholnik_bez_hrubky returning none, because it repeats the
// measurement but does not test whether the resulting name is a known section.
std::optional<QString> _uholnik_bez_hrubky_odmietnutie(const plochy::Texty& texty, const std::vector<plochy::Prvky>& sk,
                                                       const std::vector<plochy::Rozsah>& rozsahy,
                                                       std::optional<double> mierka) {
    // The leg texts that name an equal-leg angle of the tables, in text order.
    std::vector<std::pair<QString, double>> ramena;
    for (const plochy::TextovyZaznam& t : texty) {
        const QString text = py::strip(t.text);
        const QRegularExpressionMatch mt = plochy::_UHOLNIK_BEZ_HRUBKY_RE().fullmatch(text);
        if (!mt.hasMatch()) continue;
        const std::optional<double> a = py::parse_finite(mt.captured(1).replace(QLatin1Char(','), QLatin1Char('.')));
        if (!a || std::any_of(ramena.begin(), ramena.end(), [&](const auto& r) { return r.first == text; })) continue;
        const auto p = profiles::core::vsetky();
        // A leg counts only if the tables hold an L section with both sides exactly equal to it,
        // so a similar text with a figure no equal-leg angle has gives no refusal.
        const bool uholnik = std::any_of(p.begin(), p.end(), [&](const profiles::core::Profil& x) {
            return x.series == QLatin1String("L") && x.h && x.b && *x.h == *a && *x.b == *a;
        });
        if (uholnik) ramena.emplace_back(text, *a);
    }
    if (ramena.empty()) return std::nullopt;
    if (ramena.size() > 1) {
        QStringList t;
        for (const auto& r : ramena) t << u"„"_s + r.first + u"“"_s;
        return u"výkres uvádza uholníky len ramenom ("_s + t.join(u", "_s) +
               u") bez hrúbky — ktorý je diel a akej hrúbky, sa z kresby neurčí; profil zadaj ručne"_s;
    }
    const auto& [text, a] = ramena.front();
    QString dovod;
    const std::shared_ptr<const plochy::Susedia> s = plochy::susedia();
    if (s->hrubka_uholnika_z_prierezu) {
        const auto [t, z, d] = s->hrubka_uholnika_z_prierezu(sk, a, mierka, rozsahy);
        // A thickness was measured here, so the reason left is that the tables lack the section;
        // otherwise the measurement's own reason is passed on, and it may be empty.
        dovod = t && z ? u"uholník L"_s + py::qfmt_g(a) + u"x"_s + py::qfmt_g(*t) +
                             u" nie je v tabuľke profilov"_s
                       : d;
    } else {
        dovod = u"meranie prierezu nie je v tejto zostave prevodníka"_s;
    }
    return u"výkres uvádza len „"_s + text + u"“ bez hrúbky a hrúbka sa z prierezu v kresbe neurčila"_s +
           (dovod.isEmpty() ? QString() : u" ("_s + dovod + u")"_s) +
           u" — diel nie je plech; profil uholníka (L"_s + py::qfmt_g(a) + u"x…) zadaj ručne"_s;
}

// ---------------------------------------------------------------------------
// Drawing units

std::optional<int> prierez_sedi(dxf::entities::Document& doc, const drawing::diery::Rez& pr, double jednotka) {
    // Returns how many of the section's two sizes the views confirm, 0 to 2, or none when no
    // dimension gives a usable scale. _rozhodnutie_jednotiek treats none and 0 differently, so the
    // two must stay apart.
    const plochy::Texty texty = plochy::zaznamy_textov(doc);
    std::optional<double> m =
        koty_zo_sipok(texty, sipky_kot(doc), std::nullopt, tenke_ciary_modelu(doc), jednotka).second;
    std::vector<double> pomery;
    for (const plochy::Kota& k : koty_z_dimension(doc, jednotka)) {
        // Each dimension gives stated value over drawn distance along its own axis: 200 written
        // over 20 units is 10. Distances of almost nothing are left out so that the division
        // holds.
        const double n = k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y);
        if (n > 1e-6) pomery.push_back(k.hodnota / n);
    }
    // DIMENSION entities take precedence over the scale found from arrows and texts, and the
    // median keeps a single overridden value from shifting it.
    if (!pomery.empty()) m = py::median(pomery);
    if (!m || *m == 0.0 || !std::isfinite(*m)) return std::nullopt;

    std::vector<plochy::Rozsah> rz;
    for (const plochy::Prvky& v : pohlady(doc))
        if (!v.empty()) rz.push_back(rozsah_prvkov(v));
    if (pr.kod == QLatin1String("B")) {
        bool sirka = false, hrubka = false;
        for (const plochy::Rozsah& r : rz) {
            sirka = sirka || std::fabs((r.y1 - r.y0) * *m - pr.h) <= 1.5;
            hrubka = hrubka || presne(std::min(r.y1 - r.y0, r.x1 - r.x0) * *m, pr.b);
        }
        return int(sirka) + int(hrubka);
    }
    // Only view heights are compared here. A size of 0 is not counted, so such a section scores 1
    // at most, while equal h and b are both confirmed by one view.
    int n = 0;
    for (double q : {pr.h, pr.b}) {
        if (q == 0.0) continue;
        if (std::any_of(rz.begin(), rz.end(), [&](const plochy::Rozsah& r) { return presne((r.y1 - r.y0) * *m, q); }))
            ++n;
    }
    return n;
}

// One counter for the whole process, raised by v_mm after each successful read; it is atomic so
// that concurrent reads are counted correctly.
std::atomic<long long>& _citania_v_mm() {
    static std::atomic<long long> n{0};
    return n;
}

// Takes a path and not a document: the copy is built from what citaj_pripravene returns, and a
// factor applied to another Dokument is not part of it. The returned Dokument takes over ownership
// of the copy.
dd::Dokument v_mm(const QString& path, double f) {
    dd::Citanie c = dd::citaj_pripravene(path);
    ++_citania_v_mm();
    const dxf::geom::Matrix44 m = dxf::geom::Matrix44::scale(f);
    dxf::entities::Layout& msp = c.doc->modelspace();
    // The loop runs over a snapshot because delete_entity changes the layout on the way.
    for (dxf::entities::Entity* e : msp.snapshot()) {
        try {
            dxf::tools::transform(*e, m);
        } catch (const std::exception&) {
            // An entity that cannot be transformed is removed; left in, it would stand at the old
            // size among scaled ones.
            msp.delete_entity(e);
        }
    }
    plochy::zvacsenie_kopie(*c.doc, f);
    return dd::Dokument(std::move(c.doc));
}

namespace {

// The unit code's millimetres and name (a value beyond the codes has none).
std::pair<std::optional<double>, QString> jednotka_kodu(long long ins) {
    // The range is checked before narrowing to int: 4294967297 would otherwise typically turn into
    // code 1.
    const int kod = ins >= 0 && ins <= 1000 ? int(ins) : -1;
    std::optional<double> f;
    if (auto it = plochy::JEDNOTKY_MM().find(kod); it != plochy::JEDNOTKY_MM().end()) f = it->second;
    const QString nazov = plochy::NAZVY_JEDNOTIEK().count(kod) ? plochy::NAZVY_JEDNOTIEK().at(kod) : QString();
    return {f, nazov};
}

}  // namespace

JednotkyHlavicky jednotky_hlavicky(const dxf::entities::Document& doc) {
    JednotkyHlavicky j;
    // A header without $INSUNITS is read as code 0.
    j.kod = doc.header().has("$INSUNITS") ? dxf::tags::to_int(doc.header().get("$INSUNITS"), 0) : 0;
    std::tie(j.mm, j.nazov) = jednotka_kodu(j.kod);
    return j;
}

// Decides from the scores alone, without touching a drawing. sedi_mm is the score of the drawing
// as it stands, sedi_k that of the converted copy.
RozhodnutieJednotiek _rozhodnutie_jednotiek(long long ins, const QString& profil, bool prierez,
                                            std::optional<int> sedi_mm, std::optional<int> sedi_k) {
    const auto [f, nazov] = jednotka_kodu(ins);
    if (f && *f == 1.0) return {};
    if (!prierez && !f) return {};
    // Without a known unit, inches are the one alternative tried, and only when there is a section
    // to test them with.
    const double kand = f.value_or(25.4);
    const QString ins_t = QString::number(ins);
    const QString zaciatok = u"jednotky výkresu: "_s + nazov + u" ($INSUNITS = "_s + ins_t + u") — prepočítané na mm"_s;
    if (!prierez) return {true, kand, zaciatok};
    const int mm = sedi_mm.value_or(0), kk = sedi_k.value_or(0);
    // The conversion must score strictly better: 2 against 1 converts, 1 against 1 falls through
    // to the tie rules below.
    if (kk >= 1 && kk > mm) {
        if (f) return {true, kand, zaciatok + u", prierez "_s + profil + u" sedí"_s};
        return {true, kand,
                u"výkres bez jednotiek ($INSUNITS "_s + ins_t + u"): prierez "_s + profil +
                    u" sedí až po prepočte z palcov (× 25,4) — prepočítané na mm"_s};
    }
    // The section can overrule the header: a file marked as inches whose section fits only as
    // drawn stays unconverted.
    if (mm >= 1 && mm > kk) {
        if (f)
            return {false, 1.0,
                    u"$INSUNITS = "_s + ins_t + u" ("_s + nazov + u"), ale prierez "_s + profil + u" sedí v mm — výkres je v mm"_s};
        return {};
    }
    // Both scores missing means there was nothing to measure with, so the header's unit is
    // followed. A measured 0 does not qualify.
    if (f && !sedi_mm && !sedi_k) return {true, kand, zaciatok + u" (bez kót na overenie)"_s};
    // The section fits as drawn and in the unit alike (dimensions that
    // scale by the unit): the header's unit holds, the geometry is in it.
    if (f && mm >= 1 && mm == kk)
        return {true, kand, zaciatok + u", prierez "_s + profil + u" sedí v oboch — platí jednotka hlavičky"_s};
    // Reached when neither side fits although something was measured, or when there is no known
    // unit and the scores do not favour one side.
    return {};
}

std::tuple<double, QString, dd::Dokument> _jednotka(const dd::Dokument& doc, const QString& path,
                                                   const QString& profil) {
    const JednotkyHlavicky jh = jednotky_hlavicky(*doc);
    const long long ins = jh.kod;
    const std::optional<double> f = jh.mm;
    std::optional<drawing::diery::Rez> pr;
    if (!profil.isEmpty()) pr = drawing::diery::prierez(profil);
    // Millimetres, and a drawing without known units or section, are decided
    // from the header alone.
    if ((f && *f == 1.0) || (!pr && !f)) return {1.0, QString(), doc};
    // Must stay the same fallback as in _rozhodnutie_jednotiek, since the factor returned comes
    // from there while the copy is scaled by this one.
    const double kand = f.value_or(25.4);
    // The copy is needed before the decision because its score is part of it; the early return
    // above spares millimetre drawings this second read.
    const dd::Dokument doc_k = v_mm(path, kand);
    std::optional<int> sedi_mm, sedi_k;
    if (pr) {
        sedi_mm = prierez_sedi(*doc, *pr, 1.0);
        sedi_k = prierez_sedi(*doc_k, *pr, kand);
    }
    const RozhodnutieJednotiek r = _rozhodnutie_jednotiek(ins, profil, pr.has_value(), sedi_mm, sedi_k);
    return {r.faktor, r.poznamka, r.prepocitat ? doc_k : doc};
}

// ---------------------------------------------------------------------------
// Oversized dimension text

std::pair<dd::Dokument, QString> _velke_pismo(const dd::Dokument& doc, const QString& path) {
    // The number texts of the model space, read as the text records read
    // them; a text whose stored height is 0 tells nothing of its size and is
    // not counted.
    // A number standing on a label's line right of it is the part's mark
    // ("3x P10x150-250  1001"), written in the labels' font: no figure of a
    // dimension.
    struct Text {
        QString text;
        double x, y, h;
    };
    std::vector<Text> texty;
    for (const dxf::entities::Entity* e : doc->modelspace().query("TEXT MTEXT")) {
        const QString text = py::strip(dxf::entities::shown_text(*e));
        const double h = dxf::entities::shown_height(*e);
        // An MTEXT stands where its attachment puts its first line.
        const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
        if (!text.isEmpty()) texty.push_back({text, p.x, p.y, h});
    }
    // Holds pointers into texty, which must not grow or be reordered from here on.
    std::vector<const Text*> stitky;
    for (const Text& t : texty)
        if (plochy::_STITOK_PLECHU_RE().zaciatok(t.text) || plochy::_stitok_plechu2(t.text).hasMatch() ||
            plochy::_STITOK_PROFILU_RE().cely(t.text))
            stitky.push_back(&t);
    const auto znacka_stitku = [&](const Text& t) {
        return std::any_of(stitky.begin(), stitky.end(), [&](const Text* s) {
            const double dx = t.x - s->x;
            // The reach follows the label's length: "3x P10x150-250" has 14 characters, so at
            // height 5 a number up to 90 units to the right and at most 1 unit off the line is its
            // mark. A label of height 0 claims none.
            return s->h > 0 && std::fabs(t.y - s->y) <= 0.2 * s->h && std::fabs(t.h - s->h) <= 0.2 * s->h && dx > 0 &&
                   dx <= (double(py::cp_len(s->text)) + 4.0) * s->h;
        });
    };
    std::vector<double> vysky;
    for (const Text& t : texty) {
        if (!plochy::cislo_textu(t.text) || znacka_stitku(t)) continue;
        if (t.h != 0.0 && std::isfinite(t.h)) vysky.push_back(t.h);
    }
    // Fewer than three figures are too few to judge the lettering by, and the drawing is returned
    // as it came.
    if (vysky.size() < 3) return {doc, QString()};
    const double med = py::median(vysky);
    if (med <= 8.0) return {doc, QString()};
    // Brings the median height to 3: figures 30 high give a factor of 0.1. As only medians above 8
    // get here, the factor is below 0.375 and can only shrink.
    const double f = 3.0 / med;
    const dd::Dokument doc_f = v_mm(path, f);
    // v_mm drops entities it cannot transform, so an empty model space means nothing usable was
    // left and the given document is kept.
    if (doc_f->modelspace().empty()) return {doc, QString()};
    return {doc_f, u"písmo kót "_s + py::qfmt_g(med) + u" jednotiek — výkres zmenšený "_s + py::qfmt_g(f) + u"× (ako list v mm)"_s};
}

}  // namespace flat::kresba
