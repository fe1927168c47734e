#pragma once
// The flat-drawing reader's set-up: its shared constants (the thick-line
// threshold, the standard scales, the unit tables, the bend radii), the text
// patterns that every unit of the reader and its neighbours apply, the
// per-drawing memory kept on each document, and the two process-wide
// caches of the preview (fields of sheets, regions of labels).
//
// A flat drawing lies exploded in model space: part edges are lines of at
// least 0.25 mm, hidden edges are dashed, dimensions are thin lines with
// small arrowheads and number texts, the part's description is loose text
// or a small table. Nothing here reads a file, a setting or the environment.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/py/pyregex.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/prevod/prevod.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

// ---------------------------------------------------------------------------
// Constants

// A line at least this thick (0.01 mm) is a thick line, the mark of a part
// edge.
using drawing::prevod::HRUBA;
// The standard scales 1 : m as the ratio m of real to drawn length.
inline constexpr std::array<double, 11> MIERKY{1, 2, 2.5, 3, 4, 5, 10, 15, 20, 25, 50};
// How far (in text heights) a bare count may stand from the part's
// description or mark.
inline constexpr double POCET_SAMOSTATNY_DOSAH = 40.0;

// Millimetres per drawing unit and the unit names shown in messages, by the
// drawing's $INSUNITS code (millimetres have no name; codes without an entry
// have no length unit the reader knows).
const std::map<int, double>& JEDNOTKY_MM();
const std::map<int, QString>& NAZVY_JEDNOTIEK();

// Inner bend radius by steel-grade column: (plate thickness up to, inner
// radius) in millimetres; an absent radius is no bend allowed.
using RadOhybu = std::vector<std::pair<double, std::optional<double>>>;

// ---------------------------------------------------------------------------
// Patterns, compiled once. Each user applies a pattern with search, match
// from the start or full match as its own unit says.

// A section designation anywhere in a text. I. An inch figure of a whole
// number and a fraction ("L8X8X1-1/8") is one figure, never the whole
// number alone. A designation stands on one line: blanks part its words
// and figures, a line break ends it (a count line "x2" under "PL10*200" in
// an MTEXT is no figure of the section).
const base::py::Re& PROFIL_RE();

// Whether a sheet whose texts read as `stitkov` part labels is a label
// sheet: two labels or more, or one and another text written as a label
// (a count and its sign before a designation of two figures or more) that
// reads as none ("2x P10x150-300-2", "2,5x P10x150-300", "1Ox P12x150-250",
// "3x P1Ox150-250": a letter typed for a digit inside a figure): the label
// reader names that one and writes the other. One reading for every reader
// that hands a sheet to the label reader.
bool list_stitkov(const Texty& texty, std::size_t stitkov);
// Whether a text is written as a label is (`list_stitkov`), read or not.
bool ako_stitok(const QString& text);

// ---------------------------------------------------------------------------
// Process-wide caches, keyed by (file key, part position). Storing an entry
// for a file drops the entries of the same path kept under another key (a
// file that has changed since), so that a long session does not grow them.

template <class V>
class MapaPoli {
public:
    std::optional<V> get(const drawing::diely::Kluc& k, const QString& poz) const {
        std::optional<V> out;
        mapa_.pozri(k, [&](const std::map<QString, V>* m) {
            if (!m) return;
            if (auto it = m->find(poz); it != m->end()) out = it->second;
        });
        return out;
    }
    bool contains(const drawing::diely::Kluc& k, const QString& poz) const { return get(k, poz).has_value(); }
    void set(const drawing::diely::Kluc& k, const QString& poz, V v) {
        mapa_.erase_if([&](const drawing::diely::Kluc& ine, const auto&) { return ine.cesta == k.cesta && !(ine == k); });
        mapa_.zmen(k, [&](std::map<QString, V>& m) { m.insert_or_assign(poz, std::move(v)); });
    }
    // Changes an entry in place (a missing one starts as V{}).
    template <class F>
    void zmen(const drawing::diely::Kluc& k, const QString& poz, F&& f) {
        mapa_.erase_if([&](const drawing::diely::Kluc& ine, const auto&) { return ine.cesta == k.cesta && !(ine == k); });
        mapa_.zmen(k, [&](std::map<QString, V>& m) { f(m[poz]); });
    }
    bool erase(const drawing::diely::Kluc& k, const QString& poz) {
        bool bolo = false;
        mapa_.zmen(k, [&](std::map<QString, V>& m) { bolo = m.erase(poz) != 0; });
        mapa_.erase_if([&](const drawing::diely::Kluc& ine, const std::map<QString, V>& m) { return ine == k && m.empty(); });
        return bolo;
    }
    // Removes the entries of one file key that satisfy the predicate; how many.
    template <class P>
    size_t erase_if(const drawing::diely::Kluc& k, P&& pred) {
        size_t n = 0;
        mapa_.zmen(k, [&](std::map<QString, V>& m) {
            n = std::erase_if(m, [&](const auto& kv) { return pred(kv.first, kv.second); });
        });
        mapa_.erase_if([&](const drawing::diely::Kluc& ine, const std::map<QString, V>& m) { return ine == k && m.empty(); });
        return n;
    }
    size_t size() const { return mapa_.size(); }

private:
    drawing::diely::MapaBehu<std::map<QString, V>> mapa_;
};

// The region of a part taken from its label on a label sheet.
MapaPoli<Rozsah>& OBLASTI_STITKOV();

// A count after a dotted leader, not followed by a digit; group 1. I.
const base::py::Re& POCET_RE();

// A line that holds only a count; group 1. M.
const base::py::Re& POCET_RIADOK_RE();
// A count on a line of its own ("3x", "3 Stk."), also where a request for
// mirrored or as-drawn pieces follows it on its line ("3x + 3x
// spiegelbildlich"): the match of its count (group 1), none otherwise.
// Every reader of a heading's count line reads it here.
QRegularExpressionMatch pocet_riadku(const QString& popis);

// The count a description states (a heading's, a balloon's, a part's own):
// after its dotted leader ("PL10*300 .....2x", "Blech t=8 ... 10 Stk"), on
// a line of its own ("2x"), or written as a count elsewhere ("10 Stk",
// "x10"). `n` is the count of pieces when the text is one, read whole by
// base::figury; `text` the text stating it (after the dots, all of the
// rest when it is no count; both counts when a second one follows), empty
// when the description states none.
// A count after its caption ending a line of the description ("Pos. 001
// Blech t=12 Qty: 2") is read as well: where the description states another
// count that differs, or one of the two is no count, `text` holds both and
// `chyba` says so ("uvádza rôzne počty kusov („4x“, „Qty: 5“)").
struct PocetPopisu {
    std::optional<int> n{};
    QString text{};
    QString chyba{};
};
PocetPopisu pocet_popisu(const QString& popis);
// A count after its caption of the one list (base::figury, "Qty:", "Anz.",
// "Menge", "Stückzahl", "Počet") or after a unit written before it ("Stk.
// 2", base::figury::jednotky_pred) that ends a line of a description, as a
// one-line heading writes it: "Pos. 001 Blech t=12 Qty: 2", "Pos. 7 - PL 10
// - Anz. 3", "Teil 4 BL15x200 Stk. 2", "Menge: 2 Stk" on a line of its own.
// The match runs from the caption to the line's end (what follows the
// caption begins with a figure, or a sign or a bracket and a figure); its
// count is read whole by `pocet_konca`. None when no line ends so, or where
// a request for mirrored or as-drawn pieces follows the count (the
// mirror's reading).
QRegularExpressionMatch pocet_na_konci(const QString& popis);
base::figury::Figura pocet_konca(const QRegularExpressionMatch& m);
// The same after a dotted leader only: none when no dots stand before a text.
PocetPopisu pocet_za_bodkami(const QString& popis);

// A part heading: its word (a mark's caption of the one list every reader
// takes, base::figury::Slovnik::znacka_pred: "Pos.", "Pos.-Nr.", "Position",
// "Poz.", "Item", "Teil-Nr.", "Mark", "Pos:"), the whole token after it (group 1, the mark as
// written, never cut at a separator: at most three letters, then a digit,
// a separator perhaps between them, "A-12")
// and the rest of the text (group 2).
// I, S; anchored at the start of a text.
const base::py::Re& NADPIS_DIELU_RE();

// The field of a part's sheet exactly as the reader read it, for the preview.
MapaPoli<PoleKresby>& POLIA_KRESBA();

// The vocabulary's position label (the same compiled pattern).
const base::py::Re& POZ_RE();

// The memory of the document, made on first use and kept on it as
// `_vlb_pamat`; the same object for every call on one document (a value of
// another type under that name is replaced). It lives as long as the
// document and is never found through the document's address.
Pamat& pamat(dxf::entities::Document& doc);

}  // namespace flat::plochy
