#pragma once
// The single-part reader of flat drawings: one part's description, scale,
// views, projection and length, read far enough to hand its views to the
// part drawing interpreter. It is one long operation in phases over one
// working state (`Kontext`); each phase reads the values the earlier ones
// left and may end the reading with a refusal on the record.
//
// Scales are millimetres of the part per drawn unit (1:10 is 10); "no scale"
// is an absent value or 0. Drawn values are drawing units, real sizes mm.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"
#include "flat/plochy/susedia.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::diel {

using drawing::diery::Vysledok;

struct Kontext {
    // --- inputs ------------------------------------------------------------
    QString path;
    dxf::entities::Document* doc = nullptr;
    plochy::Texty texty;
    std::optional<std::vector<plochy::Prvky>> cast;  // the part's views on a sheet of several parts
    double jednotka = 1.0;                   // millimetres per drawing unit
    QString pozn_jedn;                       // the note on the units, empty when none
    bool len_eur = false;                    // projection from the drawn content only
    std::shared_ptr<const plochy::Susedia> s;  // the neighbours, fixed for the reading

    // --- working state, in the order the phases make it ---------------------
    plochy::Hlavicka hl;
    std::vector<plochy::Sipka> sipky;
    std::vector<plochy::TenkaCiara> tenke;
    // All dimensions: those read from texts and arrows, then the DIMENSION
    // records kept (`koty_z_textov` of them come from texts).
    std::vector<plochy::Kota> koty;
    size_t koty_z_textov = 0;
    std::optional<double> mierka;
    std::vector<plochy::Kota> kd;
    std::optional<double> mierka_kd;
    std::optional<double> pevna;
    QStringList znacky;
    std::vector<std::pair<double, double>> znacky_body;  // where the numbers of `znacky` stand
    std::vector<plochy::Prvky> sk;
    std::optional<Vysledok> r;
    std::optional<int> hlavny;
    std::optional<drawing::diery::Rez> pr;
    QString code;
    double h = 0.0, b = 0.0, tw_t = 0.0, tf_t = 0.0, rad = 0.0;
    std::vector<plochy::Kota> kd_zahodene;
    QString merania_kp;
    std::vector<plochy::Rozsah> rozsahy;
    double dosah = 80.0;
    std::vector<std::vector<plochy::Kota>> pk;
    bool mierka_kresba = false, z_kresby = false, z_prierezu = false;
    bool slabe = false;  // third-angle projection only from the drawing units
    double x0 = 0.0, x1 = 0.0;
    std::vector<int> prierezy;
    // The views in the order handed to the interpreter: view record "j + 1"
    // is `sk[poradie[j]]`.
    std::vector<int> poradie;

    // --- end of the reading ---------------------------------------------------
    // Set by the phase that ends the reading: the reader's result.
    std::optional<std::vector<Vysledok>> koniec;
    // Ends the reading with the record as it stands.
    void skonci() { koniec = std::vector<Vysledok>{*r}; }
    // Ends it with a check message on the record.
    void odmietni(const QString& kontrola) {
        r->kontrola << kontrola;
        skonci();
    }

    // A scale is known (set and not zero).
    bool ma_mierku() const { return mierka && *mierka != 0.0; }
    double m() const { return mierka.value_or(0.0); }
    // The stamp scale (the description's, after the overrides), 0 when none.
    double pecat() const { return hl.mierka_alebo_0(); }
    // The described length in mm, none when the description gives none: a
    // description writes it in millimetres as it writes its section
    // ("2x PL10x150-300"), whatever unit the drawing is drawn in.
    std::optional<double> dlzka_mm() const {
        if (!hl.dlzka || *hl.dlzka == 0.0) return std::nullopt;
        return *hl.dlzka;
    }
    // The extent of a view (a view without one: all zero).
    plochy::Rozsah rozsah(const plochy::Prvky& p) const;
    std::vector<plochy::Rozsah> rozsahy_z(const std::vector<plochy::Prvky>& pohlady) const;
};

// The phases. Each returns false when it ended the reading (`koniec` set).
void mierka_a_koty(Kontext& k);            // scale, first block
bool identita(Kontext& k);                 // part record and section
void koty_proti_kresbe(Kontext& k);        // scale, second block: DIMENSION entities against the drawing
void pohlady_a_koty(Kontext& k);           // view clean-up, extents, reach, dimensions per view
void poznamka_peciatky(Kontext& k);        // scale, the stamp note
bool mierka_zaloha(Kontext& k);            // scale fallbacks, drawings without dimensions
bool premietanie(Kontext& k);              // projection
void hlavny_a_dlzka(Kontext& k);           // main view and part length
void odovzdanie(Kontext& k);               // view records, bend lines, the part interpreter
void europska_kontrola(Kontext& k);        // a weak third-angle reading against a European re-read
// After the reading: the views the interpreter passed over that show
// another part (a heading or header over them that is not the part's own,
// or holes), each a manual record of its own appended to `rs`; the part
// read from a drawing whose headings were not all taken is a manual record
// naming the heading over its view.
void nepouzite_pohlady(const Kontext& k, std::vector<Vysledok>& rs);
// Notes on each record the views it was read from, for the account of the
// sheet: the part the views the interpreter used (and those the reading
// left out on purpose, the end views of long sections), a record of a view
// passed over that view, any other record every view of the reading.
void ucet_pohladov(const Kontext& k, std::vector<Vysledok>& rs);

// The warning that a section comes only from the file name; the scale
// fallback removes exactly this text when the drawn section confirms it.
QString text_profil_z_mena(const QString& profil);

}  // namespace flat::diel

namespace flat {

// The single-part reader: the records of one part (one record, or what the
// Advance Steel reader gives for a part with its header). `cast`: the part's
// views on a sheet of several parts, else the views are found here.
// A record `_diel` added for a view its reading passed over (another part's
// heading over it, or holes): its position is the heading's mark, or the
// reading's position with "-pohľad" and the view's number.
bool je_zaznam_nepouziteho_pohladu(const drawing::diery::Vysledok& r);

// The part's holes against the hole marks ("4x Ø18") and diameters
// ("Ø26") of `texty`, figures in units of `jednotka` mm: fewer holes of a
// diameter than a mark states, or a diameter none of its holes has, is the
// part's error naming both. A text of the part's round section standing
// outside its views (`pohlady`: plochy::text_prierezu) states no holes. A
// diameter alone is one hole's, held against the circle of `kruhy` (x, y,
// diameter in mm: the part's views) nearest to it: another size than that
// hole is the part's error naming both.
// The solid circles of views drawn at 1:`mierka`: each (x, y, its diameter
// in mm).
std::vector<std::array<double, 3>> kruhy_pohladov(const std::vector<plochy::Prvky>& pohlady, double mierka);
void _kontrola_znaciek_dier(drawing::diery::Vysledok& r, const plochy::Texty& texty, double jednotka,
                            const QStringList& znacky_dier = {}, const std::vector<plochy::Rozsah>& pohlady = {},
                            const std::vector<std::array<double, 3>>& kruhy = {});
std::vector<drawing::diery::Vysledok> _diel(const QString& path, dxf::entities::Document& doc,
                                            const plochy::Texty& texty,
                                            const std::optional<std::vector<plochy::Prvky>>& cast = std::nullopt,
                                            const plochy::Jedn& jedn = {}, bool len_eur = false);

}  // namespace flat
