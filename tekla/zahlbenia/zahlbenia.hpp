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

// ---------------------------------------------------------------------------
// Vocabulary

// Countersink (diameter, depth, angle) that Tekla writes for a screw.
struct Zahlbenie {
    double d = 0.0, hlbka = 0.0, uhol = 0.0;
    friend bool operator==(const Zahlbenie&, const Zahlbenie&) = default;
};

// Standards of sheet-metal screws, whose size is written without M.
inline constexpr std::array<std::string_view, 13> _SKRUTKY_DO_PLECHU{
    "DIN 7504", "DIN 7982", "DIN 7983",  "DIN 7997",  "DIN 7995",  "ISO 1482", "ISO 1483",
    "ISO 7050", "ISO 7051", "ISO 15482", "ISO 15483", "ISO 14584", "ISO 15065"};

// The first word or sign of `text` that states a counterbore or a hole's
// depth ("counterbore", "c'bore", "Flachsenkung", "⌴", "↧"), as written;
// none when it states neither. An NC1 hole carries neither.
std::optional<QString> slovo_valcoveho_zahlbenia(const QString& text);

// The depth a hole mark writes after its diameter ("Ø18 T=8", "Ø14 Tiefe 6",
// "Ø18 depth 10", "Ø18 hĺbka 8"): the words as written ("T=8", "Tiefe 6")
// and the figure read whole (base::figury::rozmer; "T=8O" is none, its
// reason naming it); none when it writes none. Whether the text is a hole
// mark is the caller's.
struct HlbkaZnacky {
    QString text;
    double hlbka = 0.0;  // mm, above 0 and finite when `chyba` is empty
    QString chyba{};
};
std::optional<HlbkaZnacky> hlbka_znacky(const QString& text);

// What a hole mark writes before its countersink or its depth: the text up
// to the first countersink word or sign, or depth word ("Ø18" of "Ø18 ⌵",
// "Ø18 ⌵Ø30 90°", "Ø22 Senkung Ø40x90°", "Ø18 T=8"), its blanks stripped;
// none when the text writes neither or nothing stands before it.
std::optional<QString> pred_zahlbenim(const QString& text);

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
    // A thread mark's size written that is none ("TAP M2O"), the reason
    // naming it; empty when every size it writes is read whole.
    QString chyba_M{};
    bool vyslovne = false;    // explicit (true) or only hinted
    std::optional<int> bolt;  // id of the hole group the leader starts in
    // A circle of the view's hole groups as the group's place among the
    // view's Bolt blocks (Bolt::poradie) and the circle's place in it: the
    // one the leader starts in; for a thread mark without a leader, the one
    // nearest to its text. None when there is no such circle.
    std::optional<std::pair<int, std::size_t>> kruh_odkazu, kruh_pri_texte;
    // For a thread mark without a leader, the circles standing about as near
    // to its text as the nearest (to half as far again) or within 3 drawn
    // millimetres of it, nearest first: the text beside a tapped hole may
    // stand as near to a plain hole of another size, or nearer at a small
    // scale, and its size then tells its hole.
    std::vector<std::pair<int, std::size_t>> kruhy_pri_texte{};
    QString vid;
    bool _vyhodnotene = false;
};

}  // namespace tekla::zahlbenia
