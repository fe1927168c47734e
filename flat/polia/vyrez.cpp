// The cut-out of one field as a drawing of its own, and its enlargement to
// 1:1 from its dimension objects.

#include <cmath>
#include <vector>

#include "base/py/pytext.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/mtext.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/transform.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"

namespace flat::polia {

namespace py = base::py;
namespace dd = drawing::diely;

// Makes a drawing that holds one field alone, and enlarges a drawing in place by the scale its own
// dimensions agree on. _vyrez_pola looks up what belongs to the field and hands it to _vyrez,
// which reads the path anew, deletes the rest of the model space and stamps the sheet's findings
// on the document as attributes. do_mierky_1_1 takes its factor from the vote in mierka_kot. Steps
// that change a document after something may have been remembered about it clear plochy::pamat.
std::unique_ptr<dxf::entities::Document> ezdxf_citaj(const QString& path) { return dd::citaj_pripravene(path).doc; }

// Entities are matched by handle, so drzat must hold the handles that a reading of this path
// gives. An empty set leaves an empty model space. The caller owns the document returned.
std::unique_ptr<dxf::entities::Document> _vyrez(const QString& path, const std::unordered_set<QString>& drzat,
                                                std::optional<int> hrana_lw,
                                                const std::optional<std::map<QString, int>>& hrany_vrstiev,
                                                const plochy::BezHrubok& bez_hrubok,
                                                const plochy::BezHrubok& bez_hrubok_listu) {
    std::unique_ptr<dxf::entities::Document> doc = ezdxf_citaj(path);
    dxf::entities::Layout& msp = doc->modelspace();
    // Walks a snapshot, because the loop deletes from the layout it goes through.
    for (dxf::entities::Entity* e : msp.snapshot())
        if (!drzat.count(e->handle())) msp.delete_entity(e);
    dd::skryte_atributy_vyrezu(*doc);
    // These two are written even when there is no value, as an empty std::any, so that nothing
    // stamped earlier stays in force.
    doc->set_attr(dd::VLB_HRANA_LW, hrana_lw ? std::any(*hrana_lw) : std::any());
    doc->set_attr(dd::VLB_HRANY_VRSTIEV, hrany_vrstiev ? std::any(*hrany_vrstiev) : std::any());
    // A sheet without a finding of its own leaves the finding that the copy's
    // preparation stamped (the edge rule of a QUENSAR sheet) in place.
    if (bez_hrubok) doc->set_attr(dd::VLB_BEZ_HRUBOK, *bez_hrubok);
    else if (!doc->attr(dd::VLB_BEZ_HRUBOK)) doc->set_attr(dd::VLB_BEZ_HRUBOK, std::any());
    // The sheet-wide finding is a last resort, used when the cut-out yields none of its own.
    if (bez_hrubok_listu && !plochy::bez_hrubok(*doc)) {
        doc->set_attr(dd::VLB_BEZ_HRUBOK, *bez_hrubok_listu);
        // The query above ran before this stamp, so what was remembered until then must go.
        plochy::pamat(*doc).clear();
    }
    return doc;
}

std::unique_ptr<dxf::entities::Document> _vyrez_pola(const QString& path, const PoliaListu& polia,
                                                     const plochy::KotvaListu& k) {
    static const std::unordered_set<QString> ziadne;
    // The maps are keyed by address: k has to be the very object they were built with, not an
    // equal copy. A field without an entry keeps no entities.
    const auto d = polia.drzat.find(&k);
    // The sheet's layer edges hold unless the field has an entry of its own.
    std::optional<std::map<QString, int>> hrany = polia.hrany_vrstiev;
    if (polia.hrany_k && !polia.hrany_k->empty())
        if (const auto it = polia.hrany_k->find(&k); it != polia.hrany_k->end()) hrany = it->second;
    return _vyrez(path, d == polia.drzat.end() ? ziadne : d->second, polia.hrana_lw, hrany, polia.bez_hrubok,
                  polia.bez_hrubok_listu);
}

// Each linear dimension votes with the ratio of its written figure to its measured length: 500
// written over 50 drawn votes 10. Returns nothing when no scale gathers enough votes.
std::optional<double> mierka_kot(dxf::entities::Document& doc) {
    dxf::entities::Layout& msp = doc.modelspace();
    std::vector<double> hlasy;
    for (dxf::entities::Entity* e : msp.query("DIMENSION")) {
        try {
            // The low four bits hold the kind, the higher ones are flags: 160 gives 0 (linear), 33
            // gives 1 (aligned). Angles, radii and the rest do not vote.
            const int typ = int(e->dxf().get_int("dimtype", 0)) & 15;
            if (typ != 0 && typ != 1) continue;
            QString text = py::strip(e->dxf().get_str("text"));
            if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('{')))
                text = py::strip(dxf::entities::plain_mtext(text));
            // Such a dimension shows its own measurement, so there is no written figure to compare
            // and its length factor votes instead.
            if (text.isEmpty() || text == QLatin1String("<>")) {
                hlasy.push_back(dxf::tools::linear_factor(*e).value_or(1.0));
                continue;
            }
            const std::optional<double> h = plochy::cislo_textu(text);
            const double meranie = dxf::tools::get_measurement(*e);
            if (h && *h != 0.0 && meranie > 0.000001) hlasy.push_back(*h / meranie);
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            // this dimension does not vote
        }
    }
    if (hlasy.empty()) return std::nullopt;
    double m = 1.0;
    size_t najviac = 0;
    for (double q : plochy::MIERKY) {
        size_t n = 0;
        // The tolerance is half a percent of the scale, so votes from about 9.95 to 10.05 support
        // 10.
        for (double p : hlasy)
            if (std::fabs(p - q) <= 0.005 * q) ++n;
        // On a tie the scale that comes earlier in MIERKY stays.
        if (n > najviac) m = q, najviac = n;
    }
    // Votes that match no scale still count in the total: of ten votes, six in agreement are
    // enough and five are not.
    if (najviac == 0 || double(najviac) < 0.6 * double(hlasy.size())) return std::nullopt;
    return m;
}

double do_mierky_1_1(dxf::entities::Document& doc) {
    dxf::entities::Layout& msp = doc.modelspace();
    const std::optional<double> hlas = mierka_kot(doc);
    // 1.0 stands both for a drawing already at 1:1 and for one without an agreed scale; either way
    // the document is left untouched.
    if (!hlas || *hlas == 1.0) return 1.0;
    const double m = *hlas;

    // Each entity is scaled whole or deleted: an entity that cannot be
    // scaled would otherwise stand at the wrong size among scaled ones (a
    // dimension keeps the figure it shows: its factor takes the scale back).
    const dxf::geom::Matrix44 mat = dxf::geom::Matrix44::scale(m);
    for (dxf::entities::Entity* e : msp.snapshot()) {
        try {
            dxf::tools::transform_placed(*e, mat);
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            msp.delete_entity(e);
        }
    }
    // Whatever was remembered about the document was taken at its old size.
    plochy::pamat(doc).clear();
    plochy::zvacsenie_kopie(doc, m);
    return m;
}

}  // namespace flat::polia
