#pragma once
// The one reading of a section designation. Every program that turns a
// designation into a section asks here: the drawing converter for the NC1
// section record it writes, the bill check for the section a bill row names,
// the NC1 interpreter for the catalogue row of a header's section, and the
// weight service for the weight per metre. A spelling one of them resolves
// is resolved by all.
//
// The reading tries, in this order: the name rules of plates, flats, hollow
// sections, tubes, bars, threaded rods, angles and the European I and U
// series (with the drawing converter's table of their radii); the non-EN
// and inch designations of the NC1 section catalogue with the world
// catalogue behind it; the rolled-section table. A designation followed by a
// steel grade or a standard ("HEB 200 S355", "IPE 200 EN 10025") is read
// without it when the whole text names nothing.
//
// A name that several rows of the rolled-section table share (ISHB 300 is
// ISHB 300 (58.8) and ISHB 300 (63.0)) is read as the row whose figures the
// file or drawing states, or not at all: the reading then names the rows.
//
// No state but the memo of the angle root radius (guarded by a mutex): any
// thread may call anything.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "profiles/core/profile_tables.hpp"
#include "profiles/katalog/katalog.hpp"

namespace profiles::prierez {

using Rez = katalog::Rez;
using EuTabulka = katalog::EuTabulka;
using RiadokEu = std::array<double, 5>;  // h, b, tw, tf, r

// An NC1 section name with its DSTV code ("?" when no rule knows it).
struct Meno {
    QString nazov;
    QString kod;
    bool operator==(const Meno&) const = default;
};

// The drawing converter's 94 rows of IPE, HEA, HEB, HEM, UPN and UPE with the
// root radii its NC1 headers carry.
const EuTabulka& EU_TABULKA();
// The row of a normalised name ("HEA200", "UPN0200"), or none.
std::optional<RiadokEu> eu_riadok(const QString& nazov);

// The name rules alone; code "?" when none applies. An angle whose legs are
// 12 or less and whose figures are written without a fraction ("L8X8X1") is
// an inch angle, which no rule reads in millimetres.
Meno pravidla(const QString& profil);

// The radii and area (mm²) of an angle of the rolled-section table.
struct UholnikKatalog {
    std::optional<double> r1{};
    std::optional<double> r2{};
    std::optional<double> plocha{};
};
// Tekla's own root radii (five angles, legs in either order), or none.
std::optional<double> polomer_tekla(double a, double b, double t);
// (r1, r2, area mm²) of an angle of the section table, legs in either order.
std::optional<UholnikKatalog> katalog_uholnika(double a, double b, double t);
// (root radius, source): "tekla", "katalog", "nahrada_katalog", "nahrada".
std::pair<double, QString> polomer_uholnika(double a, double b, double t);

// Figures a file or drawing states for the section (an NC1 header's h, b,
// tw, tf and kg/m): they choose among the rows of a shared name. An absent
// or non-positive figure states nothing.
struct Uvedene {
    std::optional<double> h{}, b{}, tw{}, tf{}, kg_m{};
    bool operator==(const Uvedene&) const = default;
};

struct Prierez {
    Rez rez;                               // the NC1 section record
    std::optional<QString> poznamka{};     // a note when the data are not plain catalogue data
    const core::Profil* riadok = nullptr;  // the rolled-section table's row, when it has one
    std::optional<double> kg_m{};          // a published weight per metre (table, world table, the name's nominal mass)
    std::optional<double> plocha_cm2{};    // the area its table publishes with it, when it does
    bool palce = false;                    // the name's figures are inches
    // The row's flanges slope, as its table gives it (core::sklonene_priruby):
    // the NC1 record's parallel flanges of the row's mean thickness are not
    // the section's own, and a solid of parallel flanges is no such row.
    bool sklonene = false;
    bool operator==(const Prierez&) const = default;
};

struct Citanie {
    std::optional<Prierez> prierez{};
    // The rows a shared name stands for, when nothing stated tells which.
    std::vector<const core::Profil*> kandidati{};
    bool nejednoznacne() const { return !prierez && kandidati.size() > 1; }
};

// Whether a text holds two figures parted by white space alone ("L4X4X1/2
// 1000", "5.5x8 1000"): a blank ends a designation's figure, and no
// designation writes two figures side by side, so such a text names no
// section (its figures are never joined into one). A whole number and a
// fraction after it ("3 1/2") are one figure.
bool dve_cisla_vedla_seba(const QString& text);

// Whether a text is three bare sizes ("100x100x10", "150 x 90 x 10"), which
// name no shape: an angle, a square or rectangular hollow section and a
// plate are written alike, so citaj reads no section in them (dovod names
// the text).
bool holy_trojica(const QString& text);

// The section a designation names; none for a text of two figures side by
// side.
Citanie citaj(const std::optional<QString>& oznacenie, const Uvedene& uvedene = {});

// The NC1 section record of citaj, or none.
std::optional<Rez> prierez(const std::optional<QString>& oznacenie);

// The name rules, else the name and code of the section citaj reads.
Meno meno(const QString& profil);

// The row of the rolled-section table citaj reads, or a record of the same
// form made from the section it reads (series its DSTV code, the figures of
// its NC1 record, r1 its radius when it has one, its published kg/m); none
// when it reads no section.
std::optional<core::Profil> zaznam(const Citanie& c);

// How far a row's published weight per metre may lie from what its
// published area weighs in steel (7850 kg/m³): the rounding of a table's
// figures.
inline constexpr double ZAOKRUHLENIE_HMOTNOSTI = 0.015;

// What a row's published area weighs per metre where its published weight
// is another figure beyond ZAOKRUHLENIE_HMOTNOSTI: the row states its
// section by two weights (AISC's C3X3.5 publishes 5.2 kg/m, the nominal
// 3.5 lb/ft of its name, over an area of 7.03 cm², which weighs 5.52 kg/m;
// an AISC hollow section's area is that of its design wall). None where the
// two agree or the row publishes one of them.
std::optional<double> hmotnost_plochy(const core::Profil& riadok);

// The weight a row holds a section to, for every check of a weight per
// metre against a table row: which of the row's weights (its published kg/m,
// or the nearer of that and what its published area weighs where the two
// disagree, hmotnost_plochy) and within what bound.
//
// A check of a result (a modelled section, a solid's weight) holds it to the
// row's published weight within HMOTNOST_RIADKU_REL: a section that weighs
// what the row's area weighs is the row's table disagreeing with itself, no
// section that passes unremarked, and the record names the row with both
// (`riadok`). A figure a file states (a header's or drawing's kg/m) states
// the row where it is either of its weights: it is held to the nearer one,
// as a part of the row weighs the one or the other (an AISC channel's solid
// holds the row's area, a hollow section's its nominal wall). It writes the
// row's weight to the row's digits or more ("5.2", "5.20", "5.52") within
// HMOTNOST_ZAPISU_REL, and chooses a row within HMOTNOST_UVEDENA_REL (what a
// header or drawing rounds).
inline constexpr double HMOTNOST_RIADKU_REL = 0.06;
inline constexpr double HMOTNOST_ZAPISU_REL = 0.005;
inline constexpr double HMOTNOST_UVEDENA_REL = 0.03;
enum class VahaRiadku {
    uvedena,  // the row's published kg/m
    blizsia,  // the nearer of the row's published kg/m and what its area weighs
};
// What the bound is a fraction of: the row's weight, or the weight held
// against it.
enum class ZakladMedze { riadku, drzanej };
struct MedzaRiadku {
    VahaRiadku vaha = VahaRiadku::uvedena;
    double rel = HMOTNOST_RIADKU_REL;
    ZakladMedze zaklad = ZakladMedze::riadku;
};
struct HmotnostProtiRiadku {
    double katalog = 0.0;            // the row's published kg/m
    std::optional<double> z_plochy;  // what its area weighs, where that is another figure
    double vaha = 0.0;               // the row's weight `kg_m` is held to
    double odchylka = 0.0;           // (kg_m - vaha) / vaha
    bool v_medziach = false;
    // "the table row M3X2.9 states 4.3 kg/m over an area of 5.9 cm2, which
    // weighs 4.63 kg/m" where its two weights disagree, else empty.
    QString riadok;
};
// None where the row publishes no weight or `kg_m` is no positive figure.
std::optional<HmotnostProtiRiadku> hmotnost_proti_riadku(const core::Profil& riadok, double kg_m,
                                                         const MedzaRiadku& medza = {});

// Why a designation is not read as a section although the tables know it:
// a shared name ("profil ISMC 200 je v tabuľke profilov viackrát: ISMC 200
// (22.3), ISMC 200 (24.3) — výkres neurčuje ktorý, ručne"), a world
// designation without the figures NC1 needs; "" otherwise.
QString dovod(const std::optional<QString>& oznacenie);

// Why the figures of a designation no rule reads are no figures: the first
// figure of its first word with a digit, split at its "x", "×" or "*", that
// base::figury does not read as a size ("„1O“ neudáva rozmer (číslo väčšie
// ako 0)" for "Fl 80x1O", "Fl 80x0", "Fl 8Ox10", "Fl 80x1/2"); "" when each
// is a figure ("Fl 80x10x5": a form no rule knows).
QString chybna_figura(const QString& oznacenie);

// The designation without a steel grade or standard written after it
// ("HEB 200 S355" -> "HEB 200", "IPE 200 - EN 10025" -> "IPE 200",
// "HEB200S355" -> "HEB200"), nor the word of which leg of an angle stands
// vertical ("L6X4X1/2 LLV", "L6X4X1/2SLV" -> "L6X4X1/2": the same angle);
// the text trimmed when it carries none.
QString bez_akosti(const QString& oznacenie);

}  // namespace profiles::prierez
