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
}

namespace flat::kresba {

// The arrowheads (per chain mode), thin lines and DIMENSION records of one
// drawing read once, for a caller that reads many parts of a drawing it does
// not change meanwhile (a label sheet: each label's part would otherwise
// walk the whole sheet again). While the guard stands on this thread,
// `_sipky`, `_tenke_ciary`, `_koty_dimension` and the diameter signs of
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

}  // namespace flat::kresba
