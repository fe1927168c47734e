#pragma once
// What the labels of one paint of the NC1 drawing keep clear of, in screen
// pixels: the labels placed so far, the hole rims, the outline edges, the
// dimension lines of chains and the marks (break marks, face letters). The
// dimension planners ask it where a number may stand and record what they
// place, so that no two labels overlap and labels keep off the drawing's
// edges wherever the drawing leaves room. A uniform grid keeps every query
// local, however large the part. Qt Core only.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <QLineF>
#include <QPointF>
#include <QRectF>

namespace viewer::nc1_kreslenie {

// How much of a label box's top (the unused top of the font's ascent) may
// lie over the drawing's lines; a label's background leaves it out.
inline constexpr double HORNY_OKRAJ = 2.5;

class Obsadenie {
public:
    // `plocha`: the widget's area, which labels keep inside.
    explicit Obsadenie(const QRectF& plocha);

    const QRectF& plocha() const { return plocha_; }

    // --- what is recorded
    void text(const QRectF& r);                        // a label's box
    void znacka(const QRectF& r);                      // a mark labels keep off, as a label
    void kruh(const QPointF& c, double r);             // a hole's rim and what it encloses
    void hrana(const QPointF& a, const QPointF& b);    // an outline edge
    void ciara(const QPointF& a, const QPointF& b);    // a dimension line
    void vodic(const QPointF& a, const QPointF& b);    // a label's leader, as a dimension line

    // --- queries
    // How strictly a box must stand clear: of everything recorded, of all
    // but the dimension lines (the holes, the outline, labels and leaders),
    // or of labels and marks only (where the drawing leaves no room
    // elsewhere).
    enum class Prisnost : std::uint8_t { Vsetko, BezKot, Texty };
    // The box lies inside the area and clear of what the strictness names.
    bool volne(const QRectF& r, Prisnost p = Prisnost::Vsetko) const;
    // A dimension line from a to b crosses no label, mark or small hole;
    // `vlastny` (when given) names the discs that do not count, by their
    // centre: a leader's own hole, which it starts from.
    bool volna_ciara(const QPointF& a, const QPointF& b, const std::function<bool(const QPointF&)>& vlastny = {}) const;
    // A leader from a to b crosses no leader recorded (meeting one at an end
    // is no crossing).
    bool volny_vodic(const QPointF& a, const QPointF& b) const;
    // The first candidate free of everything, else the first free of labels
    // and marks; none when every candidate is taken.
    std::optional<size_t> vyber(std::span<const QRectF> kandidati) const;
    // Every box recorded as a label, in order (for tests and the paint).
    const std::vector<QRectF>& texty() const { return texty_; }

private:
    enum class Druh : std::uint8_t { Text, Kruh, Prstenec, Hrana, Ciara, Vodic };
    struct Objekt {
        Druh druh = Druh::Text;
        QRectF r{};     // Text: the box
        QPointF a{}, b{};  // Kruh, Prstenec: a = centre; Hrana, Ciara: the ends
        double polomer = 0.0;
    };
    void vloz(const Objekt& o, const QRectF& obal);
    void vloz_usecku(const Objekt& o);
    bool zasahuje(const Objekt& o, const QRectF& r, Prisnost p) const;
    template <class F>
    void prejdi(const QRectF& r, F&& f) const;

    QRectF plocha_;
    QRectF siet_;  // the area the grid covers: the widget's area and a margin
    double bunka_ = 32.0;
    int stlpcov_ = 1, riadkov_ = 1;
    std::vector<Objekt> objekty_{};
    std::vector<std::vector<std::uint32_t>> bunky_{};
    mutable std::vector<std::uint32_t> videne_{};
    mutable std::uint32_t kolo_ = 0;
    std::vector<QRectF> texty_{};
};

// The segment a-b clipped to r; none when it misses r.
std::optional<QLineF> orezana_usecka(const QPointF& a, const QPointF& b, const QRectF& r);

// The segment b adds nothing to a on the screen: its ends lie within half a
// pixel of a's ends in x (either way round) and within a's extent in y
// (edges zigzagging within one pixel column).
bool opakuje_usecku(const QLineF& a, const QLineF& b);

// The box of a number written horizontally with its baseline starting at
// `bod`: `sirka` wide, from `ascent` above the baseline down one line height
// `vyska`, widened by `okraj` at each side.
QRectF box_cisla(const QPointF& bod, double sirka, double ascent, double vyska, double okraj);

}  // namespace viewer::nc1_kreslenie
