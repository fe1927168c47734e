#pragma once
// The working state of the part drawing interpreter: everything its phases
// share while one part's views are turned into the part record. One `Stav`
// lives for one call of `spracuj_diel`; nothing is kept between calls.
//
// Identity: views travel as shared pointers (the same view is the same
// object), view models as shared pointers owned by the usable-view records,
// holes by their `ident`. Nothing here points into a vector that grows.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/rura.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/zlomy/mierka.hpp"

namespace tekla::diel {

using drawing::diery::Diera;
using drawing::diery::Vysledok;

// Segment shifts of a view, mm, one per segment of its model; none for a
// segment no dimension fixes.
using Posuny = std::vector<std::optional<double>>;

// A usable view (one entry of `Stav::pp`): the view `tv`, its model `p`,
// the face letter `plocha` it shows, the edge `ref` heights are measured
// from ("dole", "hore", or empty for none), its segment shifts `posuny` and
// the largest residual of their solution `zv` (mm). It is the record the
// view units of tekla/ already take (`_strana_pohladu`, `pohlady_pp`), so
// the phases hand `pp` over as it is; the record owns its view and model
// through `pohlad` and `model`, and `tv`/`p` point at those.
using PouzitelnyPohlad = tekla::zlomy::PohladDielu;
// Builds the record owning `v` and `m`.
PouzitelnyPohlad pouzitelny_pohlad(TPohladPtr v, std::shared_ptr<Pohlad11> m, QString plocha, QString ref,
                                   Posuny posuny, double zvysok);

// An edge notch (x1, x2, edge 0 for y = 0 or 1 for the far edge, depth).
using ZarezOkraja = drawing::rezy::Zarez;

// The readers of bent tubes and bent plates that the interpreter hands a
// part to when they apply. An empty hook: the reader is not in this build
// and never applies.
struct SluzbyDielu {
    // True when the views show a bent round tube (resp. an elbow piece) and
    // the reader has written the whole record; the call then ends.
    std::function<bool(Vysledok&, const Pohlady&, std::optional<double>)> ohyb_rury;
    std::function<bool(Vysledok&, const Pohlady&, std::optional<double>)> cast_kolienka;
    // None: the plate is not bent; an empty list: the reader wrote an error
    // (the call ends); else the unfolded view(s), the width in `r.h`.
    std::function<std::optional<Pohlady>(Vysledok&, const Pohlady&, std::optional<double>)> rozvinuty_plech;
    std::function<std::optional<Pohlady>(Vysledok&, const Pohlady&, std::optional<double>)> ohyb_plechu;
};

// The segment shifts of a view model from its horizontal dimensions and the
// part length (the shortened-view solver): the shifts (none when the solve
// failed), the largest residual (mm) and the error text (empty when solved).
struct RieseniePosunov {
    std::optional<Posuny> posuny;
    double zvysok = 0.0;
    QString chyba;
};

// --- records of the contour phases (obrysy) ---
// A web opening against an interrupted flange that is really a notch from
// the web's edge: where it stands in r.ik["v"] (none once it left the list;
// the opening is held by its place, not by its value, as equal openings
// may stand side by side), the opening, and the notch it becomes.
struct IkNaZarez {
    std::optional<std::size_t> index;
    drawing::diery::Obrys obrys;
    ZarezOkraja zarez;
};

struct Stav {
    // ------------------------------------------------------------------
    // The call's inputs.
    Vysledok* r = nullptr;
    std::optional<double> mierka;       // the sheet scale, real mm per drawn unit
    std::optional<int> desatinne;       // decimals of the drawing's dimensions; none: whole mm
    SluzbyDielu sluzby;

    // --- entry, preparation and the view pass (jadro) ---
    // Section code and nominal sizes from the record, mm.
    QString code;
    double h = 0.0, b = 0.0, tw_t = 0.0, tf_t = 0.0;
    // The current view set, and each view's own scale (parallel to vs).
    Pohlady vs;
    std::optional<std::vector<std::optional<double>>> mierky_vs;
    // Slots for through plates of a round tube (none or empty: none).
    std::optional<std::vector<drawing::rezy::Strbina>> strbiny;
    // The usable views.
    std::vector<PouzitelnyPohlad> pp;
    // Views skipped as bare rectangles; a bare broken view confirmed the length.
    int hole_pohlady = 0;
    bool holy_dlzka = false;
    // Views left out as shorter than half the part length, one text each.
    QStringList kratke_pohlady;
    // Holes are drawn only as crosses.
    bool skrutky_bez_kruznice = false;
    // A round plate with holes or cut-outs: its face view redrawn as its
    // circles, no orientation to find.
    bool kotuc = false;
    // The shortened-view solver of the view pass; empty: this build's.
    std::function<RieseniePosunov(const Pohlad11&, double)> riesic_posunov;



    // --- set-up of the hole phases and the per-view pass (pohlad) ---
    // Flange hole marks seen edge-on in the web and front views, real x by
    // flange "o"/"u", and their copy taken before the corner filter.
    base::OrderedMap<QString, std::vector<double>> znacky;
    base::OrderedMap<QString, std::vector<double>> znacky_vsetky;
    // An angle's other leg seen edge-on in the front view of leg v: the real
    // x of the hole edges drawn across its thickness.
    std::vector<double> znacky_ramena;
    // Marks in segments without a dimension: (view model, segment, flange)
    // -> (where the mark can lie, the message suffix). A later mark of the
    // same key replaces the value and keeps the entry's place.
    struct UsekBezKoty {
        const Pohlad11* p = nullptr;
        std::optional<int> usek;
        QString plocha;
        bool operator==(const UsekBezKoty&) const = default;
    };
    struct MiestoBezKoty {
        std::optional<std::pair<double, double>> rozsah;
        QString text;
    };
    base::OrderedMap<UsekBezKoty, MiestoBezKoty> useky_bez_koty;
    bool bocny = false;  // the web views show flange holes
    // Flange holes a view onto the flanges draws whose edges no web view
    // draws at their place, though a web view shows flange holes: real x,
    // diameter, the view and the flanges they were written in.
    struct MimoBocneho {
        double x = 0.0, d = 0.0;
        QString vid;
        std::vector<QString> plochy;
    };
    std::vector<MimoBocneho> mimo_bocneho;
    // Hole edges through the walls of a hollow section, real x by "v"/"h".
    base::OrderedMap<QString, std::vector<double>> hrany_stien;
    // Hole records made from crosses (hole identities).
    std::set<std::uint64_t> krizove;
    // Per-view cut records, the input of the cut evaluation; the current
    // view's is the last.
    std::vector<drawing::rezy::Zaznam> zaznamy;
    // Vertical edges over all views: real x to 0.1 mm -> (lowest, highest) y.
    base::OrderedMap<double, drawing::rezy::Rozsah> hrany_y;
    // Where a flange is cut through, real x by "o"/"u".
    base::OrderedMap<QString, std::vector<double>> prerusenia_pl;
    // Flange widths measured on a taper-flange channel, by "o"/"u".
    base::OrderedMap<QString, std::vector<double>> sirky_unp;
    // Ellipse-arc ends in real x (none in a segment without a dimension).
    struct ElipsaR {
        QString vid;
        std::optional<double> xa, xb;
    };
    std::vector<ElipsaR> elipsy_r;
    // The current view of the per-view pass: the hole symbols (circles of
    // the hole groups, then crosses with line type "HIDDEN_KRIZ"), the index
    // of its map in r->mapa, whether a flange view is seen from above, the
    // edge heights are measured from for the rest of the pass, its arcs
    // without those of web cut-outs, its two ends in real x, its edges
    // across the length (real x; with the model y), a plate's or leg's
    // outline with the tracer's bevel notes, whether the part is bent, and
    // a flange view's hole circles in real mm.
    std::vector<Kruh> kruhy;
    std::optional<std::size_t> mapa;
    bool zhora = true;
    QString ref_v;
    // The projection the views onto the flanges (walls) show, one sign per
    // view whose holes or flange ends tell the flange it sees: 'E' where it
    // stands where first-angle projection puts that view (the view from
    // above below the front view), 'A' where third-angle projection does.
    std::vector<char> znaky_premietania;
    // The views onto a channel's flanges whose back was taken from where
    // they stand against the front view (no line of the web drawn): the
    // side they show is first-angle projection's by that reading, no sign
    // of the projection.
    std::vector<QString> chrbat_z_polohy;
    // The section's size across each view of the pass as the view's chain
    // from its bottom edge to its top states it: 'h' (a view onto the web
    // or a front wall, an angle's leg v) or 'b' (onto a flange, a side wall,
    // leg u), the view and the figure.
    struct RozmerZKot {
        char rozmer = 'h';
        QString vid;
        double hodnota = 0.0;
    };
    std::vector<RozmerZKot> rozmery_z_kot;
    std::vector<Obluk> arcs_v;
    std::optional<std::vector<drawing::rezy::Koniec>> konce_r;
    std::vector<double> hrany;
    std::vector<std::pair<double, double>> hrany_xy;
    std::optional<drawing::diery::Obrys> obrys;
    std::vector<std::pair<QString, QString>> ukosy;  // (kind "info"/"varovanie", text)
    bool ohyb_ = false;
    std::vector<std::array<double, 3>> kr_pl;

    // --- holes and part checks (diery) ---
    // The current view of the hole pass: indices into `kruhy` of the
    // circles of a hollow section's front view that belong to the back wall,
    // and of the circles of a top view seen through a larger concentric
    // hole; per circle of `kruhy` (hole records when its turn began, its
    // bolt group's id, its group's place among the view's Bolt blocks and
    // its own place in the group).
    std::set<int> do_h;
    std::set<int> za_vacsou;
    struct OznacenyKruh {
        std::size_t od = 0;
        std::optional<int> bid;
        std::optional<std::pair<int, std::size_t>> miesto;
    };
    std::vector<OznacenyKruh> ozn_kruhy;
    // Per hole (by identity): the side-view diameter of a hole made from a
    // cross (none: the side view showed none), and the countersink and
    // thread marks of its bolt group, in the order attached.
    std::map<std::uint64_t, std::optional<double>> bok;
    std::map<std::uint64_t, std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>>> zahl;
    // Per hole (by identity) made from a drawn size: the view it was drawn
    // in, its diameter or width as drawn (mm, two decimals) where no mark
    // states it, and a slot's length as drawn and as written where no oval
    // mark states it.
    struct RozmerKresby {
        QString vid;
        std::optional<double> d;
        std::optional<std::pair<double, double>> dlzka;
    };
    std::map<std::uint64_t, RozmerKresby> rozmery_kresby;

    // Flange holes a view onto the flanges put into its far flange only as
    // a concentric hole hidden under a near one (the front view shows holes
    // at that x in both flanges): their identities; and each flange seen
    // from its own side by some view, with the holes drawn there (face,
    // real x, y, diameter).
    std::set<std::uint64_t> pod_blizkou;
    std::set<QString> pasnice_zblizka;
    std::vector<std::tuple<QString, double, double, double>> diery_zblizka;

    // --- contours (obrysy) ---
    // Notches from the web's long edges; flange notches by "o"/"u", and
    // those found from hidden lines.
    std::vector<ZarezOkraja> zarezy_st;
    base::OrderedMap<QString, std::vector<ZarezOkraja>> zarezy_pl;
    std::set<std::pair<QString, ZarezOkraja>> zarezy_skryte;
    // Rounded inner corners of the flange notches, by "o"/"u": the corner
    // the notch's flank and floor would meet in (x, y across the flange)
    // and the radius of the arc that joins them.
    struct RohZarezu {
        double x = 0, y = 0, r = 0;
    };
    base::OrderedMap<QString, std::vector<RohZarezu>> rohy_zarezov;
    // A notch at a part end of the near flange of a view onto the flanges
    // that the view draws as the end's step (nothing of the far flange
    // through it): the view's cut record, the flange, the end (0 the
    // start) and the notch; which flanges it is in the other views tell.
    struct ZarezNaKonci {
        std::size_t zaznam = 0;
        QString vid, plocha;
        int koniec = 0;
        ZarezOkraja zarez;
    };
    std::vector<ZarezNaKonci> zarezy_na_konci;
    // The flange each view onto the flanges shows as its near face, by view.
    base::OrderedMap<QString, QString> pasnica_pohladu;
    // Cut-outs inside a flange; longitudinal lines of a flange.
    base::OrderedMap<QString, std::vector<drawing::diery::Obrys>> ik_pl;
    // A longitudinal line of a flange view: height across the flange face,
    // its merged x runs (mm), solid in the nearer flange (else hidden, of
    // the far one), the view's name.
    struct PozdlznaCiara {
        double y = 0.0;
        std::vector<std::pair<double, double>> behy;
        bool plne = false;
        QString vid;
    };
    base::OrderedMap<QString, std::vector<PozdlznaCiara>> zuzenie_pl;
    // Full-width flange gaps; web openings that become notches.
    base::OrderedMap<QString, std::vector<std::pair<double, double>>> medzery_pl;
    std::vector<IkNaZarez> ik_na_zarez;
    // What the cut evaluation shares with the conversion (sheet texts'
    // angles, writers).
    drawing::rezy::KontextRezov kontext_rezov{};
    // Hollow-section cut-outs at the ends, and in the middle of the length
    // (or wall windows when there are none); read again after the cut
    // evaluation.
    std::vector<tekla::jakel_vyrezy::VyrezKonca> vyrezy_m;
    std::vector<tekla::jakel_vyrezy::VyrezStredu> vyrezy_sm;

    // --- the written part against its views (proti_kresbe) ---
    // Each usable view's entry in r->mapa, by its place in `pp`.
    std::map<std::size_t, std::size_t> mapy_pp;
    // Views the pass sets aside that show the part along its length or a
    // plate edge-on: an end view (the section, its extent the section's)
    // and a plate's view from its edge (with its view map), held against
    // the written part at the end.
    struct BocnyPohlad {
        TPohladPtr tv;
        std::shared_ptr<Pohlad11> p;
        base::Json mapa{};
    };
    std::vector<BocnyPohlad> koncove, hranove;
    // Detail views: a view shorter than the part whose title states a scale
    // of its own, its model at that scale, held against the written part at
    // the end (its title and scale kept for the record).
    struct DetailPohladu {
        TPohladPtr tv;
        std::shared_ptr<Pohlad11> p;
        QString nadpis;
        double mierka = 0.0;
    };
    std::vector<DetailPohladu> detaily;
    // The views as drawn behind the copies the reading took of them (a
    // round tube's slots leave their lines out of the views it reads).
    std::map<const TPohlad*, TPohladPtr> kresba_pohladu;
    // The views passed over for a length other than the part's (unbroken,
    // at least half of it): each with its model at its scale and its place
    // in `vs`.
    struct NepouzityPohlad {
        TPohladPtr tv;
        std::shared_ptr<Pohlad11> p;
        std::size_t i_vw = 0;
    };
    std::vector<NepouzityPohlad> nepouzite;
};

}  // namespace tekla::diel
