#pragma once
// Countersink and thread marks of Tekla views: the screw and countersink
// vocabulary of drawing texts, the solid line-type and polygon-circle tests,
// and the mark records of a view.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>

namespace tekla {
struct TPohlad;
struct Usecka;
}  // namespace tekla

namespace tekla::zahlbenia {

// A solid line type: none, CONTINUOUS, BYLAYER or BYBLOCK (any case).
bool _plna(const QString& lt);
// Some line of the view is drawn in a solid line type (coordinates are not
// looked at).
bool _ma_plnu_ciaru(const TPohlad& tv);

// ---------------------------------------------------------------------------
// Vocabulary

// A countersunk-screw standard (ISO or DIN number, DIN form letter).
const QRegularExpression& _ZAPUSTNE_NORMY();
// A text that speaks of a countersink.
const QRegularExpression& _ZAHLBENIE_TEXT();
// A text that speaks of a thread.
const QRegularExpression& _ZAVIT_TEXT();
// A metric size "M16", "M 12", "M_6" (capital M not after a Latin letter).
const QRegularExpression& _M_ROZMER();
// Diameter x length right behind a standard ("5,5x25", "- ST4,8x25").
const QRegularExpression& _VELKOST_ZA_NORMOU();

// DIN standards whose countersunk head exists only in some forms: number ->
// admissible form letters; none for the other numbers.
std::optional<QString> _DIN_ZAPUSTNE_TVARY(const QString& din);

// Countersink (diameter, depth, angle) that Tekla writes for a screw.
struct Zahlbenie {
    double d = 0.0, hlbka = 0.0, uhol = 0.0;
    friend bool operator==(const Zahlbenie&, const Zahlbenie&) = default;
};
std::optional<Zahlbenie> _ZAHLBENIE_TEKLA(const QString& norma, double velkost);

// Standards of sheet-metal screws, whose size is written without M.
inline constexpr std::array<std::string_view, 13> _SKRUTKY_DO_PLECHU{
    "DIN 7504", "DIN 7982", "DIN 7983",  "DIN 7997",  "DIN 7995",  "ISO 1482", "ISO 1483",
    "ISO 7050", "ISO 7051", "ISO 15482", "ISO 15483", "ISO 14584", "ISO 15065"};

// The first countersunk-screw standard of `t`, normalised ("ISO 10642",
// "DIN 7504 P"), and the index just past its match; none when none.
std::pair<std::optional<QString>, std::optional<qsizetype>> _norma_zapustna_m(const QString& t);
std::optional<QString> _norma_zapustna(const QString& t);
// The nominal screw size of `t` in mm: an M size, else the size right
// behind the standard; none.
std::optional<double> _velkost_skrutky(const QString& t);
// The screw's name in messages ("M16 ISO 10642", "DIN 7504 P 5.5").
QString _nazov_skrutky(const std::optional<QString>& norma, std::optional<double> M);

// ---------------------------------------------------------------------------
// Polygon circles

// The smallest radius at which the segments' end points ring the centre
// (x0, y0) with at least 8 distinct directions and no gap of 60° or more.
std::optional<double> _mnohouholnik_okolo(const std::vector<Usecka>& ciary, double x0, double y0);

// ---------------------------------------------------------------------------
// Mark records

// One countersink or thread mark of a view. Records are shared: every copy
// of the view and every hole that took the mark hold the same object, and
// the "evaluated" flag is set on it once.
struct ZnackaZahlbenia {
    QString druh;  // "zahlbenie" or "zavit"
    QString text;  // cleaned and stripped, "%%c" kept as drawn
    std::optional<QString> norma;
    std::optional<double> M;
    bool vyslovne = false;    // explicit (true) or only hinted
    std::optional<int> bolt;  // id of the hole group the leader starts in
    QString vid;
    bool _vyhodnotene = false;
};

// The marks of a view in the order of its reference texts.
std::vector<std::shared_ptr<ZnackaZahlbenia>> _zahlbenia_pohladu(const TPohlad& v);

}  // namespace tekla::zahlbenia
