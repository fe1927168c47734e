#include "order/vypalky_dxf/spracuj.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>

#include <QSet>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/tools/hatch.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/ucet.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/diery/tabulka_dielov.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/vypalky_dxf/popis.hpp"
#include "order/vypalky_dxf/popis_detail.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"
#include "profiles/prierez/plech.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;
using drawing::diery::Vysledok;

namespace {

QString n_(long long n) { return QString::number(n); }

// Distinct names, code-point order, joined and cut to `k` characters.
QString zoznam_vrstiev(QStringList mena, qsizetype k) {
    std::stable_sort(mena.begin(), mena.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
    mena.erase(std::unique(mena.begin(), mena.end()), mena.end());
    return py::cp_slice(mena.join(QStringLiteral(", ")), 0, k);
}

std::pair<double, double> stred(const Slucka& s) {
    if (s.kruh) return {s.kruh->cx, s.kruh->cy};
    return {(s.bbox[0] + s.bbox[2]) / 2.0, (s.bbox[1] + s.bbox[3]) / 2.0};
}

// A drawing that would be a flame-cutting file but for captions whose key
// no flame-cutting file writes (or a caption's value that is no figure):
// one manual record naming them, instead of a diagnosis that names none.
// Only captions ("key: value", "key value") and texts naming a grade
// ("Note S235") count: other free text is a drawing's.
std::vector<Vysledok> bez_popisu(const QString& stem, const QStringList& nezname) {
    static const py::Re SO_SLOVOM_POCTU(QStringLiteral(R"(\S.*\s(?:x|×|pcs?|stk|ks)\.?\s*$)"), py::RE_I);
    QStringList popisy;
    for (const QString& t : nezname)
        if (_KLUC_HODNOTA().zaciatok(t) || _KLUC_MEDZERA_HODNOTA().zaciatok(t) || SO_SLOVOM_POCTU.cely(t) ||
            base::figury::tvar(t) || !drawing::slovnik::akosti_textu(t).isEmpty())
            popisy << t;
    if (popisy.isEmpty() || popisy.size() != nezname.size()) return {};
    Vysledok r(stem, 0, QString(), 0.0);
    r.zdroj = ZDROJ;
    flat::plochy::cely_list(r);  // the file as a whole is unread
    r.kontrola << QStringLiteral("výkres 1:1 bez hrúbok čiar ako výpalok, popis „") +
                      popisy.mid(0, 5).join(QStringLiteral("“, „")) +
                      QStringLiteral(
                          "“ však výpalok neuvádza (počet, hrúbka, profil, akosť, pozícia) — popis prevodník "
                          "nečíta, ručne");
    return {r};
}

// What the file itself states of a part's size: its parts table's rows of
// the part's mark, and its plate designation, each with a width and a
// length ("PL10*200" over 300; "PL10*200-300"), as written.
struct UvedenyRozmer {
    QString co;
    double sirka = 0.0, dlzka = 0.0;
};

std::vector<UvedenyRozmer> uvedene_rozmery(const Vysledok& r, const std::vector<flat::plochy::RiadokTabulky>& riadky) {
    const auto kluc = [](const QString& z) { return py::upper(py::split(z).join(QString())); };
    std::vector<UvedenyRozmer> out;
    for (const flat::plochy::RiadokTabulky& t : riadky) {
        if (!t.zdroj.contains(flat::plochy::ZDROJ_TABULKY) || kluc(t.znacka) != kluc(r.pozicia)) continue;
        const std::optional<drawing::diery::Rez> rez = drawing::diery::prierez(QString(t.profil).replace(u',', u'.'));
        if (!rez || rez->kod != QLatin1String("B") || !(rez->h > 0) || !t.dlzka || !(*t.dlzka > 0)) continue;
        QStringList c{py::strip(t.znacka), t.profil, py::qfmt_g(*t.dlzka) + QStringLiteral(" mm")};
        out.push_back({QStringLiteral("riadok tabuľky dielov „") + c.join(QStringLiteral(" · ")) + QStringLiteral("“"),
                       rez->h, *t.dlzka});
    }
    if (const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(r.profil); o && o->sirka) {
        const std::optional<double> d = o->dlzka ? o->dlzka : o->za_pomlckou;
        if (d && *d > 0) out.push_back({QStringLiteral("popis „") + r.profil + QStringLiteral("“"), *o->sirka, *d});
    }
    return out;
}

// A plate's stated width and length against the drawn one, either way round.
bool rozmer_sedi(const UvedenyRozmer& u, const Vysledok& r) {
    using drawing::diery::dlzky_sedia;
    return (dlzky_sedia(u.sirka, r.h) && dlzky_sedia(u.dlzka, r.dlzka)) ||
           (dlzky_sedia(u.sirka, r.dlzka) && dlzky_sedia(u.dlzka, r.h));
}

}  // namespace

std::vector<Vysledok> spracuj(const QString& path, const dxf::entities::Document* doc, const SluzbyVypalku& sluzby) {
    drawing::diely::Dokument vlastny;
    std::unique_lock<std::recursive_mutex> zamok;
    if (!doc) {
        // The shared reading of the file: one thread at a time reads it.
        vlastny = drawing::diely::nacitaj(path);
        zamok = std::unique_lock<std::recursive_mutex>(drawing::diely::zamok_dokumentu(*vlastny));
        doc = vlastny.get();
    }
    const QString stem = flat::kresba::kmen_suboru(path);

    QStringList nezname, ine;
    const auto rozober = [&](const dxf::entities::Document& d) {
        nezname.clear();
        ine.clear();
        std::optional<RozborVypalku> a = sluzby.rozbor(d, false, &nezname, &ine);
        if (!a) {
            const std::optional<order::zakazka_kontext::ZNazvu> zn = order::zakazka_kontext::z_nazvu_suboru(stem);
            if (zn && zn->hrubka && *zn->hrubka != 0.0) a = sluzby.rozbor(d, true, nullptr, &ine);
        }
        return a;
    };
    std::optional<RozborVypalku> rb = rozober(*doc);
    // What the file holds that no scaling takes (a solid, a region) is gone
    // from a copy scaled to millimetres: named as the file holds it.
    const QStringList ine_v_subore = ine;
    // A file drawn in other units is read as its geometry times the unit, a
    // fresh reading scaled to millimetres, as a flat drawing is.
    // A file that cannot be read afresh stays in its units, refused.
    double jednotka = 1.0;
    bool neprepocitany = false;
    drawing::diely::Dokument v_mm;
    std::unique_lock<std::recursive_mutex> zamok_v_mm;
    if (!rb) {
        // Its parts table, captions and loops may be a flame-cutting file's
        // only at the sizes they have in millimetres (a table's rows a few
        // tenths of a centimetre apart): the copy in millimetres is read.
        const QStringList nezname_v_subore = nezname;
        const double f = mm_hlavicky_vypalku(*doc);
        rb = rozbor_suboru_v_mm(path, *doc, f, rozober, v_mm);
        if (!rb) {
            nezname = nezname_v_subore;
            return bez_popisu(stem, nezname);
        }
        jednotka = f;
    } else {
        jednotka = mm_vypalku(*doc, *rb);
    }
    if (jednotka != 1.0 && !v_mm) {
        try {
            v_mm = flat::kresba::v_mm(path, jednotka);
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            jednotka = 1.0;
            neprepocitany = true;
        }
    }
    if (v_mm) {
        zamok_v_mm = std::unique_lock<std::recursive_mutex>(drawing::diely::zamok_dokumentu(*v_mm));
        rb = rozober(*v_mm);
        if (!rb) return bez_popisu(stem, nezname);
        QSet<QString> mam(ine.begin(), ine.end());
        for (const QString& t : ine_v_subore)
            if (!mam.contains(t)) {
                mam.insert(t);
                ine << t;
            }
    }
    const dxf::entities::Document* povodny_doc = doc;
    if (v_mm) doc = v_mm.get();
    // The hatches and attribute definitions the reading left out: every
    // part of the file manual, naming them (a fill may mark a hole or a
    // cut-out, a definition a caption the file does not show as written).
    QStringList vyplne;  // the hatches that fill the plate as its loops bound it
    const auto s_inymi = [&](std::vector<Vysledok> rs) {
        if (jednotka != 1.0) {
            const flat::kresba::JednotkyHlavicky jh = flat::kresba::jednotky_hlavicky(*povodny_doc);
            const QString jednotky =
                QStringLiteral("jednotky výkresu: ") + jh.nazov + QStringLiteral(" ($INSUNITS = ") + n_(jh.kod) + u')';
            const QString t = jednotky + QStringLiteral(
                                             " — prepočítané na mm; výpalok má byť kresba 1 : 1 v mm a či jednotky "
                                             "hlavičky platia, sa z kresby overiť nedá (súbor v mm s inou hlavičkou by "
                                             "dal iný plech), ručne");
            // The file's own parts table, read in the copy in millimetres
            // (its rows a few tenths of a unit apart in the file's units).
            std::vector<flat::plochy::RiadokTabulky> riadky;
            if (v_mm) {
                try {
                    riadky = order::tabulky_dxf::riadky_tabuliek(*v_mm, path);
                } catch (const drawing::ChybaZlozitosti&) {
                    throw;
                } catch (const std::exception&) {
                    riadky.clear();  // tables that cannot be read confirm nothing
                }
            }
            // Scaled, but never written on the header's word alone: a file in
            // millimetres under another header gives a plate of other sizes.
            // Where the file's own statement of the plate's width and length
            // (its parts table, its designation) agrees with the plate scaled
            // by the header's unit, the file confirms its units; one that
            // disagrees is named beside the scaled plate.
            for (Vysledok& r : rs) {
                const std::vector<UvedenyRozmer> uvedene = r.kod == QLatin1String("B") && r.h > 0 && r.dlzka > 0
                                                               ? uvedene_rozmery(r, riadky)
                                                               : std::vector<UvedenyRozmer>{};
                QStringList ine_rozmery;
                for (const UvedenyRozmer& u : uvedene)
                    if (!rozmer_sedi(u, r))
                        ine_rozmery << u.co + QStringLiteral(" uvádza ") + py::qfmt_g(u.sirka) + QStringLiteral(" × ") +
                                           py::qfmt_g(u.dlzka);
                const QString plech = QStringLiteral("plech ") + py::qfmt_g(py::round(r.dlzka, 2)) +
                                      QStringLiteral(" × ") + py::qfmt_g(py::round(r.h, 2));
                if (!uvedene.empty() && ine_rozmery.isEmpty()) {
                    r.info.prepend(jednotky + QStringLiteral(" — prepočítané na mm: ") + plech +
                                   QStringLiteral(", ako ho uvádza ") + uvedene.front().co +
                                   QStringLiteral(" — jednotky hlavičky potvrdené údajmi výkresu"));
                } else if (!ine_rozmery.isEmpty()) {
                    r.kontrola.prepend(jednotky + QStringLiteral(" — prepočítané na mm dávajú ") + plech +
                                       QStringLiteral(", ") + ine_rozmery.join(QStringLiteral("; ")) +
                                       QStringLiteral(" — či jednotky hlavičky platia, sa určiť nedá; ručne"));
                } else {
                    r.kontrola.prepend(t);
                }
                // The account holds the file as drawn: what each part was
                // read from, in the file's units.
                if (!r._ucet.v) continue;
                auto u = std::make_shared<drawing::diery::UcetDielu>(*r._ucet.v);
                for (auto* oblasti : {&u->oblasti, &u->okolie})
                    for (std::array<double, 4>& o : *oblasti)
                        for (double& x : o) x /= jednotka;
                r._ucet.v = std::move(u);
            }
        }
        if (!vyplne.isEmpty())
            for (Vysledok& r : rs)
                r.info << QStringLiteral("obrys dielu vyplnený šrafou (") + vyplne.join(QStringLiteral("; ")) +
                              QStringLiteral(") — výplň bez hrany, nečíta sa");
        if (!ine.isEmpty())
            for (Vysledok& r : rs)
                r.kontrola << QStringLiteral("výpalok obsahuje prvky, ktoré výpalok nemá (") +
                                  ine.mid(0, 5).join(QStringLiteral("; ")) +
                                  (ine.size() > 5 ? QStringLiteral("; ďalších ") + QString::number(ine.size() - 5)
                                                  : QString()) +
                                  QStringLiteral(") — nečítali sa, ručne");
        return rs;
    };
    const std::vector<Slucka>& sl = rb->slucky;
    const size_t n = sl.size();
    // A hatch every boundary of which is one of the file's loops, the
    // largest among them (the plate's outline, its holes as islands), draws
    // the plate filled: no edge, nothing the file states. Any other keeps
    // the file manual (it may mark a hole or a cut-out).
    if (!ine.isEmpty() && n > 0) {
        size_t najvacsia = 0;
        for (size_t i = 1; i < n; ++i)
            if (std::fabs(sl[i].plocha) > std::fabs(sl[najvacsia].plocha)) najvacsia = i;
        const auto ta_ista = [](const std::array<double, 4>& a, const dxf::geom::BoundingBox& b) {
            const double t = std::max(0.1, 0.001 * std::max(a[2] - a[0], a[3] - a[1]));
            return std::fabs(a[0] - b.extmin.x) <= t && std::fabs(a[1] - b.extmin.y) <= t &&
                   std::fabs(a[2] - b.extmax.x) <= t && std::fabs(a[3] - b.extmax.y) <= t;
        };
        for (const dxf::entities::Entity* e : doc->modelspace().query("HATCH")) {
            const auto* h = e->as<dxf::tools::Hatch>();
            if (!h) continue;
            const dxf::tags::Vec3 z = h->extrusion();
            if (!(std::fabs(z.x) < 1e-9 && std::fabs(z.y) < 1e-9 && z.z > 0)) continue;
            std::vector<dxf::tools::Path> obrysy;
            try {
                obrysy = dxf::tools::boundary_contours(h->data(), h->elevation());
            } catch (const std::exception&) {
                continue;  // boundaries that cannot be read fill nothing known
            }
            bool vsetky = !obrysy.empty(), s_obrysom = false;
            for (const dxf::tools::Path& o : obrysy) {
                const dxf::geom::BoundingBox b = o.bbox();
                bool nasla = false;
                for (size_t i = 0; b.has_data && i < n && !nasla; ++i)
                    if (ta_ista(sl[i].bbox, b)) {
                        nasla = true;
                        s_obrysom = s_obrysom || i == najvacsia;
                    }
                vsetky = vsetky && nasla;
            }
            if (!vsetky || !s_obrysom) continue;
            const QString opis =
                QString::fromUtf8("šrafa (HATCH) v hladine „") + e->dxf().get_str("layer") + QString::fromUtf8("“");
            if (const qsizetype k = ine.indexOf(opis); k >= 0) {
                ine.removeAt(k);
                vyplne << opis;
            }
        }
    }

    // Containment tree: the parent is the smallest enclosing loop.
    std::vector<std::optional<size_t>> rodic(n);
    for (size_t i = 0; i < n; ++i) {
        double najmensia = std::numeric_limits<double>::infinity();
        for (size_t j = 0; j < n; ++j) {
            if (i == j || !v_nej(sl[i], sl[j])) continue;
            const double a = std::fabs(sl[j].plocha);
            if (a < najmensia) {
                najmensia = a;
                rodic[i] = j;
            }
        }
    }
    std::vector<std::vector<size_t>> deti(n);
    for (size_t i = 0; i < n; ++i)
        if (rodic[i]) deti[*rodic[i]].push_back(i);
    std::vector<size_t> vonkajsie, ostrovy;
    for (size_t i = 0; i < n; ++i) {
        if (!rodic[i]) {
            vonkajsie.push_back(i);
            continue;
        }
        if (!rodic[*rodic[i]]) continue;
        if (sl[i].kruh && _stadion(sl[*rodic[i]])) continue;
        ostrovy.push_back(i);
    }
    auto [kriziky, zvysok] = _krizik(rb->otvorene);
    const std::vector<TextVypalku>& texty = rb->texty;

    // Holes or cut-outs that nothing surrounds: the outline is missing.
    bool bez_obrysu = false;
    for (size_t i : vonkajsie)
        if (_HLADINY_DIER().cely(sl[i].vrstva)) bez_obrysu = true;
    if (bez_obrysu) {
        const PopisDielu p = _popis_dielu(texty);
        Vysledok r(p.poz.value_or(stem), p.pocet && *p.pocet > 0 ? *p.pocet : 1, p.profil.value_or(QString()), 0.0);
        r.zdroj = ZDROJ;
        QStringList vrstvy;
        for (size_t i : vonkajsie) vrstvy << sl[i].vrstva;
        r.kontrola << QStringLiteral("výpalok bez obrysu dielu — ") + n_(static_cast<long long>(vonkajsie.size())) +
                          QStringLiteral(" slučiek v hladinách dier / výrezov (") + zoznam_vrstiev(vrstvy, 40) +
                          QStringLiteral(") nič neobopína, ručne");
        return s_inymi({r});
    }

    // Identical outlines: one part. Besides the signature, the children of
    // every copy must map onto those of the first under one of the four
    // symmetries of the box, so that plates with holes in other places stay
    // parts of their own.
    auto podpis = [&](size_t i) {
        Podpis p;
        p.useky = static_cast<int>(sl[i].useky.size());
        p.plocha = py::round_half_even(std::fabs(sl[i].plocha));
        p.sirka = py::round(sl[i].bbox[2] - sl[i].bbox[0], 1);
        p.vyska = py::round(sl[i].bbox[3] - sl[i].bbox[1], 1);
        for (size_t d : deti[i]) p.deti.push_back(py::round_half_even(std::fabs(sl[d].plocha)));
        std::sort(p.deti.begin(), p.deti.end());
        return p;
    };
    auto deti_sedia = [&](size_t a, size_t b) {
        const double wa = sl[a].bbox[2] - sl[a].bbox[0], ha = sl[a].bbox[3] - sl[a].bbox[1];
        for (int sym = 0; sym < 4; ++sym) {
            std::vector<bool> pouzite(deti[a].size(), false);
            bool vsetky = true;
            for (size_t db : deti[b]) {
                auto [x, y] = stred(sl[db]);
                x -= sl[b].bbox[0];
                y -= sl[b].bbox[1];
                if (sym & 1) x = wa - x;
                if (sym & 2) y = ha - y;
                const double plocha = py::round_half_even(std::fabs(sl[db].plocha));
                bool najdene = false;
                for (size_t k = 0; k < deti[a].size(); ++k) {
                    if (pouzite[k]) continue;
                    auto [xa, ya] = stred(sl[deti[a][k]]);
                    xa -= sl[a].bbox[0];
                    ya -= sl[a].bbox[1];
                    if (std::fabs(xa - x) <= TOL && std::fabs(ya - y) <= TOL &&
                        py::round_half_even(std::fabs(sl[deti[a][k]].plocha)) == plocha) {
                        pouzite[k] = najdene = true;
                        break;
                    }
                }
                if (!najdene) {
                    vsetky = false;
                    break;
                }
            }
            if (vsetky) return true;
        }
        return false;
    };
    int kopie = 1;
    if (vonkajsie.size() > 1) {
        const Podpis prvy = podpis(vonkajsie[0]);
        bool rovnake = true;
        for (size_t k = 1; k < vonkajsie.size() && rovnake; ++k)
            rovnake = podpis(vonkajsie[k]) == prvy && deti_sedia(vonkajsie[0], vonkajsie[k]);
        // Outlines each with a mark of its own inside, the marks all
        // different, are parts of their own, however alike they are drawn.
        if (rovnake) {
            std::set<QString> znacky;
            bool kazdy = true;
            for (size_t i : vonkajsie) {
                std::vector<TextVypalku> vnutri;
                for (const TextVypalku& t : texty)
                    if (obsahuje(sl[i], t.x, t.y)) vnutri.push_back(t);
                const base::figury::BezZapisu skusa;  // each part's reading notes its own
                const std::optional<QString> z = vnutri.empty() ? std::nullopt : _popis_dielu(vnutri).poz;
                if (z) znacky.insert(*z);
                else
                    kazdy = false;
            }
            if (kazdy && znacky.size() == vonkajsie.size()) rovnake = false;
        }
        if (rovnake) {
            kopie = static_cast<int>(vonkajsie.size());
            vonkajsie.resize(1);
        }
    }

    // Texts: inside an outline, else to the nearest box.
    std::map<size_t, std::vector<TextVypalku>> texty_k;
    for (size_t i : vonkajsie) texty_k[i];
    if (vonkajsie.size() == 1) {
        texty_k[vonkajsie[0]] = texty;
    } else {
        for (const TextVypalku& t : texty) {
            std::optional<size_t> kam;
            for (size_t i : vonkajsie)
                if (obsahuje(sl[i], t.x, t.y)) {
                    kam = i;
                    break;
                }
            if (!kam) {
                double naj = std::numeric_limits<double>::infinity();
                for (size_t i : vonkajsie) {
                    const auto& b = sl[i].bbox;
                    const double dx = std::max({b[0] - t.x, 0.0, t.x - b[2]});
                    const double dy = std::max({b[1] - t.y, 0.0, t.y - b[3]});
                    const double d = dx * dx + dy * dy;
                    if (d < naj) {
                        naj = d;
                        kam = i;
                    }
                }
            }
            texty_k[*kam].push_back(t);
        }
    }

    // Outlines drawn apart from the one whose description stands inside it,
    // with no text of their own: the described plate is the file's part, the
    // others are named in a row of their own. (A nest's one
    // description beside its plates describes them all.)
    std::vector<size_t> navyse;  // the outlines beside the described one
    if (vonkajsie.size() > 1) {
        std::vector<size_t> s_popisom;
        bool ostatne_bez_textu = true;
        for (size_t i : vonkajsie) {
            const base::figury::BezZapisu skusa;  // the part's reading notes what it takes
            const PopisDielu p = _popis_dielu(texty_k[i]);
            const bool vnutri = std::all_of(texty_k[i].begin(), texty_k[i].end(),
                                            [&](const TextVypalku& t) { return obsahuje(sl[i], t.x, t.y); });
            if (((p.profil && !p.profil->isEmpty()) || (p.hrubka && *p.hrubka != 0.0)) && vnutri)
                s_popisom.push_back(i);
            else if (!texty_k[i].empty())
                ostatne_bez_textu = false;
        }
        // Only outlines drawn apart from the plate: one that touches its box
        // may be a piece of it.
        const bool oddelene = s_popisom.size() == 1 && std::all_of(vonkajsie.begin(), vonkajsie.end(), [&](size_t i) {
                                  const auto& p = sl[s_popisom.front()].bbox;
                                  const auto& b = sl[i].bbox;
                                  return i == s_popisom.front() || b[0] > p[2] + TOL || b[2] < p[0] - TOL ||
                                         b[1] > p[3] + TOL || b[3] < p[1] - TOL;
                              });
        if (oddelene && ostatne_bez_textu) {
            for (size_t i : vonkajsie)
                if (i != s_popisom.front()) navyse.push_back(i);
            vonkajsie = s_popisom;
        }
    }

    // The outline each circle of a radius below 0 lies in (none: in none).
    std::vector<std::optional<size_t>> vlastnik_kruhu;
    for (const Kruh& k : rb->zaporne_kruhy) {
        std::optional<size_t> kam;
        for (size_t j : vonkajsie)
            if (obsahuje(sl[j], k.cx, k.cy)) {
                kam = j;
                break;
            }
        vlastnik_kruhu.push_back(kam);
    }
    const PopisDielu popis_vsetko = _popis_dielu(texty);
    PamatSurodencov pamat;
    std::vector<Vysledok> out;
    for (size_t poradove = 0; poradove < vonkajsie.size(); ++poradove) {
        const size_t i = vonkajsie[poradove];
        VstupDielu v;
        v.path = path;
        v.obrys = &sl[i];
        for (size_t d : deti[i]) v.vnutri.push_back(sl[d]);
        for (const BodVypalku& b : rb->body)
            if (obsahuje(sl[i], b.x, b.y)) v.body.push_back(b);
        for (const BodVypalku& b : kriziky)
            if (obsahuje(sl[i], b.x, b.y)) v.kriziky.push_back(b);
        v.texty = texty_k[i];
        v.poradie = vonkajsie.size() > 1 ? QStringLiteral("-") + n_(static_cast<long long>(poradove + 1)) : QString();
        v.priemery = rb->priemery;
        v.pismo = rb->pismo;
        v.prazdne = rb->prazdne;
        // A plate drawn turned against the axes is read in its own frame:
        // turned back about the origin by the direction of its longest edge,
        // its inner loops and points with it.
        std::optional<Slucka> vo_vlastnom;
        if (const std::optional<drawing::diery::NatocenieObrysu> n = _natocenie(sl[i])) {
            const double a = -n->uhol * (std::numbers::pi / 180.0);
            vo_vlastnom = _otocena(sl[i], a);
            v.obrys = &*vo_vlastnom;
            for (Slucka& s : v.vnutri) s = _otocena(s, a);
            const double c = std::cos(a), sn = std::sin(a);
            for (std::vector<BodVypalku>* body : {&v.body, &v.kriziky})
                for (BodVypalku& b : *body) {
                    const double x = b.x * c - b.y * sn, y = b.x * sn + b.y * c;
                    b.x = x, b.y = y;
                }
            v.natocenie = n;
            v.oblast = sl[i].bbox;
        }
        if (!sluzby.diel) throw base::Error(std::string("flame-cut part builder not connected"));
        Vysledok r = sluzby.diel(v);
        // Circles of a radius below 0 inside the outline, or in none: named,
        // ten at most.
        {
            QStringList kruhy;
            size_t ich = 0;
            for (size_t c = 0; c < rb->zaporne_kruhy.size(); ++c) {
                if (vlastnik_kruhu[c] && *vlastnik_kruhu[c] != i) continue;
                const Kruh& k = rb->zaporne_kruhy[c];
                if (++ich <= 10)
                    kruhy << QStringLiteral("kružnica so stredom x ") + py::qfmt_g(k.cx) + QStringLiteral(", y ") +
                                 py::qfmt_g(k.cy) + QStringLiteral(" a polomerom ") + py::qfmt_g(k.r);
            }
            if (ich > 10) kruhy << QStringLiteral("ďalších ") + n_(static_cast<long long>(ich - 10));
            if (ich)
                r.varovania << QStringLiteral("výpalok: ") + kruhy.join(QStringLiteral("; ")) +
                                   (ich == 1 ? QStringLiteral(" vynechaná (polomer nie je kladný) — NC1 ju nemá")
                                             : QStringLiteral(" vynechané (polomer nie je kladný) — NC1 ich nemá")) +
                                   QStringLiteral(", overiť kresbu");
        }

        for (size_t j : ostrovy) {
            if (rodic[*rodic[j]] != i) continue;
            const Slucka& a = sl[j];
            const Slucka& b = sl[*rodic[j]];
            QString text;
            if (a.kruh && b.kruh && std::hypot(a.kruh->cx - b.kruh->cx, a.kruh->cy - b.kruh->cy) < TOL)
                text = QStringLiteral("výpalok: sústredné kružnice Ø") + py::qfmt_g(2.0 * b.kruh->r) +
                       QStringLiteral(" a Ø") + py::qfmt_g(2.0 * a.kruh->r) +
                       QStringLiteral(" — zahĺbenie / osadenie? hĺbka ani uhol vo výpalku nie sú, ručne");
            else
                text = QStringLiteral("výpalok: vo výreze je ďalšia slučka (ostrov) — ručne");
            if (!r.kontrola.contains(text)) r.kontrola << text;
        }
        if (kopie > 1)
            r.varovania << QStringLiteral("výpalok má ") + n_(kopie) +
                               QStringLiteral(" rovnaké obrysy — NC1 je jeden diel tohto tvaru, počet kusov (") +
                               n_(r.pocet) + QStringLiteral(" ks") +
                               (popis_vsetko.pocet && *popis_vsetko.pocet != 0 ? QStringLiteral(" z popisu")
                                                                               : QString()) +
                               QStringLiteral(") overiť");
        QString povodny;
        if (!rb->prazdne.isEmpty() || v.vnutri.empty())
            povodny =
                sluzby.povodny ? sluzby.povodny(path, sl[i], static_cast<int>(v.vnutri.size()), &pamat) : QString();
        if (!rb->prazdne.isEmpty()) {
            QString t = QStringLiteral("hladina ") + py::cp_slice(rb->prazdne.join(QStringLiteral(", ")), 0, 40) +
                        QStringLiteral(
                            " je vo výpalku prázdna (CAD ju zakladá len s dierami / výrezmi) — diery boli z "
                            "výpalku asi vymazané (vŕtajú sa zvlášť); NC1 ich nemá, doplniť podľa výkresu "
                            "dielu");
            if (!povodny.isEmpty()) t += QStringLiteral("; ") + povodny;
            r.varovania << t;
        } else if (!povodny.isEmpty()) {
            r.varovania << QStringLiteral("výpalok nemá žiadne otvory, ale ") + povodny;
        }
        out.push_back(std::move(r));
    }

    // Messages of the whole file.
    std::vector<Retaz> ohyby, zvysne;
    for (auto& ch : zvysok) (_HLADINY_OHYBU().hladaj(ch.second) ? ohyby : zvysne).push_back(ch);
    QStringList spolocne_k;
    if (!ohyby.empty()) {
        QStringList vrstvy;
        for (const auto& ch : ohyby) vrstvy << ch.second;
        spolocne_k << QStringLiteral("výpalok ohýbaného plechu — ") + n_(static_cast<long long>(ohyby.size())) +
                          QStringLiteral(" čiar ohybu (hladina ") + zoznam_vrstiev(vrstvy, 40) +
                          QStringLiteral("), uhol a polomer ohybu výpalok neudáva, ručne");
    }
    if (!zvysne.empty()) {
        QStringList vrstvy;
        long long useky = 0;
        for (const auto& ch : zvysne) {
            vrstvy << ch.second;
            useky += static_cast<long long>(ch.first.size());
        }
        spolocne_k << QStringLiteral("výpalok: ") + n_(static_cast<long long>(zvysne.size())) +
                          QStringLiteral(" neuzavretých čiar / reťazí (") + n_(useky) +
                          QStringLiteral(" úsekov, hladina ") + zoznam_vrstiev(vrstvy, 40) +
                          QStringLiteral(") — obrys sa nedá spoľahlivo uzavrieť, ručne");
    }
    if (out.size() > 1) {
        long long s_popisom = 0;
        for (size_t i : vonkajsie) {
            // An outline whose texts state its thickness is described, the
            // thickness read or not: one that cannot be read is its own
            // record's error, never a doubt over which text is whose.
            const PopisDielu p = _popis_dielu(texty_k[i]);
            if ((p.profil && !p.profil->isEmpty()) || (p.hrubka && *p.hrubka != 0.0) || p.hrubka_text ||
                !p.ine_hrubky.isEmpty())
                ++s_popisom;
        }
        if (s_popisom != static_cast<long long>(out.size()))
            spolocne_k << QStringLiteral("výpalok s ") + n_(static_cast<long long>(out.size())) +
                              QStringLiteral(" obrysmi, popis dielu len pri ") + n_(s_popisom) +
                              QStringLiteral(" — ktorý popis patrí ktorému obrysu, sa nedá určiť jednoznačne, ručne");
    }
    for (Vysledok& r : out) r.kontrola << spolocne_k;
    // The outlines beside the described plate: a row of their own naming
    // each.
    if (!navyse.empty()) {
        Vysledok z(stem + QStringLiteral("-nevzate"), 0, QString(), 0.0);
        z.zdroj = ZDROJ;
        QStringList mena;
        for (size_t j : navyse) {
            const auto& b = sl[j].bbox;
            if (mena.size() < 8)
                mena << QStringLiteral("uzavretý obrys x ") + py::qfmt_g(b[0]) + QStringLiteral("…") +
                            py::qfmt_g(b[2]) + QStringLiteral(", y ") + py::qfmt_g(b[1]) + QStringLiteral("…") +
                            py::qfmt_g(b[3]);
        }
        z.kontrola << QStringLiteral("výpalok: vedľa popísaného dielu ") + mena.join(QStringLiteral("; ")) +
                          QStringLiteral(" bez popisu dielu — diel z neho nie je v žiadnom zázname, ručne");
        // It reads nothing of the drawing: what the account finds damaged
        // there stands by no part.
        flat::plochy::poznac_ucet(z, {}, 0.0, {});
        out.push_back(std::move(z));
    }

    // Units of no known length are refused; an inch or foot header over
    // sizes only millimetres give is read in millimetres, with a warning.
    const flat::kresba::JednotkyHlavicky jh = flat::kresba::jednotky_hlavicky(*povodny_doc);
    if (jh.kod != 0 && jh.kod != 4 && jednotka == 1.0 && flat::plochy::mm_suboru(*povodny_doc, 1.0) == 1.0) {
        const QString nazov = !jh.nazov.isEmpty() ? jh.nazov : QStringLiteral("kód ") + n_(jh.kod);
        if (jh.mm && !neprepocitany) {
            QString t = HLASENIE_HLAVICKA_MM;
            t.replace(QStringLiteral("{nazov}"), nazov);
            for (Vysledok& r : out) r.varovania.prepend(t);
        } else {
            const QString t = QStringLiteral("jednotky výkresu: ") + nazov + QStringLiteral(" ($INSUNITS = ") +
                              n_(jh.kod) +
                              QStringLiteral(") — výpalok má byť kresba 1 : 1 v mm, rozmery NC1 by boli zlé; ručne");
            for (Vysledok& r : out) r.kontrola.prepend(t);
        }
    }
    if (!rb->osi.isEmpty()) {
        QString zoznam = rb->osi.mid(0, 5).join(QStringLiteral("; "));
        if (rb->osi.size() > 5) zoznam += QStringLiteral("; a ďalších ") + n_(rb->osi.size() - 5);
        for (Vysledok& r : out)
            r.varovania << QStringLiteral("osi a stredové čiary výkresu (") + zoznam +
                               QStringLiteral(") nie sú hranou výpalku — nečítali sa; overiť");
    }
    if (!rb->dvakrat.isEmpty()) {
        QString zoznam = rb->dvakrat.mid(0, 5).join(QStringLiteral("; "));
        if (rb->dvakrat.size() > 5) zoznam += QStringLiteral("; a ďalších ") + n_(rb->dvakrat.size() - 5);
        for (Vysledok& r : out)
            r.info << QStringLiteral("hrana obrysu nakreslená dvakrát (") + zoznam + QStringLiteral(") — vzatá raz");
    }
    if (rb->znacenie != 0)
        for (Vysledok& r : out)
            r.info << QStringLiteral("značenie výpalku (") + n_(rb->znacenie) +
                          QStringLiteral(" čiar v hladinách značenia) NC1 nenesie");
    return s_inymi(std::move(out));
}

}  // namespace order::vypalky_dxf
