#pragma once
// Dimension recognition of flat drawings: the thin lines and every kind of
// dimension end (arrowheads, oblique ticks, junction dots of chains), the
// measured point behind an arrow tip (following a kinked extension line),
// the candidate pairings of number texts with arrow pairs, the choice of one
// pair per text so that the drawn span times the scale fits the written
// value, unexploded DIMENSION entities, hole-diameter notes beside a drawn
// diameter sign, and the drawing scale settled from the finished records.
//
// Coordinates and tolerances are drawing units; values are millimetres
// (`jednotka` is millimetres per drawing unit); a scale is millimetres of
// the part per drawing unit.

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
class Entity;
}

namespace flat::kresba {

// The arrowheads (per chain mode), thin lines and DIMENSION records of one
// drawing read once, for a caller that reads many parts of a drawing it does
// not change meanwhile (a label sheet: each label's part would otherwise
// walk the whole sheet again). While the guard stands on this thread,
// `sipky_kot`, `tenke_ciary_modelu`, `koty_z_dimension` and the diameter signs of
// `_znacky_dier` of that drawing answer from it; an inner guard leaves the
// outer one's readings in place.
class DrzKoty {
public:
    explicit DrzKoty(const dxf::entities::Document& doc);
    ~DrzKoty();
    DrzKoty(const DrzKoty&) = delete;
    DrzKoty& operator=(const DrzKoty&) = delete;

private:
    bool vlastna_ = false;
};

// The index of the thin lines by which the measured point of an arrow tip
// is found quickly; it gives exactly the results of the scan over the list.
// The list must outlive the index unchanged. A tolerance of 0 or less is
// refused (base::ValueError).
class _PataIndex {
public:
    explicit _PataIndex(const std::vector<plochy::TenkaCiara>& tenke, double tol = 0.05);
    // The indices, ascending, of the extension lines through the tip.
    std::vector<int> vynasacie(double x, double y, bool vod) const;
    // The far end of the first kink at the point, in the scan's order.
    std::optional<plochy::Bod> zalomenie(double px, double py) const;
    const std::vector<plochy::TenkaCiara>& tenke() const { return *tenke_; }
    double tol() const { return tol_; }

private:
    struct HashBunky {
        size_t operator()(const std::pair<long long, long long>& b) const noexcept {
            return std::hash<long long>()(b.first) * 1000003u ^ std::hash<long long>()(b.second);
        }
    };
    const std::vector<plochy::TenkaCiara>* tenke_;
    double tol_;
    std::vector<std::pair<double, int>> vert_, vod_;
    std::vector<double> vert_k_, vod_k_;
    std::unordered_map<std::pair<long long, long long>, std::vector<std::pair<int, int>>, HashBunky> konce_;
    std::pair<long long, long long> bunka(double x, double y) const;
};

// One pairing per text and per arrow pair, chosen by how well span × scale
// fits the value; the scale (given, estimated, or as passed when none can be
// estimated).
std::pair<std::vector<plochy::Kota>, std::optional<double>> koty_zo_sipok(
    const plochy::Texty& texty, const std::vector<plochy::Sipka>& sipky, std::optional<double> mierka = std::nullopt,
    const std::vector<plochy::TenkaCiara>& tenke = {}, double jednotka = 1.0,
    std::optional<double> mierka_pecat = std::nullopt);

// The millimetres a dimension's figure states over a span of `mm` millimetres
// on a drawing in units of `jednotka` mm: the span, where the figure shows it
// in millimetres or in the drawing's units (the geometry is the part, the
// figure only held against it); none where it is neither (the figure gives a
// scale of its own). `polkrok`:
// half the step of the figure's last decimal as shown (0 for a text).
std::optional<double> figura_v_mm(double figura, double mm, double jednotka, double polkrok = 0.0);

// The linear horizontal and vertical DIMENSION entities of model space. On a
// drawing in other units (`jednotka` mm each, its geometry already in mm) a
// figure stands by figura_v_mm; a dimension's DIMLFAC is never applied on top
// of the units.
std::vector<plochy::Kota> koty_z_dimension(dxf::entities::Document& doc, double jednotka);

// A DIMENSION's own text, its MTEXT codes taken off (read by
// base::figury::kota).
QString text_koty(const dxf::entities::Entity& e);
// The figure a DIMENSION shows as measured, in the drawing's units: a linear
// or aligned one's span, a diameter's or a radius's, times its style's
// DIMLFAC, rounded to its DIMDEC; none for another kind or a style value that
// is no number.
std::optional<double> merana_kota(const dxf::entities::Entity& e);
// The span that figure measures, in drawing units, before DIMLFAC.
std::optional<double> rozpatie_koty(const dxf::entities::Entity& e);
// What a DIMENSION's text states with its measured figure put in for "<>"
// ("3x%%c<>" on a Ø22 circle reads "3xØ22"), its control codes resolved:
// its own text where it holds no "<>", empty where it holds one and its
// figure cannot be read.
QString text_koty_s_meranim(const dxf::entities::Entity& e);

// The dimension ends: slim triangles (LWPOLYLINE and SOLID, in world
// coordinates), oblique ticks (when no triangle was found or the drawing's
// edges are told by layer), junction dots.
std::vector<plochy::Sipka> sipky_kot(dxf::entities::Document& doc);

// The LINEs of model space thinner than HRUBA that are neither centre nor
// hidden lines, as stored, in model-space order.
std::vector<plochy::TenkaCiara> tenke_ciary_modelu(dxf::entities::Document& doc);

}  // namespace flat::kresba
