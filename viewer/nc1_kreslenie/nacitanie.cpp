#include "viewer/nc1_kreslenie/nacitanie.hpp"

#include <algorithm>
#include <numbers>

#include "base/py/pynum.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/nc1_text.hpp"
#include "viewer/nc1_kreslenie/rura.hpp"
#include "viewer/nc1_kreslenie/rura_detail.hpp"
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
            n._posun_stojiny = dy;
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

bool je_rura(const QString& kod) { return kod == QLatin1String("RO") || kod == QLatin1String("RU"); }

// The two side views of a tube from its unrolled shell (face v): for each
// phase the silhouette becomes a plate-like view carrying the shell's lines
// and holes. None when neither phase gives a drawable view.
std::optional<DrawingModel> plastove_pohlady(const Part& part, const std::vector<Contour>& ak_v,
                                             const std::vector<Contour>& ik_v, const std::vector<Hole>& bo_v) {
    const Header& h = part.header;
    const double U = std::numbers::pi * h.height;
    Contour ak;
    if (!ak_v.empty()) {
        ak = ak_v.front();
    } else {
        ak.kind = QStringLiteral("AK");
        ak.face = QStringLiteral("v");
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {h.length, 0.0}, {h.length, U}, {0.0, U}, {0.0, 0.0}}) {
            ContourPoint p;
            p.x = x;
            p.y = y;
            ak.points.push_back(p);
        }
    }
    std::vector<Contour> hrany;
    if (ak.points.size() > 5) hrany.push_back(ak);
    hrany.insert(hrany.end(), ik_v.begin(), ik_v.end());

    const struct {
        double faza;
        const char* face;
        const char* nazov;
    } fazy[] = {{FAZA_BOK, "v", "bočný pohľad"}, {FAZA_90, "v90", "pootočené o 90°"}};
    std::optional<DrawingModel> out;
    for (const auto& f : fazy) {
        const std::optional<Contour> silueta = _silueta_z_plasta(ak, h, f.faza);
        if (!silueta) continue;
        Part kopia;
        kopia.header = h;
        kopia.header.type_code = QStringLiteral("B");
        kopia.contours = {*silueta};
        DrawingModel model = nc1::build_drawing_model(kopia);
        auto it = std::find_if(model.views.begin(), model.views.end(), [](const FaceView& v) { return !v.synthesized; });
        if (it == model.views.end()) continue;
        FaceView w = std::move(*it);
        w.face = QLatin1String(f.face);
        w.nazov = preloz(QString::fromUtf8(f.nazov));
        PlastCiary ciary = _plast_ciary(hrany, h, f.faza);
        w.plast_viditelne = std::move(ciary.viditelne);
        w.plast_skryte = std::move(ciary.skryte);
        w.plast_diery = _plast_diery(bo_v, h, f.faza);
        if (!out) {
            out = std::move(model);
            out->views.clear();
        }
        out->views.push_back(std::move(w));
    }
    return out;
}

}  // namespace

Nacitanie nacitaj_nc1(const QString& text, bool zozadu, bool rozvin) {
    Nacitanie n;
    n._text = text;
    if (text.isEmpty()) {
        n.cesta = Nacitanie::Cesta::Prazdny;
        return n;
    }
    // The reading of the converters, its repairs included: the page draws
    // the part they build, its bends as the reading kept them.
    Part part = nc1::interpreter::parse_text(text);
    n._ohyby = ohyby_dielu(part);
    // The reader names the faces of the file: its messages are sorted on the
    // part as written, before it is turned for the view from behind.
    const Varovania varovania = filtruj_varovania(part);
    const PoznamkyOprav opravy = poznamky_oprav(part);
    n._chyby = opravy.chyby + varovania.chyby;
    n._info = (opravy.info + varovania.info).join(QStringLiteral("; "));
    if (zozadu) n._zrk = zrkadli_part(part);
    Header& hdr = part.header;
    n._plech = hdr.type_code == QLatin1String("B");

    if (je_rura(hdr.type_code)) {
        std::vector<Contour> ak_v, ik_v;
        std::vector<Hole> bo_v;
        for (const Contour& c : part.contours) {
            if (c.face != QLatin1String("v")) continue;
            if (c.kind == QLatin1String("AK")) ak_v.push_back(c);
            if (c.kind == QLatin1String("IK")) ik_v.push_back(c);
        }
        for (const Hole& h : part.holes)
            if (h.face == QLatin1String("v")) bo_v.push_back(h);
        const bool podrobny = !ak_v.empty() && ak_v.front().points.size() > 5;
        const bool uhly = std::any_of(hdr.angles.begin(), hdr.angles.end(), [](double a) { return std::fabs(a) > 1e-06; });
        const double D = hdr.height;
        // A shell whose lines would take more points than a view may hold
        // (a damaged file) is shown unrolled, with a message saying so.
        bool cez_rozpocet = false;
        if (!rozvin && D > 0) {
            std::vector<Contour> hrany;
            if (podrobny) hrany.push_back(ak_v.front());
            hrany.insert(hrany.end(), ik_v.begin(), ik_v.end());
            if (body_plasta(hrany, hdr) > PLAST_MAX_BODOV) {
                cez_rozpocet = true;
                n._chyby.append(QStringLiteral("AK v: plast rury by mal v bocnom pohlade viac ako %1 bodov, "
                                               "zobrazeny je rozvinuty plast")
                                    .arg(PLAST_MAX_BODOV));
            }
        }

        if ((rozvin || cez_rozpocet) && (!ak_v.empty() || !ik_v.empty())) {
            // The unrolled shell exactly as the file holds it, like a plate
            // as wide as the circumference.
            hdr.type_code = QStringLiteral("B");
            hdr.height = base::py::round(std::numbers::pi * D, 2);
            n._info = preloz(QString::fromUtf8("rúra — rozvinutý plášť tak, ako je v NC1 (šírka π·D)"));
        } else if (D > 0 && (podrobny || !ik_v.empty() || !bo_v.empty()) && !(uhly && !podrobny)) {
            if (std::optional<DrawingModel> model = plastove_pohlady(part, ak_v, ik_v, bo_v)) {
                n.cesta = Nacitanie::Cesta::Plast;
                n._model = std::move(model);
                n._hdr = hdr;
                n._info = preloz(QString::fromUtf8(
                    "rúra — plášť z NC1 (ako Tekla): bočný pohľad a pootočený o 90°, výrezy a štrbiny vpredu plnou, "
                    "vzadu čiarkovane"));
                n._part_ozn = std::move(part);
                return n;
            }
            // Neither phase gives a view: the drawing model shows the tube
            // its own way.
        } else if (uhly) {
            // Only the header's cut angles: the tube's outline drawn as a plate.
            const bool bez_ak = part.contours.empty();
            part.contours = {_silueta_rury(hdr)};
            hdr.type_code = QStringLiteral("B");
            n._chyby.erase(std::remove_if(n._chyby.begin(), n._chyby.end(),
                                          [](const QString& e) { return e.startsWith(QLatin1String("Subor nema")); }),
                           n._chyby.end());
            const QString rez = preloz(bez_ak ? QString::fromUtf8("rez len v hlavičke (DSTV)")
                                              : QString::fromUtf8("v NC1 rozvinutý plášť ako Tekla"));
            n._info = vypln(preloz(QString::fromUtf8(
                                "rúra — stojina {a}° / {b}°, pásnica {c}° / {d}°; {rez} — zobrazená bočná silueta")),
                            {{"a", g6(hdr.angles[0])},
                             {"b", g6(hdr.angles[1])},
                             {"c", g6(hdr.angles[2])},
                             {"d", g6(hdr.angles[3])},
                             {"rez", rez}});
        }
    }

    DrawingModel model = nc1::build_drawing_model(part);
    if (n._zrk) zozadu_ciary(model);
    // A plate shows the faces that hold something: a header rectangle that
    // holds neither a hole nor a cut-out is left out, the holes and cut-outs
    // of either face are drawn on their own face.
    if (hdr.type_code == QLatin1String("B")) {
        std::vector<FaceView> real;
        for (const FaceView& v : model.views)
            if (!v.synthesized || !v.holes.empty() || !v.cutouts.empty()) real.push_back(v);
        if (!real.empty()) model.views = std::move(real);
    }
    n._hdr = hdr;
    // A plate has one outline: one with several is drawn whole and named,
    // for its solid is not built (several pieces in one file?).
    if (n._plech && hdr.type_code == QLatin1String("B"))
        for (const FaceView& v : model.views)
            if (!v.synthesized && v.outlines.size() > 1)
                n._chyby.append(
                    vypln(preloz(QString::fromUtf8("AK {f}: plech má {n} vonkajšie obrysy, teleso sa z neho "
                                                   "nepostaví (viac kusov v jednom súbore?)")),
                          {{"f", v.face}, {"n", QString::number(v.outlines.size())}}));
    if (hdr.type_code == QLatin1String("I")) bez_pasnic(n, model, hdr);
    // A part written about its centre, not from x = 0: the drawing shows it
    // where it lies and measures its X rows from its own start.
    if (const RozsahDielu r = rozsah_dielu(model); r.od < -0.01)
        n._chyby.append(vypln(preloz(QString::fromUtf8("diel leží pred x = 0 (obrys od x = {x}): kóty X sú merané "
                                                      "od začiatku obrysu")),
                              {{"x", g6(base::py::round(r.od, 2))}}));
    n._model = std::move(model);
    n._part_ozn = std::move(part);
    return n;
}

}  // namespace viewer::nc1_kreslenie
