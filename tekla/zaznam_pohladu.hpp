#pragma once
// The view records of the Tekla export reader (`TPohlad`, one per drawn
// view, in drawn sheet coordinates shared by all views of the sheet, before
// any scale) and the records they hold. The reader that builds them is
// tekla/tekla_pohlady.hpp; the countersink and thread marks a view holds are
// tekla/zahlbenia/zahlbenia.hpp.

#include <memory>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diely/diely.hpp"

namespace tekla::zahlbenia {
struct ZnackaZahlbenia;
}  // namespace tekla::zahlbenia

namespace tekla {

// The name prefix of a part block ("Part-"), which the renaming of
// anonymous blocks writes and the export test looks for.
inline const QString BLOK_DIELU = QStringLiteral("Part-");

using Kota = drawing::diely::Kota;

// A LINE of a part block, with its own line type name ("" when it has none).
struct Ciara {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    QString lt;
    friend bool operator==(const Ciara&, const Ciara&) = default;
};

// A solid ARC of a part block; degrees, swept counter-clockwise a0 -> a1.
struct Obluk {
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
    friend bool operator==(const Obluk&, const Obluk&) = default;
};

// A circle of a hole group with its line type ("" when none; a hatched
// circle has "").
struct Kruh {
    double cx = 0.0, cy = 0.0, r = 0.0;
    QString lt;
    friend bool operator==(const Kruh&, const Kruh&) = default;
};
struct Usecka {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    friend bool operator==(const Usecka&, const Usecka&) = default;
};
// An arc of a hole group: centre and radius, without its angles.
struct KruhG {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const KruhG&, const KruhG&) = default;
};

// One bolt block: one hole group. Groups built from other drawings than a
// Tekla export carry no id; a group without one takes no marks.
struct Bolt {
    std::optional<int> id;
    std::vector<Kruh> kruhy;     // circles, then hatched whole circles
    std::vector<Usecka> ciary;   // lines, then the straight edges of hatched ovals
    std::vector<KruhG> oblukyg;  // arcs as centre and radius
    int obluky = 0;              // number of arcs
    // The group's place among the Bolt blocks of its view as read (kept by
    // every copy of the view); none for a group a reader builds itself.
    std::optional<int> poradie;
    // Lines and arcs drawn hidden, and those drawn solid: a group drawn
    // hidden lies behind what the view shows of the part.
    int skryte = 0, plne = 0;
    friend bool operator==(const Bolt&, const Bolt&) = default;
};

// A hole mark and where it points: with a leader, the mark's joined text and
// the point its leader points at (the start of its block's first line, or
// the far end of a leader drawn from the text); without one, the insertion
// point of its first text.
struct ZnackaDieryGeo {
    QString text;
    double x = 0.0, y = 0.0;
    friend bool operator==(const ZnackaDieryGeo&, const ZnackaDieryGeo&) = default;
};

// The texts of a Text, Mark or MarkSet block joined with blanks, and the
// point its leader points at (absent when the block has no line).
struct TextOdkaz {
    QString text;
    std::optional<double> x, y;
    // The insertion point of the block's first text.
    std::optional<double> tx, ty;
    friend bool operator==(const TextOdkaz&, const TextOdkaz&) = default;
};

// One Part block of a view: its name and how many lines and arcs of the view
// come before its own (a block's lines and arcs are contiguous).
struct PartRozsah {
    QString blok;
    int segs_od = 0;
    int arcs_od = 0;
    // The block draws a break symbol alone (tekla::znak_zlomu): no part.
    bool zlom = false;
    friend bool operator==(const PartRozsah&, const PartRozsah&) = default;
};

// An ellipse box: x min, y min, x max, y max. The Tekla reader leaves the
// list empty; the flat-drawing reader fills it.
struct Elipsa {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    friend bool operator==(const Elipsa&, const Elipsa&) = default;
};

struct TPohlad;

// How a view read in place of the drawn one (a bent plate's face view with
// its heights carried onto the developed width) stands to the drawing: the
// view as drawn and the bands of its heights that show the part at true
// size (a whole leg), each with the heights it took in the view read. Only
// there does the drawn view show the developed part square on.
struct RozvinKresby {
    struct Pas {
        double ya = 0.0, yb = 0.0;  // drawn heights of the band's two edges
        double wa = 0.0, wb = 0.0;  // the same edges in the view read
    };
    std::shared_ptr<const TPohlad> kresba;
    std::vector<Pas> pasy;
};

// A radius or diameter DIMENSION of a view (at a hole, an arc): the radius
// its points draw (drawn units), the figure its text shows (mm: "<>" the
// measure times the style's linear factor) and whether that figure states a
// diameter ("Ø22", "%%c22", a diameter dimension's own) or a radius ("R11").
// `body` are its definition points as drawn (the centre and the point on
// the curve of a radius, the two ends of a diameter): the view whose drawn
// extent holds them gives the scale it is held at.
struct KotaPolomeru {
    double polomer = 0.0;
    double hodnota = 0.0;
    bool priemer = false;
    QString text;
    std::vector<std::array<double, 2>> body;
};

// An angular DIMENSION of a view whose text states its figure ("30°", or
// "<>": the angle its legs draw as its style shows it): the angle its legs
// draw (degrees), the figure and that text; `sedi` whether they agree to
// half the figure's last digit (a two-line one's figure may state the angle
// on either side of its legs).
// `od_kolmice`: one of its legs stands upright in the view, square to the
// part's length, and none lies along it: the figure is the cut's angle from
// square, not from the part's length as an angle text states it.
struct KotaUhla {
    double kresba = 0.0;
    double hodnota = 0.0;
    bool sedi = false;
    QString text;
    bool od_kolmice = false;
};

struct TPohlad {
    QString vid;
    std::vector<Ciara> segs;   // lines of every line type, in reading order
    int obluky_diel = 0;       // solid CIRCLE and ELLIPSE entities of the part blocks
    std::vector<Kruh> kruhy_diel;  // the solid CIRCLEs among them
    std::vector<Obluk> arcs;   // solid arcs
    std::vector<Bolt> bolty;
    std::vector<Kota> koty;
    std::vector<QStringList> znacky_dielu;      // part marks, each its non-empty text lines
    QStringList znacky_dier;                    // hole marks, each its lines joined with blanks
    std::vector<ZnackaDieryGeo> znacky_dier_geo;  // hole marks that have a leader
    // Hole marks without a leader, each standing beside the group it marks.
    std::vector<ZnackaDieryGeo> znacky_dier_bez_odkazu;
    QString pozicia;
    QString profil;
    double dlzka = 0.0;  // from a part mark, mm; 0 when none states one
    // A part mark's length as written where it is no length (the record
    // names it).
    QString dlzka_zla;
    // The words a part mark writes after its position ("(2x)", "S355J2").
    QStringList znacka_zvysok;
    // Further part marks of the view that state another position than the
    // one read, each as written: the view draws one part, the sheet does not
    // say which.
    QStringList ine_znacky;
    QStringList bloky;   // every block of the view, in model-space order
    // The handles of model-space entities read with the view: a hole or bolt
    // mark written as a text of its own and its leader's lines.
    std::vector<QString> volne;
    std::vector<PartRozsah> part_rozsahy;
    // A view narrowed to its part's block: the drawn boxes (x min, y min,
    // x max, y max) of the blocks it left out, the parts welded on.
    std::vector<std::array<double, 4>> ine_diely;
    std::optional<std::vector<Elipsa>> elipsy;  // absent on records built without it: none
    std::vector<TextOdkaz> texty_odkaz;
    // The cut angles (degrees) the view writes as texts of their own ("45°"
    // in a text, mark or angle-dimension block), in reading order; the saw
    // model snaps a drawn slope to them.
    std::vector<double> uhly_textov;
    // The texts of the view's dimensions that state feet and inches or
    // inches ("6'-6 3/4\"", "1 1/2\"", "9\""), which no dimension of the
    // view is read from.
    QStringList koty_nemetricke;
    // The texts of dimensions that state a figure they cannot be read as
    // ("15OO", "2400/2"): the dimension is no dimension of the view, and the
    // part names it.
    QStringList koty_necitane;
    // The figures of dimensions whose lines measure no span of the view
    // (no line along and two across): the figure is no dimension of the
    // view, and the part names it.
    QStringList koty_bez_ciar;
    // The radius and diameter DIMENSIONs of the view, held against the drawing
    // at the view's scale once the part is read; its angular DIMENSIONs whose
    // text states a figure (one that agrees with its legs is an angle text
    // of the view, `uhly_textov`, as well).
    std::vector<KotaPolomeru> koty_polomerov;
    std::vector<KotaUhla> koty_uhlov;
    // The texts of its radius, diameter and angular DIMENSIONs whose figure
    // nothing drawn can be held against (points that measure no radius or
    // angle): the part names them.
    QStringList koty_nedrzane;
    // Entities of the view's blocks left out for a coordinate, radius or
    // angle that is no finite number.
    int vynechane = 0;
    // Solid lines of the part blocks that the export to DWG may have drawn
    // for an arc, two by two (tekla_anonym::TETIVY_OBLUKA); among `segs` too.
    std::vector<Ciara> tetivy_obluka;
    // Countersink and thread marks; shared, so their "evaluated" flags are
    // seen by every holder of the view.
    std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>> zahlbenia;

    // Set after reading by some rules only; copies carry them.
    std::optional<double> mierka_pevna;  // a fixed, verified scale (real mm per drawn unit)
    std::optional<std::vector<std::vector<double>>> obrys_kresba;  // drawn outline points (x, y, ...)
    // Drawn inner outlines (x, y, r per point), each an inner contour of the
    // face beside obrys_kresba (the cut-outs of a round plate).
    std::optional<std::vector<std::vector<std::vector<double>>>> vnutorne_kresba;
    std::optional<std::pair<std::vector<double>, std::vector<double>>> ciary_ohybu;  // bend lines (y of horizontal, x of vertical)
    std::optional<bool> rozbaleny;  // the view that replaced a broken view once unfolded
    // Every line of the view is an edge of its one part (a flat drawing's
    // view: its reader kept the part's edges alone, with no part blocks to
    // tell them from other parts' lines): the closed outlines inside a
    // plate's face are its windows, as inside the one part block of a view.
    bool len_hrany_dielu = false;
    std::optional<RozvinKresby> rozvin;  // a developed view: the drawn view it stands for
    std::optional<int> presnost;    // decimals of real x when the dimensions are whole mm (unfolded bent plates)
    bool _kruhy_z_oblukov = false;  // plate holes drawn as half arcs already taken out
    // The projection the sheet states in words ('E' first angle, 'A' third
    // angle) and the text stating it; none where it states none.
    std::optional<char> premietanie_uvedene{};
    QString premietanie_text{};
};

// The drawing's own precision of a coordinate, in drawn units: two points
// of a sheet this near stand for one place. An export's coordinates carry
// noise far below it (single precision, a transform moving every point on
// its own), while the finest detail it draws (a bevel across a thickness
// at 1:25) stands hundredths apart.
inline constexpr double PRESNOST_SURADNIC = 0.001;

// Views travel as shared pointers: "the same view" is the same object.
using TPohladPtr = std::shared_ptr<TPohlad>;

// The views of a drawing in the order their ids first occur in model space.
using Pohlady = std::vector<TPohladPtr>;

}  // namespace tekla
