#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/jednotky_detail.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat::stitky {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// Two views of one part stand aligned: left and right edges within 0.6.
constexpr double ZAROVNANE_CASTI = 0.6;

QString prvy_riadok(const QString& t) { return py::splitlines(t).value(0); }

}  // namespace

double _vzd_bbox(double px, double py, const plochy::Rozsah& bb) {
    const double dx = std::max({bb.x0 - px, 0.0, px - bb.x1});
    const double dy = std::max({bb.y0 - py, 0.0, py - bb.y1});
    return std::sqrt(dx * dx + dy * dy);
}

QString _druh_popisu(const QString& popis) {
    // A plate's section whose figures no reading takes ("PL ½x190x700") still
    // describes a part, whose reading names them (profiles::prierez::ako_plech).
    if (plochy::_ZVAROK_RE().hladaj(popis)) return QStringLiteral("zvarok");
    // A plate's word of the one list ("Blech", "Tôle", "Lamiera", "Blacha"),
    // a plate's designation by its thickness alone too ("P12mm", "BL12").
    // So does a plate's designation whose thickness is written in a word
    // before its other figures ("PL zweix200x700"): a sheet of two headers,
    // one of them so, was no sheet of headers and lost its sound part.
    static const py::Re SLOVOM(QString::fromUtf8(R"re(\b(?:PL|BL|FL)[^\S\r\n]*[^\W\d_]+[^\S\r\n]*[x×*][^\S\r\n]*\d)re"),
                               0);
    if (plochy::PROFIL_RE().hladaj(popis) || plochy::_PLECH_RE().hladaj(popis) ||
        drawing::slovnik::PLECH_SLOVO_RE().hladaj(popis) || profiles::prierez::ako_plech(popis) ||
        profiles::prierez::najdi_plech(popis, true) || SLOVOM.hladaj(popis))
        return QStringLiteral("diel");
    // A plate's thickness alone after its caption or sign ("t = 12 mm",
    // "Dicke: 12"), as a title block states a plate: its size is the view's.
    if (kresba::hrubka_samotna(popis)) return QStringLiteral("diel");
    return QStringLiteral("ine");
}

void _zorad_kotvy(plochy::Kotvy& kotvy) {
    std::stable_sort(kotvy.begin(), kotvy.end(), [](const plochy::Kotva& a, const plochy::Kotva& b) {
        if (a->y != b->y) return a->y > b->y;
        return a->x < b->x;
    });
}

// ---------------------------------------------------------------------------
// Sheets of described parts

std::variant<std::vector<plochy::CastListu>, QString> _casti_listu(
    dxf::entities::Document& doc, const plochy::Texty& texty,
    const std::vector<std::pair<QString, plochy::Bod>>& popisky, double jednotka) {
    std::vector<plochy::Kota> koty =
        kresba::koty_zo_sipok(texty, kresba::sipky_kot(doc), std::nullopt, kresba::tenke_ciary_modelu(doc), jednotka)
            .first;
    for (const plochy::Kota& k : kresba::koty_z_dimension(doc, jednotka)) koty.push_back(k);
    const std::vector<plochy::Prvky> sk = kresba::pohlady(doc, koty);
    if (sk.empty()) return u"vo výkrese sa nenašiel pohľad dielu"_s;
    std::vector<plochy::Rozsah> rz;
    for (const plochy::Prvky& v : sk) rz.push_back(kresba::rozsah_prvkov(v));

    std::vector<QString> poz;
    std::map<QString, plochy::Bod> bod;
    for (const auto& [p, b] : popisky)
        if (!bod.count(p)) {
            poz.push_back(p);
            bod[p] = b;
        }

    std::map<QString, int> semena;
    for (const QString& p : poz) {
        int naj = 0;
        double d_naj = 0.0;
        for (int i = 0; i < int(rz.size()); ++i) {
            const double d = _vzd_bbox(bod[p].x, bod[p].y, rz[size_t(i)]);
            if (i == 0 || d < d_naj) naj = i, d_naj = d;
        }
        semena[p] = naj;
    }
    {
        std::set<int> videne;
        for (const QString& p : poz)
            if (!videne.insert(semena[p]).second) return u"dva popisy dielov sú najbližšie tomu istému pohľadu"_s;
    }
    auto zarovnane = [&](int a, int b) {
        return std::fabs(rz[size_t(a)].x0 - rz[size_t(b)].x0) <= ZAROVNANE_CASTI &&
               std::fabs(rz[size_t(a)].x1 - rz[size_t(b)].x1) <= ZAROVNANE_CASTI;
    };
    for (const QString& p1 : poz)
        for (const QString& p2 : poz)
            if (py::cp_less(p1, p2) && zarovnane(semena[p1], semena[p2]))
                return u"popisy "_s + p1 + u" a "_s + p2 + u" sú pri pohľadoch toho istého dielu (zarovnané pohľady)"_s;

    std::map<QString, std::vector<int>> skup;
    std::vector<bool> v_skupine(rz.size(), false);
    std::set<int> semeno;
    for (const QString& p : poz) {
        skup[p] = {semena[p]};
        v_skupine[size_t(semena[p])] = true;
        semeno.insert(semena[p]);
    }
    for (int i = 0; i < int(rz.size()); ++i) {
        if (semeno.count(i)) continue;
        std::vector<QString> pri;
        for (const QString& p : poz)
            if (zarovnane(semena[p], i)) pri.push_back(p);
        if (pri.size() == 1) {
            skup[pri.front()].push_back(i);
            v_skupine[size_t(i)] = true;
        }
    }
    for (int i = 0; i < int(rz.size()); ++i) {
        if (v_skupine[size_t(i)]) continue;
        const double cx = (rz[size_t(i)].x0 + rz[size_t(i)].x1) / 2.0, cy = (rz[size_t(i)].y0 + rz[size_t(i)].y1) / 2.0;
        const QString* naj = nullptr;
        double d_naj = 0.0;
        for (const QString& p : poz) {
            double d = INFINITY;
            for (int j : skup[p]) d = std::min(d, _vzd_bbox(cx, cy, rz[size_t(j)]));
            if (!naj || d < d_naj) naj = &p, d_naj = d;
        }
        skup[*naj].push_back(i);
        v_skupine[size_t(i)] = true;
    }
    std::map<QString, plochy::Rozsah> bb;
    for (const QString& p : poz) {
        plochy::Rozsah r = rz[size_t(skup[p].front())];
        for (int j : skup[p]) {
            r.x0 = std::min(r.x0, rz[size_t(j)].x0), r.y0 = std::min(r.y0, rz[size_t(j)].y0);
            r.x1 = std::max(r.x1, rz[size_t(j)].x1), r.y1 = std::max(r.y1, rz[size_t(j)].y1);
        }
        bb[p] = r;
    }
    std::map<QString, plochy::Texty> texty_casti;
    for (const plochy::TextovyZaznam& t : texty) {
        const QString* naj = nullptr;
        double d_naj = 0.0;
        for (const QString& p : poz) {
            const double d = std::min(_vzd_bbox(t.x, t.y, bb[p]), std::hypot(t.x - bod[p].x, t.y - bod[p].y));
            if (!naj || d < d_naj) naj = &p, d_naj = d;
        }
        texty_casti[*naj].push_back(t);
    }
    std::vector<plochy::CastListu> out;
    for (const QString& p : poz) {
        std::vector<int> idx = skup[p];
        std::sort(idx.begin(), idx.end());
        plochy::CastListu c{p};
        for (int i : idx) c.pohlady.push_back(sk[size_t(i)]);
        c.texty = texty_casti[p];
        out.push_back(std::move(c));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Position balloons

std::optional<Kruzok> kruzok(const dxf::entities::Entity& e) {
    int oblukov = 0, textov = 0, spolu = 0;
    std::unique_ptr<dxf::entities::Entity> text;
    try {
        dxf::tools::virtual_entities(e, [&](std::unique_ptr<dxf::entities::Entity> v) {
            ++spolu;
            if (spolu > 6) return false;
            const std::string_view t = v->dxftype();
            if (t == "ARC") ++oblukov;
            if (t == "TEXT" || t == "MTEXT") {
                ++textov;
                text = std::move(v);
            }
            return true;
        });
    } catch (const drawing::ChybaZlozitosti&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (oblukov != 2 || spolu > 6 || textov != 1) return std::nullopt;
    const bool mtext = text->type() == dxf::entities::TypeId::MText;
    Kruzok k;
    k.text = py::split(dxf::entities::shown_text(*text)).join(u' ');
    // A mark has a digit: a letter alone in a circle is a section's or a
    // detail's sign.
    if (!std::any_of(k.text.begin(), k.text.end(), [](QChar c) { return c.isDigit(); }) || k.text.size() > 12)
        return std::nullopt;
    // The mark read whole, in the sheet's form: at most three capitals, then
    // groups of at most four digits (a letter after each but the first)
    // joined by "-", ".", "/" or "_" ("006", "SG1", "00-7").
    static const py::Re FORMA(QStringLiteral(R"re((?:[A-Z]{1,3})?\d{1,4}(?:[-./_]\d{1,4}[A-Za-z]?){0,3})re"));
    const base::figury::Figura z = base::figury::znacka(k.text, {}, 12);
    k.znacka = z.znacka;
    if (!z.ok()) k.chyba = z.vyhrada();
    else if (!FORMA.cely(base::figury::so_spojovnikom(z.znacka)))
        k.chyba =
            u"„"_s + k.text + u"“ nie je značka pozície (najviac tri veľké písmená a skupiny najviac štyroch číslic)"_s;
    k.vys = dxf::entities::shown_height(*text);
    if (k.vys == 0.0 || !std::isfinite(k.vys)) k.vys = 2.5;
    const dxf::tags::Vec3 p = mtext ? text->dxf().get_vec3("insert") : dxf::tools::text_point(*text);
    k.x = p.x;
    k.y = p.y;
    return k;
}

std::pair<plochy::Kotvy, int> kruzky_listu(const dxf::entities::Document& doc, const plochy::Texty& texty) {
    struct Kruzok {
        QString poz;
        double x, y, vys;
        QString handle;
        std::optional<int> popis;
    };
    std::vector<Kruzok> kruzky;
    int vsetky = 0;
    for (const dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        // A balloon whose text is no mark anchors nothing: the sheet's
        // account names it.
        const std::optional<stitky::Kruzok> k = kruzok(*e);
        if (!k || !k->chyba.isEmpty()) continue;
        ++vsetky;
        kruzky.push_back({k->znacka, k->x, k->y, k->vys, e->handle(), std::nullopt});
    }

    // Descriptions: a horizontal text to the right of the mark, on its line.
    std::vector<std::optional<bool>> je_popis(texty.size());
    auto popisny = [&](size_t i) {
        if (!je_popis[i]) {
            const QString& t = texty[i].text;
            je_popis[i] =
                plochy::POCET_RE().hladaj(t) || plochy::PROFIL_RE().hladaj(t) || plochy::_PLECH_RE().hladaj(t);
        }
        return *je_popis[i];
    };
    for (Kruzok& k : kruzky) {
        std::optional<size_t> naj;
        double dy_naj = 0.0;
        for (size_t i = 0; i < texty.size(); ++i) {
            const plochy::TextovyZaznam& t = texty[i];
            if (t.rot != 0) continue;
            const double dx = t.x - k.x, dy = std::fabs(t.y - k.y);
            if (!(0 < dx && dx <= 5 * k.vys) || !(dy <= 3 * k.vys)) continue;
            if (naj && !(dy < dy_naj)) continue;
            if (!popisny(i)) continue;
            naj = i;
            dy_naj = dy;
        }
        if (naj) k.popis = int(*naj);
    }

    std::vector<int> poradie;
    std::map<int, std::vector<const Kruzok*>> skup;
    for (const Kruzok& k : kruzky) {
        if (!k.popis) continue;
        if (!skup.count(*k.popis)) poradie.push_back(*k.popis);
        skup[*k.popis].push_back(&k);
    }
    plochy::Kotvy kotvy;
    for (int popis : poradie) {
        std::vector<const Kruzok*> ks = skup[popis];
        std::stable_sort(ks.begin(), ks.end(), [](const Kruzok* a, const Kruzok* b) { return a->y > b->y; });
        const QString& txt = texty[size_t(popis)].text;
        auto k = std::make_shared<plochy::KotvaListu>();
        k->poz = ks.front()->poz;
        k->x = ks.front()->x;
        k->y = ks.front()->y;
        k->vys = ks.front()->vys;
        k->handle = ks.front()->handle;
        k->popis = popis;
        k->y_b = ks.front()->y;
        for (const Kruzok* b : ks) {
            k->y_b = std::min(k->y_b, b->y);
            k->krouzky << b->handle;
        }
        k->druh = _druh_popisu(txt);
        // The mirrored pieces the description asks for, their count read
        // whole ("1x wie gezeichnet / 1x spiegelbildlich"): a count that is
        // no count, or two of them, is the part's error naming them.
        const std::optional<base::figury::Zrkadlo> zr = base::figury::zrkadlo(txt);
        const bool wie = base::figury::zrkadlo(txt, base::figury::Slovnik::ako_nakreslene).has_value();
        const std::optional<int> sp_pocet = zr ? zr->pocet : std::nullopt;
        if (zr && !zr->chyba.isEmpty()) {
            k->chyba = u"krúžok "_s + ks.front()->poz + u" s popisom „"_s + prvy_riadok(txt) + u"“: "_s + zr->chyba +
                       u" — diel z pohľadu pod ním sa nečítal, ručne"_s;
        } else if (ks.size() == 2 && wie && sp_pocet) {
            k->zrkadlo = plochy::ZrkadloKotvy{ks[1]->poz, *sp_pocet};
        } else if (ks.size() >= 2) {
            QStringList znacky;
            for (const Kruzok* b : ks) znacky << b->poz;
            k->chyba = u"krúžky "_s + znacky.join(u", "_s) + u" majú jeden spoločný popis „"_s + prvy_riadok(txt) +
                       u"“ bez „wie gezeichnet / spiegelbildlich“ — ktorý kus je ktorý, výkres neurčuje"_s;
        } else if (sp_pocet) {
            k->zrkadlo = plochy::ZrkadloKotvy{std::nullopt, *sp_pocet};
        }
        kotvy.push_back(std::move(k));
    }
    _zorad_kotvy(kotvy);
    return {kotvy, vsetky};
}

// ---------------------------------------------------------------------------
// Position headings

namespace {

// A heading's mark begins with its digits, or with its letters joined to
// them by a separator ("A-12", "HP_7"); letters joined to digits ("HEA200",
// "PL10") begin a section, no mark.
bool zaciatok_znacky_nadpisu(const QString& z) {
    static const py::Re ODDELENE(u"[A-Za-z]{1,3}[-./_]\\d"_s);
    return !z.isEmpty() && (z.front().isDigit() || ODDELENE.zaciatok(z));
}

}  // namespace

NadpisyZKusov nadpisy_z_kusov(const plochy::Texty& texty) {
    const py::Re& NADPIS = plochy::NADPIS_DIELU_RE();
    auto nadpis = [&](const plochy::TextovyZaznam& t) {
        const QRegularExpressionMatch m = NADPIS.match(t.text);
        return m.hasMatch() && zaciatok_znacky_nadpisu(m.captured(1)) ? std::optional(m) : std::nullopt;
    };
    // The texts of each baseline height and row, by x: a heading's pieces
    // are looked for among its row's texts only.
    std::map<std::pair<long long, long long>, std::vector<size_t>> riadky;
    auto kluc = [](const plochy::TextovyZaznam& t) {
        const double h = t.h > 0 ? t.h : 1.0;
        return std::pair{std::llround(std::log(h) * 10.0), std::llround(t.y / (0.5 * h))};
    };
    for (size_t i = 0; i < texty.size(); ++i) {
        const plochy::TextovyZaznam& t = texty[i];
        if (t.rot != 0 || !std::isfinite(t.x) || !std::isfinite(t.y) || !(t.h > 0)) continue;
        riadky[kluc(t)].push_back(i);
    }
    for (auto& [k, r] : riadky)
        std::sort(r.begin(), r.end(), [&](size_t a, size_t b) { return texty[a].x < texty[b].x; });
    plochy::Texty out = texty;
    std::vector<char> kus(texty.size(), 0);
    std::map<size_t, std::vector<std::pair<double, double>>> body;  // by the heading's index in `texty`
    for (size_t i = 0; i < texty.size(); ++i) {
        const plochy::TextovyZaznam& t = texty[i];
        if (t.rot != 0 || kus[i] || !(t.h > 0) || !std::isfinite(t.x) || !std::isfinite(t.y)) continue;
        const std::optional<QRegularExpressionMatch> m = nadpis(t);
        if (!m || !py::strip(m->captured(2)).isEmpty() || t.text.contains(u'\n')) continue;
        // Its row's neighbours: the key's row and those next to it.
        std::vector<size_t> kandidati;
        const auto [kh, ky] = kluc(t);
        for (long long dy = -1; dy <= 1; ++dy)
            if (const auto it = riadky.find({kh, ky + dy}); it != riadky.end())
                for (size_t j : it->second)
                    if (j != i && texty[j].x > t.x && std::fabs(texty[j].y - t.y) <= 0.2 * t.h &&
                        std::fabs(texty[j].h - t.h) <= 0.2 * t.h)
                        kandidati.push_back(j);
        std::sort(kandidati.begin(), kandidati.end(), [&](size_t a, size_t b) { return texty[a].x < texty[b].x; });
        QString spolu = t.text;
        // The pieces along a line from its first: each beginning within its
        // predecessor's length and four heights of it.
        const auto pozdlz = [&](const std::vector<size_t>& riadok, const plochy::TextovyZaznam* pred) {
            for (size_t j : riadok) {
                const plochy::TextovyZaznam& u = texty[j];
                if (kus[j] || nadpis(u) || py::strip(u.text).isEmpty() || u.text.contains(u'\n')) break;
                if (u.x - pred->x > (double(py::cp_len(pred->text)) + 4.0) * t.h) break;
                spolu += u'\n' + py::strip(u.text);
                kus[j] = 1;
                body[i].emplace_back(u.x, u.y);
                pred = &u;
            }
        };
        pozdlz(kandidati, &t);
        if (body.find(i) == body.end()) {
            // A heading written in lines of its own, one under another (its
            // description and its count each a text, as an MTEXT heading
            // writes its lines): each line's baseline within a line's
            // spacing under the one above (5/3 of a letter height, as a
            // note spaces its lines, and a little over), its first piece
            // where the heading begins. The pieces below go by lines as the
            // one reading of a note's pieces groups them.
            const double rozstup = 1.75 * t.h;
            double dno = t.y;
            for (;;) {
                std::vector<size_t> pas;
                for (long long dh = -2; dh <= 2; ++dh) {
                    const double h2 = 0.5 * std::exp(double(kh + dh) / 10.0);
                    const long long y0 = std::llround((dno - rozstup) / h2) - 1;
                    const long long y1 = std::llround((dno - 0.5 * t.h) / h2) + 1;
                    for (long long ry = y0; ry <= y1; ++ry)
                        if (const auto it = riadky.find({kh + dh, ry}); it != riadky.end())
                            for (size_t j : it->second)
                                if (j != i && !kus[j] && texty[j].y >= dno - rozstup && texty[j].y < dno - 0.5 * t.h &&
                                    texty[j].x >= t.x - t.h && std::fabs(texty[j].h - t.h) <= 0.2 * t.h)
                                    pas.push_back(j);
                }
                std::vector<drawing::diely::KusTextu> kusy_pasu;
                for (size_t j : pas) kusy_pasu.push_back({{texty[j].x, texty[j].y}, texty[j].h, 0.0});
                const std::optional<std::vector<std::vector<size_t>>> riadky_pasu =
                    drawing::diely::riadky_kusov(kusy_pasu);
                if (!riadky_pasu) break;
                const auto riadok = std::find_if(riadky_pasu->begin(), riadky_pasu->end(), [&](const auto& r) {
                    return std::fabs(texty[pas[r.front()]].x - t.x) <= t.h;
                });
                if (riadok == riadky_pasu->end()) break;
                std::vector<size_t> kusy_riadku;
                for (size_t k : *riadok) kusy_riadku.push_back(pas[k]);
                const size_t pred = body[i].size();
                const plochy::TextovyZaznam& prvy = texty[kusy_riadku.front()];
                pozdlz(kusy_riadku, &prvy);
                if (body[i].size() == pred) break;
                dno = prvy.y;
            }
            if (body[i].empty()) body.erase(i);
        }
        out[i].text = spolu;
    }
    NadpisyZKusov z;
    z.texty.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        if (kus[i]) continue;
        if (const auto it = body.find(i); it != body.end()) z.kusy[z.texty.size()] = std::move(it->second);
        z.texty.push_back(std::move(out[i]));
    }
    return z;
}

plochy::Kotvy nadpisy_listu(const plochy::Texty& texty) {
    // A heading word and the whole token after it: a mark the sheet's
    // headings never have still names its heading, which must not lose its
    // part, and a mark is never cut at a separator ("Pos. 4-02").
    const py::Re& NADPIS = plochy::NADPIS_DIELU_RE();
    // The sheet's form of a mark: digit groups of at most four with a
    // letter after each, joined by "-", ".", "/" or "_" ("12a", "4-02", "001"),
    // its letters before them joined so too ("A-12").
    static const py::Re ZNACKA(
        QStringLiteral(R"re((?:[A-Za-z]{1,3}[-./_])?\d{1,4}[A-Za-z]?(?:[-./_]\d{1,4}[A-Za-z]?){0,3})re"));
    // A mark followed by another group of digits ("Pos. 4 02 Blech"): which
    // of them is the mark the heading does not say.
    // So is one a blank parts from its letter or from a separator and its
    // digits ("Pos. 12 A Blech", "Pos. 12 / 1 Blech"), as every reader of a
    // mark after its caption reads it; a section or a figure's letter after
    // the mark ("Pos. 3 L 80x8", "Pos. 4 t = 8", "Pos. 12 - PL10*200") is
    // its description, and so is a count after a dash ("Pos. 12 - 4 Stk.").
    static const py::Re CISLA_ZA(
        u"\\d+(?:[-./_]\\d+)*(?=\\s|$)|[^\\W\\d_](?=[ \\t]*(?:\\n|$)|[ \\t]+[^\\W\\d_])|"_s
        u"[./_][ \\t]*\\d+(?=\\s|$)|[-\u2010-\u2015\u2212][ \\t]*\\d+(?=[ \\t]*(?:\\n|$))"_s);
    struct Kandidat {
        size_t i;
        QString poz, popis, druh;
        plochy::PocetPopisu pocet;
        bool znacka;
        bool otoceny = false;  // a heading turned off the sheet's lines
    };
    std::vector<Kandidat> kand;
    bool uvadzaju = false;  // some heading of the sheet states a count
    for (size_t i = 0; i < texty.size(); ++i) {
        const plochy::TextovyZaznam& t = texty[i];
        const QRegularExpressionMatch m = NADPIS.match(t.text);
        // A sheet's heading mark begins with its digits (or its letters
        // joined to them by a separator).
        if (!m.hasMatch() || !zaciatok_znacky_nadpisu(m.captured(1))) continue;
        const base::figury::Figura z = base::figury::znacka(m.captured(1));
        plochy::PocetPopisu pocet = plochy::pocet_popisu(m.captured(2));
        // The part's kind from the description before its count: words after
        // the count ("3x je Baugruppe") name no kind of the part.
        const QString prvy = py::split(pocet.text).value(0);
        const qsizetype od = prvy.isEmpty() ? -1 : m.captured(2).indexOf(prvy);
        // A mark a blank splits is the heading's mark as stated ("12 A"),
        // never its first group.
        const QRegularExpressionMatch za = CISLA_ZA.match(m.captured(2));
        Kandidat k{i,
                   za.hasMatch() ? m.captured(1) + u' ' + py::split(za.captured(0)).join(u' ') : m.captured(1),
                   m.captured(2),
                   _druh_popisu(od > 0 ? m.captured(2).left(od) : m.captured(2)),
                   std::move(pocet),
                   z.ok() && ZNACKA.cely(base::figury::so_spojovnikom(z.znacka)) && !za.hasMatch(),
                   t.rot != 0};
        if (!k.otoceny) uvadzaju = uvadzaju || !k.pocet.text.isEmpty();
        kand.push_back(std::move(k));
    }
    // A heading turned off the sheet's lines beside headings standing on
    // them still holds its field, its part manual quoting it: the reading of
    // a sheet's headings takes them as they stand. Alone it is a single
    // part's description, read by that part's reading.
    if (std::all_of(kand.begin(), kand.end(), [](const Kandidat& c) { return c.otoceny; })) kand.clear();
    plochy::Kotvy kotvy;
    for (const Kandidat& c : kand) {
        const plochy::TextovyZaznam& t = texty[c.i];
        const bool vzaty = c.znacka && c.pocet.n && !c.otoceny;
        // A heading not taken still holds its field: one that states a count
        // the sheet's form does not read, one whose mark no heading has, or
        // one without a count where the others state theirs. A text that
        // names no part and states no count is no heading.
        if (!vzaty) {
            const bool diel = c.druh == QLatin1String("diel");
            if (!(diel || !c.pocet.text.isEmpty())) continue;
            if (c.znacka && c.pocet.text.isEmpty() && !uvadzaju) continue;
            if (c.otoceny && !c.znacka) continue;
        }
        auto k = std::make_shared<plochy::KotvaListu>();
        k->poz = c.poz;
        k->x = t.x;
        k->y = t.y;
        k->y_b = t.y;
        k->vys = t.h;
        k->popis = int(c.i);
        k->druh = c.druh;
        k->nadpis = true;
        k->n = c.pocet.n ? *c.pocet.n : 0;
        if (!vzaty) {
            const QString nadpis = u"nadpis „"_s + py::split(t.text).join(u" "_s) + u"“"_s;
            if (c.otoceny)
                k->chyba = nadpis + u" je otočený o "_s + QString::number(t.rot) +
                           u"° (nadpisy listu stoja vodorovne) — ku ktorému pohľadu patrí, sa z neho neurčí"_s;
            else if (!c.znacka)
                k->chyba =
                    nadpis + u": značka „"_s + c.poz +
                    u"“ nie je značka pozície listu (skupiny najviac štyroch číslic s písmenom, oddelené „-“, „.“, "_s
                    u"„/“ alebo „_“, a nič ďalšie za ňou)"_s;
            else if (!c.pocet.chyba.isEmpty())
                k->chyba = nadpis + u" "_s + c.pocet.chyba;
            else if (!c.pocet.text.isEmpty() && [&] {
                         const base::figury::BezZapisu len_skuska;
                         return base::figury::pocet(c.pocet.text).ok();
                     }())
                // A whole count where the sheet's headings do not write it.
                k->chyba = nadpis + u": počet „"_s + c.pocet.text +
                           u"“ nestojí za bodkami popisu ani na vlastnom riadku (napr. „... 2x“)"_s;
            else if (const std::optional<QString> menia = base::figury::menia_pocet(c.pocet.text))
                k->chyba = nadpis + u": "_s + base::figury::vyhrada_menia(c.pocet.text, *menia);
            else if (!c.pocet.text.isEmpty())
                k->chyba =
                    nadpis + u": „"_s + c.pocet.text + u"“ neudáva počet kusov (celé číslo od 1, napr. „... 2x“)"_s;
            else
                k->chyba = nadpis + u" neuvádza počet kusov (iné nadpisy listu ho uvádzajú, napr. „... 2x“)"_s;
            k->chyba += u" — diel z pohľadu pod ním sa nečítal, ručne"_s;
        }
        // The mirrored pieces the heading asks for, read whole or named.
        if (const std::optional<base::figury::Zrkadlo> zr =
                base::figury::zrkadlo(c.popis, base::figury::Slovnik::zrkadlo, true)) {
            if (zr->pocet) k->zrkadlo = plochy::ZrkadloKotvy{std::nullopt, *zr->pocet, zr->podiel};
            else if (k->chyba.isEmpty())
                k->chyba = u"nadpis „"_s + py::split(t.text).join(u" "_s) + u"“: "_s + zr->chyba +
                           u" — diel z pohľadu pod ním sa nečítal, ručne"_s;
        }
        kotvy.push_back(std::move(k));
    }
    _zorad_kotvy(kotvy);
    return kotvy;
}

// ---------------------------------------------------------------------------
// The heading's angle against the drawn end view

std::optional<std::tuple<double, double, double>> _uholnik_z_kresby(dxf::entities::Document& doc) {
    for (const plochy::Prvky& v : kresba::pohlady(doc)) {
        if (v.empty()) continue;
        const plochy::Rozsah r = kresba::rozsah_prvkov(v);
        const double w = r.x1 - r.x0, h = r.y1 - r.y0;
        if (w < 10 || h < 10 || std::max(w, h) > 3 * std::min(w, h)) continue;
        std::vector<const plochy::Prvok::L*> vod, zvi;
        for (const plochy::Prvok& p : v) {
            const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>();
            if (!l || p.lt() == plochy::Lt::Dashed) continue;
            if (std::fabs(l->y1 - l->y2) < 0.05) vod.push_back(l);
            if (std::fabs(l->x1 - l->x2) < 0.05) zvi.push_back(l);
        }
        std::vector<const plochy::Prvok::L*> hv, vz;
        for (const plochy::Prvok::L* l : vod)
            if (std::fabs(std::fabs(l->x2 - l->x1) - w) < 0.05 && std::min(std::fabs(l->y1 - r.y0), std::fabs(l->y1 - r.y1)) < 0.05)
                hv.push_back(l);
        for (const plochy::Prvok::L* l : zvi)
            if (std::fabs(std::fabs(l->y2 - l->y1) - h) < 0.05 && std::min(std::fabs(l->x1 - r.x0), std::fabs(l->x1 - r.x1)) < 0.05)
                vz.push_back(l);
        if (hv.size() != 1 || vz.size() != 1) continue;
        const double yh = hv.front()->y1, xv = vz.front()->x1;
        std::vector<double> t_h, t_v;
        for (const plochy::Prvok::L* l : vod) {
            const double d = std::fabs(l->y1 - yh);
            if (0.05 < d && d < h / 3 && std::fabs(l->x2 - l->x1) > w / 2) t_h.push_back(d);
        }
        for (const plochy::Prvok::L* l : zvi) {
            const double d = std::fabs(l->x1 - xv);
            if (0.05 < d && d < w / 3 && std::fabs(l->y2 - l->y1) > h / 2) t_v.push_back(d);
        }
        if (t_h.size() != 1 || t_v.size() != 1 || std::fabs(t_h.front() - t_v.front()) > 0.2) continue;
        const double a = py::round(w, 1), b = py::round(h, 1);
        return std::tuple{std::max(a, b), std::min(a, b), py::round((t_h.front() + t_v.front()) / 2.0, 1)};
    }
    return std::nullopt;
}

std::pair<QString, QString> _profil_z_kresby(dxf::entities::Document& doc, const QString& nadpis) {
    const QRegularExpressionMatch m = plochy::PROFIL_RE().search(nadpis);
    if (!m.hasMatch()) return {};
    const std::optional<drawing::diery::Rez> pr = drawing::diery::prierez(m.captured(0).replace(QLatin1Char(','), QLatin1Char('.')));
    if (!pr || pr->kod != QLatin1String("L")) return {};
    if (kresba::prierez_sedi(doc, *pr, 1.0) != std::optional<int>(0)) return {};
    const auto lk = _uholnik_z_kresby(doc);
    if (!lk) return {};
    const auto [a, b, t] = *lk;
    const QString meno = u"L"_s + py::qfmt_g(a) + u"x"_s + py::qfmt_g(b) + u"x"_s + py::qfmt_g(t);
    const std::optional<drawing::diery::Rez> pr2 = drawing::diery::prierez(meno);
    if (!pr2) return {};
    const std::optional<int> n2 = kresba::prierez_sedi(doc, *pr2, 1.0);
    if (!n2 || *n2 < 1) return {};
    return {meno, u"nadpis „"_s + py::split(nadpis).join(u" "_s) + u"“ uvádza "_s + pr->nazov + u", kresba je "_s +
                      pr2->nazov + u" (koncový pohľad "_s + py::qfmt_g(a) + u" × "_s + py::qfmt_g(b) + u", hrúbka "_s + py::qfmt_g(t) +
                      u") — NC1 podľa kresby, nesúlad over u konštruktéra"_s};
}

}  // namespace flat::stitky
