/*
 * Plugs the Tekla readers into the conversion driver by storing forwarding lambdas in the tables
 * it passes in; no drawing is touched until the driver calls them.
 */
#include "tekla/citacky_dwg.hpp"

#include "drawing/prevod/hicad_vstup.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_pohlady_detail.hpp"
#include "tekla/tekla_zoznam.hpp"
#include "tekla/zdroj_cad.hpp"

namespace tekla {

void pripoj_diagnozu(drawing::prevod::DiagnozaSluzby& s) {
    s.tekla_zoznam = [](const QString& p, dxf::entities::Document& d) { return tekla::tekla_zoznam::spracuj(p, d); };
}

void pripoj_dwg(drawing::prevod::Citacky& c) {
    c.je_anonym = [](const dxf::entities::Document& d) { return je_anonym(d); };
    c.pomenuj = [](dxf::entities::Document& d) { pomenuj(d, tekla_anonym::MEDZERA, _kota); };
    // Copied by value so the stored lambda keeps no reference to c; a Bocad test put in the table
    // after this call never reaches je_hicad.
    const JeBocad je_bocad = c.je_bocad;
    c.je_hicad = [je_bocad](const QString& p) {
        return drawing::prevod::je_hicad(p,
                                         [je_bocad](const dxf::entities::Document& d) { return zdroj(d, je_bocad); });
    };
}

}  // namespace tekla
