#include "viewer/nc1_kreslenie/nacitanie.hpp"

#include <algorithm>
#include <numbers>

#include "base/pynum.hpp"
#include "nc1/parser.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/nc1_text.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie {

namespace {

// Flange views of an I-section whose outline is only a narrow strip (the
// flange is cut away) are dropped; when only the bottom one went, the web is
// moved up to meet the full height.
void bez_pasnic(Nacitanie& n, DrawingModel& model, const Header& hdr) {
    const double tw = hdr.web_thickness;
    std::vector<FaceView> kept;
    kept.reserve(model.views.size());
    for (FaceView& v : model.views) {
        const bool flange = v.face == QLatin1String("o") || v.face == QLatin1String("u");
        if (flange && !v.outlines.empty() && !v.synthesized && tw > 0) {
            double y0 = v.outlines.front().y_min(), y1 = v.outlines.front().y_max();
            for (const Contour& c : v.outlines) {
                y0 = std::min(y0, c.y_min());
                y1 = std::max(y1, c.y_max());
            }
            if (y1 - y0 <= 1.5 * tw + 0.5) {
                n._bez_pasnic.insert(v.face);
                continue;
            }
        }
        kept.push_back(std::move(v));
    }
    model.views = std::move(kept);
    if (n._bez_pasnic != QSet<QString>{QStringLiteral("u")}) return;
    for (FaceView& v : model.views) {
        if (v.face != QLatin1String("v") || v.outlines.empty()) continue;
        double top = v.outlines.front().y_max();
        for (const Contour& c : v.outlines) top = std::max(top, c.y_max());
        const double dy = hdr.height - top;
        if (dy > 0.5) {
            for (auto* list : {&v.outlines, &v.cutouts})
                for (Contour& c : *list)
                    for (ContourPoint& p : c.points) p.y += dy;
            for (Hole& h : v.holes) h.y += dy;
        }
        double bottom = v.outlines.front().y_min();
        for (const Contour& c : v.outlines) bottom = std::min(bottom, c.y_min());
        n._dno_stojiny = bottom;
    }
}

}  // namespace

Nacitanie nacitaj_nc1(const QString& text, bool zozadu, bool rozvin) {
    Nacitanie n;
    n._text = text;
    n._ohyby = ohyby_z_textu(text);
    if (text.isEmpty()) {
        n.prazdny = true;
        return n;
    }
    Part part = services::dstv_draw::parse_text(text);
    // The reader names the faces of the file: its messages are sorted on the
    // part as written, before it is turned for the view from behind.
    const Varovania varovania = filtruj_varovania(part);
    n._chyby = varovania.chyby;
    n._info = varovania.info.join(QStringLiteral("; "));
    if (zozadu) n._zrk = zrkadli_part(part);
    Header& hdr = part.header;
    n._plech = hdr.type_code == QLatin1String("B");

    if (hdr.type_code == QLatin1String("RO") || hdr.type_code == QLatin1String("RU")) {
        bool shell = false;
        for (const Contour& c : part.contours)
            if (c.face == QLatin1String("v") && (c.kind == QLatin1String("AK") || c.kind == QLatin1String("IK")))
                shell = true;
        if (rozvin && shell) {
            // The unrolled shell exactly as the file holds it, like a plate
            // as wide as the circumference.
            hdr.type_code = QStringLiteral("B");
            hdr.height = base::py::round(std::numbers::pi * hdr.height, 2);
            n._info = preloz(QString::fromUtf8("rúra — rozvinutý plášť tak, ako je v NC1 (šírka π·D)"));
        }
    }

    DrawingModel model = services::dstv_draw::build_drawing_model(part);
    if (n._zrk) zozadu_ciary(model);
    if (hdr.type_code == QLatin1String("B")) {
        std::vector<FaceView> real;
        for (const FaceView& v : model.views)
            if (!v.synthesized) real.push_back(v);
        if (!real.empty()) model.views = std::move(real);
    }
    n._hdr = hdr;
    if (hdr.type_code == QLatin1String("I")) bez_pasnic(n, model, hdr);
    n._model = std::move(model);
    n._part_ozn = std::move(part);
    return n;
}

}  // namespace viewer::nc1_kreslenie
