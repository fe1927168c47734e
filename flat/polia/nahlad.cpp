// The preview of one part of a sheet: the region of a label on a label
// sheet, and the field of a sheet read field by field rebuilt exactly as
// the reader read it.

#include <algorithm>

#include "base/errors.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "dxf/entities/document.hpp"
#include "flat/kresba/otocenie.hpp"
#include "flat/kresba/otocenie_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/polia/nastavene.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"

namespace flat::polia {

namespace py = base::py;
namespace dd = drawing::diely;

plochy::Rozsah _oblast_stitku(const StitokOblasti& st, const std::vector<plochy::Rozsah>& boxy) {
    const double h = st.hgt;
    const double znakov = double(py::cp_len(st.t)) + (st.poz.isEmpty() ? 0.0 : double(py::cp_len(st.poz)) + 2.0);
    const double w = 0.6 * h * znakov;
    if (boxy.empty()) return {st.x - 2 * h, st.y - 15 * h, st.x + w + 2 * h, st.y + 3 * h};
    plochy::Rozsah b = boxy.front();
    for (const plochy::Rozsah& r : boxy) {
        b.x0 = std::min(b.x0, r.x0), b.y0 = std::min(b.y0, r.y0);
        b.x1 = std::max(b.x1, r.x1), b.y1 = std::max(b.y1, r.y1);
    }
    return {std::min(b.x0, st.x) - 6 * h, b.y0 - 6 * h, std::max(b.x1, st.x + w) + 6 * h,
            std::max(b.y1, st.y + 3 * h) + 2 * h};
}

void _zapis_oblasti(const QString& path, const dxf::entities::Document& doc, const std::vector<Vysledok>& rs,
                    const plochy::Rozsah& obl) {
    dd::Kluc kl;
    try {
        kl = dd::kluc(path);
    } catch (const base::IOError&) {
        return;
    }
    // Only the shared document's coordinates are the preview's: a reader
    // that worked on a converted copy records nothing.
    const std::optional<dd::Dokument> zdielany = dd::DOCS().get(kl);
    if (!zdielany || zdielany->get() != &doc) return;
    for (const Vysledok& r : rs) {
        if (const std::optional<plochy::Rozsah> b = plochy::OBLASTI_STITKOV().get(kl, r.pozicia))
            plochy::OBLASTI_STITKOV().set(
                kl, r.pozicia,
                {std::min(b->x0, obl.x0), std::min(b->y0, obl.y0), std::max(b->x1, obl.x1), std::max(b->y1, obl.y1)});
        else
            plochy::OBLASTI_STITKOV().set(kl, r.pozicia, obl);
    }
}

std::optional<plochy::Rozsah> oblast_stitku(const QString& path, const QString& pozicia) {
    try {
        return plochy::OBLASTI_STITKOV().get(dd::kluc(path), pozicia);
    } catch (const base::IOError&) {
        return std::nullopt;
    }
}

std::shared_ptr<dxf::entities::Document> kresba_pola(const QString& path, const QString& pozicia) {
    std::optional<plochy::PoleKresby> p;
    try {
        p = plochy::POLIA_KRESBA().get(dd::kluc(path), pozicia);
    } catch (const base::IOError&) {
        return nullptr;
    }
    if (!p) return nullptr;
    if (p->znovu) return p->znovu();
    std::shared_ptr<dxf::entities::Document> doc(
        _vyrez(path, p->drzat, p->hrana_lw, p->hrany_vrstiev, p->bez_hrubok, p->bez_hrubok_listu).release());
    // The reader's own preparation of the field: the enlargement it made
    // (none for a field read at its header's scale), then the facts it
    // stamped before straightening and turning.
    if (!p->mierka_pola || *p->mierka_pola != 1.0)
        if (do_mierky_1_1(*doc) != 1.0) doc->set_attr(dd::VLB_MIERKA, 1.0);
    if (p->mierka_listu) doc->set_attr(dd::VLB_MIERKA_LISTU, 1.0);
    if (p->ohyb) doc->set_attr(dd::VLB_OHYB, true);
    if (p->profil) doc->set_attr(dd::VLB_PROFIL, *p->profil);
    {
        std::optional<Nastavene> stitok;
        if (p->mierka_stitku) stitok.emplace(*doc, dd::VLB_MIERKA_STITKU, *p->mierka_stitku);
        kresba::narovnaj(*doc);
        kresba::otoc_zvisly(*doc, p->jedn.mm);
    }
    return doc;
}

void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s) {
    s.kresba_pola = [](const QString& path, const QString& pozicia) { return kresba_pola(path, pozicia); };
    s.oblast_stitku = [](const QString& path,
                         const QString& pozicia) -> std::optional<drawing::obrazok_originalu::Oblast> {
        const std::optional<plochy::Rozsah> r = oblast_stitku(path, pozicia);
        if (!r) return std::nullopt;
        return drawing::obrazok_originalu::Oblast{r->x0, r->y0, r->x1, r->y1};
    };
}

}  // namespace flat::polia
