#pragma once
// The label sheet reader: a sheet of many plates and profiles, each under
// its one-line label. Dimensions and views are detected once per sheet;
// every label gets the nearest view under it; a profile label is read with
// the views under it (and, while its reading is not clean, with the views
// the other pairings give it), a plate label as a bent plate (the developed
// blank with bend lines) or as a flat plate, a disc, a blank without a
// drawn view, or a manual-fix record when its view is shared. A view no
// label's reading took ends in a record too: a manual one under a label the
// notations cannot read (or one naming an unknown section) or without any
// label, a warning of the part beside it otherwise. Readings are
// steered through the document's `_vlb_` attributes, each set and reset by
// one scope guard; alternative readings are scored by the NC1 self-check.
//
// The neighbours are reached through one table (`SluzbyPlechov`) that
// defaults to the real functions; tests replace the part reader and the
// self-check.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/prevod/prevod.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"
#include "flat/plechy/stitky.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::plechy {

using drawing::diery::Vysledok;

struct SluzbyPlechov {
    std::function<std::vector<Vysledok>(const QString&, dxf::entities::Document&, const plochy::Texty&,
                                        const std::optional<std::vector<plochy::Prvky>>&, const plochy::Jedn&, bool)>
        diel;
    std::function<std::vector<plochy::Sipka>(dxf::entities::Document&)> sipky;
    std::function<std::vector<plochy::TenkaCiara>(dxf::entities::Document&)> tenke_ciary;
    std::function<std::vector<plochy::Kota>(const plochy::Texty&, const std::vector<plochy::Sipka>&,
                                            std::optional<double>, const std::vector<plochy::TenkaCiara>&, double)>
        koty;
    std::function<std::vector<plochy::Kota>(dxf::entities::Document&, double)> koty_dimension;
    // Every pairing of a figure text (or, last, of a text that is no figure)
    // with two dimension ends, whatever the scale (kresba::_kandidati); none
    // when unset.
    std::function<std::vector<plochy::KandidatKoty>(const plochy::Texty&, const std::vector<plochy::Sipka>&,
                                                    const std::vector<plochy::TenkaCiara>&, double, bool)>
        kandidati_kot;
    // The views, given the dimensions and the points of the sheet's labels.
    std::function<std::vector<plochy::Prvky>(dxf::entities::Document&, const std::vector<plochy::Kota>&,
                                             const std::vector<std::pair<double, double>>&)>
        pohlady;
    std::function<plochy::Rozsah(const plochy::Prvky&)> rozsah;
    std::function<plochy::Prvky(dxf::entities::Document&)> geometria;
    std::function<plochy::Rozsah(const StitokPlechu&, const std::vector<plochy::Rozsah>&)> oblast_stitku;
    std::function<void(const QString&, const dxf::entities::Document&, const std::vector<Vysledok>&,
                       const plochy::Rozsah&)>
        zapis_oblasti;
    std::function<drawing::prevod::Kontrola(const Vysledok&, QStringList&)> skontroluj;
};
// The table of the real neighbours.
const SluzbyPlechov& sluzby_plechov();

// --- scoring ---------------------------------------------------------------

// --- profiles -----------------------------------------------------------------

// The records of one profile label and their preview region.
struct ProfilZoStitku {
    std::vector<Vysledok> rs;
    std::optional<plochy::Rozsah> oblast;
};

// --- the sheet ---------------------------------------------------------------

// (errors, warnings): 1000 per record with `kontrola`, else the self-check's
// errors and warnings of a copy; a failing check counts (1, 0).
std::pair<long long, long long> skore_dielov(const std::vector<Vysledok>& rs,
                                             const SluzbyPlechov& s = sluzby_plechov());

// The sheet's own parts table (the rows of `riadky` a drawn table gave)
// held against the records `rs` of any reader by the one comparison of a
// row against its part (drawing::diery::rozdiely_riadku): a row of a
// record's mark that states another count, section, plate thickness, width,
// length or grade is that record's error naming both. A row of no record is
// left to the sheet's account, or beside stored cut-outs (whose drawing no
// account names) and in a layout's table (the account's items are the model
// space's) is a manual record of its own appended to `rs`; a difference
// already named is not named again. A record the table lists in no row is
// named as well (drawing::diery::mimo_tabulky), but where `diely_mimo` is
// false: the reader holds its own lists against its parts.
void proti_tabulke_listu(std::vector<Vysledok>& rs, const std::vector<plochy::RiadokTabulky>& riadky,
                         bool diely_mimo = true);

}  // namespace flat::plechy
