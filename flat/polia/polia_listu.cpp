// The division of a sheet of several labelled parts: the anchors, the
// sheet's label height, label layer, per-layer edge weights, dividing lines
// and views, a field for every view, and every entity of the sheet given to
// at most one field.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <QFileInfo>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"

namespace flat::polia {

namespace py = base::py;
namespace pois = drawing::poistka;

namespace {

using namespace Qt::StringLiterals;

// Views stacked as pieces of one view: edges within 0.5, gap up to three
// label heights.
constexpr double ZAROVNANE_KUSY = 0.5;
// A box inside a view box or a cell frame enlarged by this margin.
constexpr double OKRAJ = 0.6;

// An entity without a layer attribute counts as lying on layer "0", the DXF default, so the layer
// tallies below need no case for a missing name.
QString polia_listu_vrstva(const dxf::entities::Entity& e) { return e.dxf().get_str("layer", QStringLiteral("0")); }

// The whole box must lie inside q widened by 0.6 on each side: for q from 0 to 100, a box from
// -0.5 to 100.5 still counts. A point is tested by passing it as both corners.
bool v_okraji(const plochy::Rozsah& q, double x0, double y0, double x1, double y1) {
    return q.x0 - OKRAJ <= x0 && x1 <= q.x1 + OKRAJ && q.y0 - OKRAJ <= y0 && y1 <= q.y1 + OKRAJ;
}

// Empties the document's memory when the division ends, however it ends:
// an error must not leave the shared document in sheet mode for every later
// classification of it.
class PamatListu {
public:
    // The memory is cleared before the sheet flag is set, so nothing remembered from an earlier
    // reading mixes with this division. The reference is kept until the destructor, so the
    // document must outlive this object.
    explicit PamatListu(dxf::entities::Document& doc) : pam_(plochy::pamat(doc)) {
        pam_.clear();
        pam_.list = true;
    }
    ~PamatListu() { pam_.clear(); }
    // A copy's destructor would clear the memory while the division is still running, so copying
    // is ruled out.
    PamatListu(const PamatListu&) = delete;
    PamatListu& operator=(const PamatListu&) = delete;
    plochy::Pamat& operator*() { return pam_; }
    plochy::Pamat* operator->() { return &pam_; }

private:
    plochy::Pamat& pam_;
};

// A record of a sheet that shows an assembly only.
Vysledok sprava_zostavy(const QString& stem, const QString& text) {
    // The record stands for the whole sheet: it is named by the file's stem, counts one piece and
    // carries its message in `kontrola`.
    Vysledok r(stem, 1, QString(), 0.0);
    r.zdroj = plochy::ZDROJ_PLOCHY;
    r.kontrola << text;
    return r;
}

// The key of an arrowhead stroke: its two end points in hundredths, either
// order.
using KlucBodu = std::pair<double, double>;
std::pair<KlucBodu, KlucBodu> kluc_ciary(double x1, double y1, double x2, double y2) {
    // Rounding to hundredths lets a stroke read from the geometry match the stored LINE despite
    // tiny differences: 10.004 and 10.0 both give 1000. Sorting the two ends makes a line drawn
    // backwards give the same key.
    const KlucBodu a{py::round_half_even(x1 / 0.01), py::round_half_even(y1 / 0.01)};
    const KlucBodu b{py::round_half_even(x2 / 0.01), py::round_half_even(y2 / 0.01)};
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

// v must be compact (long side at most twice the short one) and p long (over three times its
// width). Their edges across the long direction must agree within 0.5 and the gap may be half of
// p's length: beside a view 20 wide and 200 high, a 20 by 20 view straight below it counts up to
// 100 away.
bool _zarovnane(const plochy::Rozsah& v, const plochy::Rozsah& p) {
    const double pv = p.y1 - p.y0, pw = p.x1 - p.x0, vv = v.y1 - v.y0, vw = v.x1 - v.x0;
    const bool dl_zv = pv > 3 * pw;
    const bool dl_vod = pw > 3 * pv;
    const bool kratky = std::max(vv, vw) <= 2 * std::min(vv, vw);
    const bool pod_nad = std::fabs(p.x0 - v.x0) <= 0.5 && std::fabs(v.x1 - p.x1) <= 0.5 &&
                         std::min(std::fabs(p.y0 - v.y1), std::fabs(v.y0 - p.y1)) <= 0.5 * pv;
    const bool vedla = std::fabs(p.y0 - v.y0) <= 0.5 && std::fabs(v.y1 - p.y1) <= 0.5 &&
                       std::min(std::fabs(p.x0 - v.x1), std::fabs(v.x0 - p.x1)) <= 0.5 * pw;
    return kratky && ((dl_zv && pod_nad) || (dl_vod && vedla));
}

// The work runs in a fixed order: anchors, label layer, edge weights, views, a field for each
// view, then entities into fields and a clean-up by layer. Each stage reads the results of the
// earlier ones. An empty answer means the drawing is not to be read as a sheet of parts.
OdpovedPoli polia_listu(const QString& path, dxf::entities::Document& doc, const plochy::Jedn& jedn) {
    // The lock is held until return, since the document's memory is changed on the way. It is
    // recursive, so a callee locking the same document on this thread does not block.
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    plochy::Texty texty = plochy::zaznamy_textov(doc);
    // A title block's sheet is one part's.
    if (plochy::hlava_nazvu(texty)) return {};

    // Anchors: Advance Steel headers, position headings, else balloons.
    plochy::Kotvy kotvy;
    // Counts the anchors found, whatever their kind; the message for a sheet showing only an
    // assembly quotes it.
    int vsetky = 0;
    plochy::Kotvy nadpisy;
    // Keyed by the joined heading's index in `texty`. The joined text has one point only, so these
    // points are needed later to find the separate text entities it was made from.
    std::map<size_t, std::vector<std::pair<double, double>>> kusy_nadpisov;  // a heading's pieces' points
    // The text list is replaced together with the headings, because an anchor's `popis` is an
    // index into that list; keeping the old list would pair anchors with the wrong texts.
    if (auto adv = advance::hlavicky_advance(texty)) {
        nadpisy = std::move(adv->first);
        texty = std::move(adv->second);
    } else {
        stitky::NadpisyZKusov z = stitky::nadpisy_z_kusov(texty);
        texty = std::move(z.texty);
        kusy_nadpisov = std::move(z.kusy);
        nadpisy = stitky::nadpisy_listu(texty);
    }
    const auto diel = [](const plochy::Kotva& k) { return k->druh == QLatin1String("diel"); };
    // One part heading alone does not make a sheet by headings. Below two, a text that begins as a
    // position heading ends the division, and only without such a text are the balloons tried.
    if (std::count_if(nadpisy.begin(), nadpisy.end(), diel) >= 2) {
        kotvy = nadpisy;
        vsetky = int(kotvy.size());
    } else {
        for (const plochy::TextovyZaznam& t : texty)
            if (plochy::POZ_RE().zaciatok(t.text)) return {};
        std::tie(kotvy, vsetky) = stitky::kruzky_listu(doc, texty);
    }
    const QString stem = QFileInfo(path).completeBaseName();
    // The part of the stem before the first underscore: "1234_A_2" gives "1234", and a stem
    // without an underscore is taken whole.
    const QString cislo = stem.section(QLatin1Char('_'), 0, 0);
    plochy::Kotvy diely;
    for (const plochy::Kotva& k : kotvy)
        if (diel(k)) diely.push_back(k);

    // Without a part anchor there is no field to cut. Two or more anchors are then reported as an
    // assembly, with its weld positions named; otherwise bare position numbers are tried, and
    // failing that the drawing is no sheet.
    if (diely.empty()) {
        if (vsetky >= 2) {
            QStringList zvarky;
            for (const plochy::Kotva& k : kotvy)
                if (k->druh == QLatin1String("zvarok")) zvarky << k->poz;
            return std::vector<Vysledok>{sprava_zostavy(
                stem, u"list so zostavou ("_s + QString::number(vsetky) + u" značiek pozícií"_s +
                          (zvarky.isEmpty() ? u" len s odkazovou čiarou, bez popisu dielu"_s
                                            : u", zvarky "_s + zvarky.join(u", "_s)) +
                          u") — diely bez vlastného detailu na tomto liste; detaily sú na liste dielov"_s)};
        }
        const QString m = _zostava_bez_kruzkov(texty, stem);
        if (m.isEmpty()) return {};
        return std::vector<Vysledok>{sprava_zostavy(stem, m)};
    }
    // Only a sheet in millimetres is divided: one converted from other units
    // would cut its fields out of the drawing as drawn and read them at the
    // wrong size. A single part is read as a drawing of its own (in its
    // units); the parts of a sheet are named, each on a record of its own.
    if (std::fabs(jedn.mm - 1.0) > 1e-09) {
        // With two or more parts only anchors, texts, names and the units' note are filled in.
        // `pole` and `drzat` stay empty, which is how the result shows that no field was assigned.
        if (diely.size() < 2) return {};
        PoliaListu polia;
        polia.kotvy = kotvy;
        polia.diely = diely;
        polia.texty = std::move(texty);
        polia.stem = stem;
        polia.cislo = cislo;
        polia.jednotky = jedn.poznamka.value_or(u"jednotky výkresu nie sú mm"_s);
        return polia;
    }

    std::vector<double> vysky;
    for (const plochy::Kotva& k : kotvy) vysky.push_back(k->vys);
    // The median keeps one oversized label from stretching the distances derived from it: heights
    // 2.5, 2.5 and 10 give 2.5. There is at least one anchor here, so the list is not empty.
    const double vys = py::median(vysky);

    // From here to the return the document is in sheet mode, so the edge and view calls below must
    // stay within this object's lifetime.
    PamatListu pam(doc);
    dxf::entities::Layout& msp = doc.modelspace();

    // The label layer: of the balloons, else of the heading texts.
    std::set<std::pair<double, double>> body_nadpisov;
    // Headings are remembered by insertion point, rounded to six decimals, because a text record
    // is matched to its entity in model space by position.
    for (const plochy::Kotva& k : kotvy)
        if (k->nadpis && k->popis && size_t(*k->popis) < texty.size()) {
            const plochy::TextovyZaznam& t = texty[size_t(*k->popis)];
            body_nadpisov.insert({py::round(t.x, 6), py::round(t.y, 6)});
        }
    std::optional<QString> vrstva_p;
    {
        std::set<QString> kruzky;
        for (const plochy::Kotva& k : kotvy)
            for (const QString& h : k->krouzky) kruzky.insert(h);
        std::vector<std::pair<QString, int>> pocty;  // in order of first meeting
        auto pripocitaj = [&](const QString& v) {
            auto it = std::find_if(pocty.begin(), pocty.end(), [&](const auto& p) { return p.first == v; });
            if (it == pocty.end()) pocty.emplace_back(v, 1);
            else ++it->second;
        };
        // Balloon blocks vote first, one vote each for their layer. The heading texts vote only
        // when no block gave a layer.
        if (!kruzky.empty())
            for (const dxf::entities::Entity* e : msp.query("INSERT"))
                if (kruzky.count(e->handle())) pripocitaj(polia_listu_vrstva(*e));
        if (pocty.empty() && !body_nadpisov.empty())
            for (const dxf::entities::Entity* e : msp.query("TEXT MTEXT")) {
                const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
                if (body_nadpisov.count({py::round(p.x, 6), py::round(p.y, 6)})) pripocitaj(polia_listu_vrstva(*e));
            }
        // The strict comparison lets the layer met first win a tie, so the choice follows the
        // drawing's order and is repeatable.
        const std::pair<QString, int>* naj = nullptr;
        for (const auto& p : pocty)
            if (!naj || p.second > naj->second) naj = &p;
        if (naj) vrstva_p = naj->first;
    }
    // True only when every anchor is a heading. On a sheet with balloons no per-layer weights are
    // gathered and no dividing lines are sought.
    const bool nadpisy_ =
        !kotvy.empty() && std::all_of(kotvy.begin(), kotvy.end(), [](const plochy::Kotva& k) { return k->nadpis; });
    std::optional<std::vector<DeliacaCiara>> deliace;

    std::optional<std::map<QString, int>> hrany_vrstiev;
    if (nadpisy_ && vrstva_p) {
        std::map<QString, int> najtazsia;
        // Finds the heaviest raw line weight of each layer. The label layer, axes and hidden lines
        // are left out, since their weights say nothing about the edges of parts.
        for (const dxf::entities::Entity* e : msp.query("LINE LWPOLYLINE ARC CIRCLE ELLIPSE SPLINE")) {
            const QString v = polia_listu_vrstva(*e);
            if (v == *vrstva_p || plochy::_os(*e) || plochy::_skryta(*e)) continue;
            int& w = najtazsia.try_emplace(v, 0).first->second;
            w = std::max(w, plochy::_lw_surova(*e));
        }
        std::map<QString, int> hv;
        // A layer is kept only when its heaviest line has a positive weight below `HRUBA`; one
        // line at `HRUBA` or above drops the whole layer from the map. The result goes into the
        // memory before the `je_hrana` calls that follow.
        for (const auto& [v, w] : najtazsia)
            if (0 < w && w < plochy::HRUBA) hv[v] = w;
        pam->hrany_vrstiev = hv;
        hrany_vrstiev = hv;
    }
    {
        std::map<QString, int> hran;
        int spolu = 0;
        for (const dxf::entities::Entity* e : msp.query("LINE LWPOLYLINE ARC CIRCLE"))
            if (plochy::je_hrana(*e)) {
                ++hran[polia_listu_vrstva(*e)];
                ++spolu;
            }
        int ine = 0, ine_vrstvy = 0;
        for (const auto& [v, n] : hran)
            if (!vrstva_p || v != *vrstva_p) ine += n, ++ine_vrstvy;
        // The label layer is marked when at least two other layers hold edges and together make up
        // 30 % of them. With 100 edges, 40 on two other layers mark it; 40 on a single other layer
        // do not. The mark later allows whole views to be dropped.
        if (vrstva_p && ine_vrstvy >= 2 && double(ine) >= 0.3 * double(spolu)) pam->bez_vrstvy = *vrstva_p;
    }

    // Dimensions, edges and views.
    std::vector<plochy::Kota> koty =
        kresba::koty_zo_sipok(texty, kresba::sipky_kot(doc), std::nullopt, kresba::tenke_ciary_modelu(doc), jedn.mm)
            .first;
    std::vector<kresba::VynechanyPrvok> vynechane;
    // `sipky_` and `hranice_` hold indexes into this list, so it must stay unchanged until the
    // entity loop has used them.
    const plochy::Prvky geo_ = kresba::_geometria(doc, kresba::SluzbyGeometrie(), vynechane);
    // Only lines long against the label height can divide the sheet: with labels 2.5 high the
    // length passed is 75.
    if (nadpisy_) deliace = _deliace_ciary(doc, vrstva_p, 30 * vys, kotvy, &geo_);
    const std::set<int> sipky_ = kresba::_sipky_ciarami(geo_, vys);
    const std::set<int> hranice_ = kresba::_hranice_pohladov(geo_);
    // Dimension objects join the dimensions built from arrowheads before the views are formed,
    // because `pohlady` takes both kinds in one list.
    for (const plochy::Kota& k : kresba::koty_z_dimension(doc, jedn.mm)) koty.push_back(k);
    std::vector<plochy::Prvky> sk;
    // Tables are dropped here; otherwise their ruled lines would take a field as if they were a
    // view of a part.
    for (plochy::Prvky& v : kresba::pohlady(doc, koty, vys))
        if (!v.empty() && !_tabulka(kresba::rozsah_prvkov(v), texty)) sk.push_back(std::move(v));

    // Pieces of one view stacked one under another are joined again.
    std::vector<plochy::Rozsah> rz;
    for (const plochy::Prvky& v : sk) rz.push_back(kresba::rozsah_prvkov(v));
    // The search starts again after each join, because erasing shifts the indexes and the enlarged
    // box may now meet another piece. It ends because every join leaves one view fewer.
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (size_t i = 0; i < sk.size() && !zmena; ++i)
            for (size_t j = 0; j < sk.size(); ++j) {
                if (j == i) continue;
                const plochy::Rozsah& a = rz[i];
                const plochy::Rozsah& b = rz[j];
                // View i is the upper piece and j the lower one. With labels 2.5 high, a lower
                // edge at 50 over an upper edge at 44 leaves a gap of 6, within the limit of 7.5,
                // so they join. A slight overlap of up to 0.5 is accepted too.
                const double medzera = a.y0 - b.y1;
                if (std::fabs(b.x0 - a.x0) <= ZAROVNANE_KUSY && std::fabs(b.x1 - a.x1) <= ZAROVNANE_KUSY &&
                    -ZAROVNANE_KUSY <= medzera && medzera <= 3 * vys) {
                    sk[i].insert(sk[i].end(), sk[j].begin(), sk[j].end());
                    // The joined box is stored before the erase: when j lies before i, erasing
                    // moves view i one place down and index i would then mean another view.
                    rz[i] = kresba::rozsah_prvkov(sk[i]);
                    sk.erase(sk.begin() + std::ptrdiff_t(j));
                    rz.erase(rz.begin() + std::ptrdiff_t(j));
                    zmena = true;
                    break;
                }
            }
    }

    // The field of every view: its cell frame, else the field of its
    // upper-left corner.
    const std::vector<std::pair<plochy::Kotva, plochy::Rozsah>> ramce = _ramce_buniek(doc, kotvy);
    auto v_ramci = [&](double x0, double y0, double x1, double y1) -> plochy::Kotva {
        for (const auto& [k, f] : ramce)
            if (v_okraji(f, x0, y0, x1, y1)) return k;
        return nullptr;
    };
    // A position's mark standing over a view nearer than the heading whose
    // field holds it (from 5 of its heights left of the view to 25 right of
    // it, up to 40 above it, no other view between), a text no anchor is:
    // the view is that mark's part, one the sheet's reading did not take,
    // never a further view of the heading's part.
    std::vector<plochy::Rozsah> body_textov;
    // The tallest text sets the search window, so no candidate is missed; each text is then held
    // to its own height. If the tallest is 5, the window reaches 200 up, yet a text 2.5 high is
    // accepted only up to 100.
    double h_max = vys;
    for (const plochy::TextovyZaznam& t : texty) {
        // Every text gets an entry, even one with unusable coordinates, so that a grid index is
        // also the index in `texty`.
        body_textov.push_back({t.x, t.y, t.x, t.y});
        if (t.h > 0 && std::isfinite(t.h)) h_max = std::max(h_max, t.h);
    }
    // The grids are built only after the pieces are joined, because the indexes they return are
    // used directly in `rz`.
    const plochy::MriezkaRozsahov mt(body_textov), mv(rz);
    std::set<size_t> texty_kotiev;
    for (const plochy::Kotva& k : kotvy)
        if (k->popis && *k->popis >= 0) texty_kotiev.insert(size_t(*k->popis));
    // Returns the text of the mark that takes view v away from heading k, or nothing when k keeps
    // it. Only plain headings can lose a view this way; balloons and Advance Steel headers keep
    // theirs.
    const auto cudzi_nadpis = [&](size_t v, const plochy::Kotva& k) -> std::optional<QString> {
        const plochy::Rozsah& r = rz[v];
        if (!k->nadpis || k->advance) return std::nullopt;
        // Height above the view's top edge plus the sideways overhang. For a view from x 100 to
        // 200 with its top at 50, a text at (150, 60) is 10 away and one at (90, 60) is 20 away.
        const auto vzdialenost = [&](double x, double y) { return y - r.y1 + std::max({0.0, r.x0 - x, x - r.x1}); };
        const double dk = vzdialenost(k->x, k->y_b);
        const double hm = 40.0 * h_max;
        std::optional<QString> out;
        double naj = dk;
        mt.v_okne(r.x0 - hm, r.y1, r.x1 + hm, r.y1 + hm, [&](int i) {
            const plochy::TextovyZaznam& t = texty[size_t(i)];
            const double h = t.h > 0 && std::isfinite(t.h) ? t.h : vys;
            if (texty_kotiev.count(size_t(i)) || !std::isfinite(t.x) || !std::isfinite(t.y)) return;
            if (!(t.y >= r.y1 && t.y - r.y1 <= 40.0 * h && t.x >= r.x0 - 5.0 * h && t.x <= r.x1 + 25.0 * h)) return;
            const double d = vzdialenost(t.x, t.y);
            if (!(d < naj) || !plochy::NADPIS_DIELU_RE().match(t.text).hasMatch()) return;
            // The path checked runs straight up from the view's top edge to the text's height, at
            // the text's x or the nearest side. Another view lying wholly between on that path
            // means the mark stands over that view instead.
            const double x = std::clamp(t.x, r.x0, r.x1);
            bool medzi = false;
            mv.v_okne(x, r.y1, x, t.y, [&](int j) {
                const plochy::Rozsah& o = rz[size_t(j)];
                if (size_t(j) != v && o.x0 <= x && x <= o.x1 && o.y0 >= r.y1 && o.y1 <= t.y) medzi = true;
            });
            if (medzi) return;
            // Lowering the limit with each accepted mark leaves the nearest one as the result; at
            // equal distance the earlier one stays.
            naj = d;
            out = py::split(t.text).join(u' ');
        });
        return out;
    };
    std::vector<std::pair<plochy::Rozsah, plochy::Kotva>> prir;
    std::vector<plochy::Rozsah> bez_pola;
    std::vector<QString> bez_pola_nadpis;
    for (size_t v = 0; v < rz.size(); ++v) {
        const plochy::Rozsah& r = rz[v];
        // A cell frame settles the matter, so neither the corner rule nor the check for a foreign
        // mark is run for a view inside one.
        plochy::Kotva k = ramce.empty() ? nullptr : v_ramci(r.x0, r.y0, r.x1, r.y1);
        std::optional<QString> cudzi;
        if (!k) {
            k = _bunka(kotvy, r.x0, r.y1, deliace, r.x1, &rz);
            if (k && (cudzi = cudzi_nadpis(v, k))) k = nullptr;
        }
        // Both lists grow together, so a view without a field and its heading text share an index;
        // an empty text marks a view with no heading over it.
        if (!k) bez_pola.push_back(r), bez_pola_nadpis.push_back(cudzi.value_or(QString()));
        else prir.emplace_back(r, k);
    }
    // Taken now because `bez_pola` is moved into the result later, while the single-part test
    // still needs the number.
    const size_t mimo = bez_pola.size();

    // End views in line with another part's long view belong to that part;
    // a plate's end is its thickness, never a view as short as these: a
    // plate's neighbour as high as it and as near is a part of its own.
    const auto plech = [&](const plochy::Kotva& k) {
        return k->popis && *k->popis >= 0 && size_t(*k->popis) < texty.size() &&
               plochy::_PLECH_RE().hladaj(texty[size_t(*k->popis)].text);
    };
    for (size_t n = 0; n < prir.size(); ++n) {
        // Copies are taken because the anchor in `prir[n]` may be replaced below. Later rounds see
        // the new owner, so the outcome depends on view order.
        const plochy::Rozsah v = prir[n].first;
        const plochy::Kotva k = prir[n].second;
        bool vlastny = false;
        // A view in line with a long view of its own part stays there, even if another part's long
        // view fits as well.
        for (size_t m = 0; m < prir.size() && !vlastny; ++m)
            vlastny = m != n && prir[m].second == k && _zarovnane(v, prir[m].first);
        if (vlastny) continue;
        std::vector<plochy::Kotva> ina;
        for (size_t m = 0; m < prir.size(); ++m)
            if (m != n && prir[m].second != k && _zarovnane(v, prir[m].first) &&
                std::find(ina.begin(), ina.end(), prir[m].second) == ina.end())
                ina.push_back(prir[m].second);
        // The view moves only when exactly one other part fits; with two candidates the line-up
        // proves nothing and the corner rule's answer stands.
        if (ina.size() == 1 && !plech(ina.front())) prir[n].second = ina.front();
    }
    PoliaListu polia;
    for (const auto& [r, k] : prir) polia.pole[k.get()].push_back(r);

    // A single part with every view in its field and no sheet frame is a
    // drawing of one part, unless its texts ask for mirrored pieces: those
    // only the sheet's reading makes.
    if (kotvy.size() == 1 && mimo == 0 && !kotvy.front()->zrkadlo && !_zrkadlo_listu(texty, kotvy)) {
        std::vector<plochy::Prvky> zhluky;
        for (plochy::Prvky& z : kresba::_zhluky(kresba::_geometria(doc)))
            if (!z.empty()) zhluky.push_back(std::move(z));
        if (!kresba::_ram_listu(zhluky)) return {};
    }

    // Arrowhead strokes are known as geometry elements, while the loop below walks entities, so
    // the two are matched by their end points.
    std::set<std::pair<KlucBodu, KlucBodu>> sipky_k;
    for (int i : sipky_)
        if (const plochy::Prvok::L* l = geo_[size_t(i)].ako<plochy::Prvok::L>())
            sipky_k.insert(kluc_ciary(l->x1, l->y1, l->x2, l->y2));

    // Every view box of the part anchors, in anchor order, then view order.
    struct Box {
        const plochy::KotvaListu* k;
        size_t i;
        plochy::Rozsah r;
    };
    std::vector<Box> boxy;
    for (const plochy::Kotva& k : diely) {
        // Balloon blocks enter the field here by handle, because the entity loop skips every
        // INSERT.
        polia.drzat[k.get()] = std::unordered_set<QString>(k->krouzky.begin(), k->krouzky.end());
        if (auto it = polia.pole.find(k.get()); it != polia.pole.end())
            for (size_t i = 0; i < it->second.size(); ++i) boxy.push_back({k.get(), i, it->second[i]});
    }
    PodlaKotvy<std::vector<std::pair<QString, QString>>> hrany_k;
    for (const plochy::Kotva& k : diely) hrany_k[k.get()];
    // The view index refers to `polia.pole` of the same anchor, so that list must keep its order
    // until the label-layer pass has read this map.
    std::map<std::pair<const plochy::KotvaListu*, size_t>, std::vector<std::pair<QString, QString>>> hrany_v;

    static const std::set<std::string_view> HRANY_TYPY{"LINE", "ARC", "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE", "SPLINE"};
    for (const dxf::entities::Entity* e : msp) {
        const std::string_view t = e->dxftype();
        if (t == "INSERT" || t == "POINT") continue;
        const plochy::KotvaListu* k = nullptr;
        const bool hrana = HRANY_TYPY.count(t) && plochy::je_hrana(*e);
        // Bit 1 of the flags marks a closed spline. One whose box agrees within 0.001 with a view
        // border found earlier is the outline of a view, not an edge, and goes to no field. If its
        // box cannot be computed, this test is passed over.
        if (t == "SPLINE" && hrana && (e->dxf().get_int("flags", 0) & 1)) {
            std::optional<dxf::geom::BoundingBox> bb;
            try {
                bb = pois::bbox_extents(*e, false);
            } catch (const drawing::ChybaZlozitosti&) {
                // The complexity error is passed on ahead of the general handler, so it ends the
                // division instead of counting as an entity without a box.
                throw;
            } catch (const std::exception&) {
            }
            if (bb && bb->has_data) {
                const bool hranica = std::any_of(hranice_.begin(), hranice_.end(), [&](int i) {
                    const plochy::Prvok::E* h = geo_[size_t(i)].ako<plochy::Prvok::E>();
                    return h && std::fabs(h->xmin - bb->extmin.x) < 0.001 && std::fabs(h->ymin - bb->extmin.y) < 0.001 &&
                           std::fabs(h->xmax - bb->extmax.x) < 0.001 && std::fabs(h->ymax - bb->extmax.y) < 0.001;
                });
                if (hranica) continue;
            }
        }
        if (hrana) {
            if (t == "LINE") {
                const dxf::tags::Vec3 a = e->dxf().get_vec3("start"), b = e->dxf().get_vec3("end");
                if (sipky_k.count(kluc_ciary(a.x, a.y, b.x, b.y))) continue;
            }
            dxf::geom::BoundingBox bb;
            try {
                bb = pois::bbox_extents(*e, true);
            } catch (const drawing::ChybaZlozitosti&) {
                throw;
            } catch (const std::exception&) {
                continue;
            }
            if (!bb.has_data) continue;
            // An edge needs its whole box inside a view box, and the first box in anchor order
            // takes it. There is no fallback to a nearby view, so a line running across two views
            // enters neither field.
            const auto it = std::find_if(boxy.begin(), boxy.end(), [&](const Box& b) {
                return v_okraji(b.r, bb.extmin.x, bb.extmin.y, bb.extmax.x, bb.extmax.y);
            });
            if (it == boxy.end()) continue;
            hrany_v[{it->k, it->i}].emplace_back(e->handle(), polia_listu_vrstva(*e));
            k = it->k;
        } else {
            // Texts, dimensions and other non-edges are placed by one point. A view box within 0.6
            // is tried first, a cell frame overrules it, and the corner rule comes last.
            const std::optional<plochy::Bod> p = bod_entity(*e);
            if (!p) continue;
            const auto it = std::find_if(boxy.begin(), boxy.end(),
                                         [&](const Box& b) { return stitky::_vzd_bbox(p->x, p->y, b.r) <= OKRAJ; });
            if (it != boxy.end()) k = it->k;
            if (!ramce.empty())
                if (const plochy::Kotva r = v_ramci(p->x, p->y, p->x, p->y)) k = r.get();
            if (!k) {
                const plochy::Kotva b = _bunka(kotvy, p->x, p->y, deliace, std::nullopt, &rz);
                if (b && b->druh == QLatin1String("diel")) {
                    const auto pl = polia.pole.find(b.get());
                    if (pl != polia.pole.end() && !pl->second.empty()) {
                        double d = INFINITY;
                        for (const plochy::Rozsah& r : pl->second) d = std::min(d, stitky::_vzd_bbox(p->x, p->y, r));
                        // The corner rule alone reaches far across the sheet, so the point must
                        // also be near a view of that part: within 20 when labels are 2.5 high.
                        if (d <= 8 * vys) k = b.get();
                    }
                }
            }
        }
        // Entities falling to an anchor that is no part, such as a weld's, are left out. Since k
        // holds a single anchor, this loop adds a handle to one field at most.
        if (!k || k->druh != QLatin1String("diel")) continue;
        polia.drzat[k].insert(e->handle());
        if (hrana) hrany_k[k].emplace_back(e->handle(), polia_listu_vrstva(*e));
    }

    // The sheet's texts, once: (point, layer, handle) in model-space order.
    struct TextMs {
        double x, y;
        QString vrstva, handle;
    };
    std::vector<TextMs> texty_ms;
    for (const dxf::entities::Entity* e : msp.query("TEXT MTEXT")) {
        const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
        texty_ms.push_back({p.x, p.y, polia_listu_vrstva(*e), e->handle()});
    }
    // A text belongs to the label when it stands at the label's point or, for a heading joined
    // from pieces, at the point of one of them. It reads `popis` unchecked, so `ma_stitok` must
    // have accepted the anchor first.
    auto pri_stitku = [&](const plochy::KotvaListu& k, const TextMs& t) {
        const plochy::TextovyZaznam& s = texty[size_t(*k.popis)];
        if (std::fabs(t.x - s.x) < 1e-06 && std::fabs(t.y - s.y) < 1e-06) return true;
        const auto it = kusy_nadpisov.find(size_t(*k.popis));
        return it != kusy_nadpisov.end() && std::any_of(it->second.begin(), it->second.end(), [&](const auto& b) {
                   return std::fabs(t.x - b.first) < 1e-06 && std::fabs(t.y - b.second) < 1e-06;
               });
    };
    auto ma_stitok = [&](const plochy::KotvaListu& k) {
        return k.popis && *k.popis >= 0 && size_t(*k.popis) < texty.size();
    };

    // Edges of the label layer drawn in a field, and views of a foreign layer.
    for (const plochy::Kotva& kp : diely) {
        const plochy::KotvaListu& k = *kp;
        const auto& hk = hrany_k[&k];
        if (hk.empty() || !ma_stitok(k)) continue;
        std::vector<std::pair<QString, int>> pocty;
        for (const auto& [h, v] : hk) {
            auto it = std::find_if(pocty.begin(), pocty.end(), [&v = v](const auto& p) { return p.first == v; });
            if (it == pocty.end()) pocty.emplace_back(v, 1);
            else ++it->second;
        }
        // The part's own layer is the one with the most edges, the first met on a tie. `hk` is not
        // empty here, so `front()` is valid.
        const std::pair<QString, int>* vlastna = &pocty.front();
        for (const auto& p : pocty)
            if (p.second > vlastna->second) vlastna = &p;
        std::optional<QString> popisy;
        for (const TextMs& t : texty_ms)
            if (pri_stitku(k, t)) {
                popisy = t.vrstva;
                break;
            }
        // The edges on the label's layer are taken out only when the part's own layer is a
        // different one and holds at least 60 % of the edges. With 7 of 10 on it, the edges on the
        // label's layer go; with 5 of 10 the field is left as it is.
        if (!popisy || popisy->isEmpty() || *popisy == vlastna->first ||
            !(double(vlastna->second) >= 0.6 * double(hk.size())))
            continue;
        std::unordered_set<QString>& drzat = polia.drzat[&k];
        for (const auto& [h, v] : hk)
            if (v == *popisy) drzat.erase(h);
        if (!pam->bez_vrstvy) continue;
        std::vector<plochy::Rozsah>& pole = polia.pole[&k];
        std::vector<plochy::Rozsah> ostava;
        for (size_t i = 0; i < pole.size(); ++i) {
            const auto hv = hrany_v.find({&k, i});
            // A view is foreign when it has recorded edges and none lies on the part's own layer.
            // A view with no recorded edges is kept, as nothing speaks against it.
            const bool cudzi = hv != hrany_v.end() && !hv->second.empty() &&
                               std::none_of(hv->second.begin(), hv->second.end(), [&](const auto& p) { return p.second == vlastna->first; });
            if (cudzi) {
                for (const auto& [h, v] : hv->second) drzat.erase(h);
            } else {
                ostava.push_back(pole[i]);
            }
        }
        // The list is replaced only after the loop, because index i must match the indexes stored
        // in `hrany_v` while it runs.
        pole = std::move(ostava);
    }
    // The label's own texts are added whatever the distance, since a heading may stand farther
    // from its views than the entity loop allows, and the cut-out needs its label.
    for (const plochy::Kotva& kp : diely) {
        if (!ma_stitok(*kp)) continue;
        for (const TextMs& t : texty_ms)
            if (pri_stitku(*kp, t)) polia.drzat[kp.get()].insert(t.handle);
    }

    polia.kotvy = kotvy;
    polia.diely = diely;
    // The texts are moved out only now, because the helpers above read `texty` by reference.
    polia.texty = std::move(texty);
    polia.stem = stem;
    polia.cislo = cislo;
    polia.hrana_lw = plochy::hrana_lw(doc);
    polia.hrany_vrstiev = hrany_vrstiev;
    polia.vrstva_p = vrstva_p;
    polia.deliace = deliace;
    polia.vys = vys;
    polia.vynechane = std::move(vynechane);
    polia.bez_pola = std::move(bez_pola);
    polia.bez_pola_nadpis = std::move(bez_pola_nadpis);
    polia.pohlady = rz;
    // The first finding is set only when an Advance Steel header is among the anchors, the
    // sheet-wide one in every case. Both are taken while the memory is still in sheet mode.
    if (std::any_of(kotvy.begin(), kotvy.end(), [](const plochy::Kotva& k) { return k->advance; }))
        polia.bez_hrubok = plochy::bez_hrubok(doc);
    polia.bez_hrubok_listu = plochy::bez_hrubok(doc);
    polia.mierka_listu = mierka_kot(doc);
    return polia;
}

}  // namespace flat::polia
