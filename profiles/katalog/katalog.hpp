#pragma once
// NC1 section data for designations that the drawing converter's own table
// of common European sizes does not hold: welded and JIS/GB H sections by
// their dimensions, American HSS, pipe and inch angles, Indian angles, narrow
// and further UPN channels, C and MC channels, the non-EN tables (IPN, IPE A,
// O, R, V, 750, HE AA and large HE, UPE, UB, UC, W, IS 808) and last the
// world catalogue. Every answer is the seven-field NC1 section record with a
// Slovak note for the NC1 information lines when the data are not plain
// catalogue data. No state: any thread may call anything at any time.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include <QString>

#include "profiles/svet/svet.hpp"

namespace profiles::katalog {

inline constexpr double PALEC = 25.4;

// The NC1 section record: name, DSTV code (I, U, L, M, RO), h, b, tw, tf, r.
struct Rez {
    QString nazov;
    QString kod;
    double h = 0, b = 0, tw = 0, tf = 0, r = 0;
    bool operator==(const Rez&) const = default;
};
using Odpoved = std::pair<std::optional<Rez>, std::optional<QString>>;

// The drawing converter's European table: series (IPE, HEA, HEB, HEM, UPN,
// UPE) -> nominal size -> (h, b, tw, tf, r).
using EuTabulka = std::map<QString, std::map<int, std::array<double, 5>>>;

// ---- normalisation and numbers ----

// Upper case, trimmed, "×" as "X", "3 1/2" as "3-1/2", no white space.
QString norm(const QString& profil);
// An inch number ("3-1/2", "1/4", ".25", ",250"); none for a zero
// denominator, a value out of range or text that is no number.
std::optional<double> cislo(const QString& s);

// ---- the lookup ----

Odpoved najdi_s_poznamkou(const std::optional<QString>& profil, const EuTabulka* tab = nullptr);
std::optional<Rez> najdi(const std::optional<QString>& profil, const EuTabulka* tab = nullptr);
std::optional<QString> poznamka(const std::optional<QString>& profil, const EuTabulka* tab = nullptr);

// The key of a normalised designation in the non-EN tables ("I200" ->
// "IPN200", "HE200AA" -> "HEAA200", "254X146X31UB" -> "UB254X146X31").
QString kluc_tabulky(const QString& p);
// The root radius of a non-EN table key, or none.
std::optional<double> r_tabulkovy(const QString& kluc, double h, double b, double tw, double tf,
                                  const EuTabulka* tab);

// ---- the non-EN tables ----

struct FreecadRiadok {
    const char* kluc;
    const char* kod;
    double h, b, tw, tf;
};
// 456 rows (compiled in from profiles/data/freecad.csv).
extern const std::span<const FreecadRiadok> FREECAD;
const FreecadRiadok* freecad(const QString& kluc);

struct UpnRiadok {
    int kluc;
    double h, b, tw, tf;
};
extern const std::array<UpnRiadok, 6> UPN_DALSIE;

struct UzkyUpnRiadok {
    int vyska, sirka;
    double h, b, tw, tf, r;
};
extern const std::array<UzkyUpnRiadok, 1> UNP_UZKE;

extern const std::array<std::pair<int, double>, 5> R_HE_VELKE;
extern const std::array<std::pair<int, double>, 3> R_UPE;
struct RBs {
    int hlbka, sirka;
    double r;
};
extern const std::array<RBs, 34> R_BS;

// ---- C and MC channels ----

inline constexpr double LBFT_KGM = 1.4881639;

struct Kanal {
    const char* metricky;
    double h, b, tw, tf;
    const char* americky;
    double lb_ft;
};
extern const std::array<Kanal, 32> CISC_C;
extern const std::array<Kanal, 40> CISC_MC;
struct KanalPalce {
    const char* americky;
    double d, bf, tw, tf;  // inches
};
extern const std::array<KanalPalce, 32> AISC_C;

struct KanalKluc {
    QString rad;  // "C" or "MC"
    double prve = 0, druhe = 0;
};
std::optional<KanalKluc> kanal_kluc(const QString& p);

struct KanalZaznam {
    QString nazov;
    QString kod;
    double h = 0, b = 0, tw = 0, tf = 0;
    QString poznamka;
    std::optional<double> lb_ft;
};
std::optional<KanalZaznam> kanal_zaznam(const std::optional<QString>& profil);
std::optional<std::pair<Rez, QString>> kanal_ca(const QString& p);
// Weight in kg/m of a channel from its nominal lb/ft; none for anything else.
std::optional<double> hmotnost_kgm(const std::optional<QString>& profil);
// The 144 channel names of the section picker.
std::set<QString> kanaly_mena();

// ---- world fallback ----

// DSTV codes of the fallback the drawing converter writes, each with its
// NC1 code (a tee, which the fallback also answers, is none of them).
std::optional<QString> svet_kod(const QString& dstv_kod);
QString svet_ascii(const svet::Profil& p);
bool svet_je_nejasny(const QString& text, const svet::Profil& p);
// The rows of GB/T 11263 a nominal size stands for when it stands for several
// ("HW200x200" is 200x200x8x12 and 200x204x12x12), in the order of their
// names; empty otherwise.
std::vector<svet::RiadokPtr> svet_rady_mena(const QString& text);
std::optional<svet::Profil> svet_profil(const QString& text);
Odpoved svet_zaloha(const QString& profil);

// Why a designation the tables know still cannot go to NC1 (one sentence
// ending "— ručne"): a name several rows of the rolled-section table share,
// naming them, or a world designation without the figures NC1 needs; ""
// when there is nothing to say.
QString dovod_zalohy(const std::optional<QString>& profil);

namespace detail {
// The reason for one recognised record; `dosiahne_nc1` tells whether the
// lookup resolves the designation.
QString dovod_pre_zaznam(const QString& profil, const svet::Profil& p, bool dosiahne_nc1);
}  // namespace detail

}  // namespace profiles::katalog
