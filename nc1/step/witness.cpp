// The witness of a finished part: the solid, measured by the kernel, held
// against the figures its NC1 file states independently of its geometry
// rows: the header's length, height and width against the solid's box, and
// the header's weight and the catalogue's mass per metre of the section the
// header names against the solid's mass and its section.

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "base/figury.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"
#include "profiles/prierez/prierez.hpp"
#include "profiles/svet/svet.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::step {

namespace {

namespace py = base::py;

QString mm(double v) { return py::qfmt_f(v, 2); }
QString pct(double v) { return py::format(py::Value(v), "+.1f"); }

struct Extents {
    double x = 0.0, y = 0.0, z = 0.0;
};

// The solid's box in the part's frame (x along the part, z the section's
// height, y its width): the tight box of its faces, no tolerances added.
std::optional<Extents> box_of(const TopoDS_Shape& shape) {
    return nc1::solid::kernel_guard([&]() -> std::optional<Extents> {
        Bnd_Box box;
        BRepBndLib::AddOptimal(shape, box, false, false);
        if (box.IsVoid()) return std::nullopt;
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        const Extents e{x1 - x0, y1 - y0, z1 - z0};
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z)) return std::nullopt;
        return e;
    });
}

// One extent of the box against the figure the header states for it.
void hold_extent(QStringList& out, const char* what, double solid, double header, const char* header_what) {
    const double tol = std::max(WITNESS_BOX_MM, WITNESS_BOX_REL * std::abs(header));
    if (std::abs(solid - header) <= tol) return;
    out << QStringLiteral("WARN: witness: the solid's %1 %2 mm is not the %3 %4 mm (%5 mm; tolerance %6 mm)")
               .arg(QLatin1String(what), mm(solid), QLatin1String(header_what), mm(header),
                    py::format(py::Value(solid - header), "+.2f"), mm(tol));
}

// The design wall the source of a hollow section's row gives ("tdes =
// 11.8" of HSS5X5X.500), or none.
std::optional<double> navrhova_stena(const QString& nazov) {
    static const QRegularExpression tdes(QStringLiteral("\\btdes\\s*=\\s*([0-9.]+)"));
    try {
        // The row by its name, its metric designation or its inch figures
        // written otherwise ("HSS5X5X1/2" is HSS5X5X.500).
        profiles::svet::RiadokPtr r = profiles::svet::riadok_nazvu(nazov);
        if (!r) r = profiles::svet::hss_metricky(nazov);
        if (!r)
            if (const std::optional<QString> k = profiles::svet::palcovy_kluc(nazov))
                r = profiles::svet::riadok_nazvu(*k);
        if (!r || !r->zdroj) return std::nullopt;
        const QRegularExpressionMatch m = tdes.match(*r->zdroj);
        if (!m.hasMatch()) return std::nullopt;
        const base::figury::Figura f = base::figury::hrubka(m.captured(1));
        if (!f.ok()) return std::nullopt;
        return f.cislo;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether the header's h, b, tw and tf are another section's than those
// given (see hold_figures).
bool ine_rozmery(const nc1::Header& header, const QString& code, const QString& nazov, std::optional<double> h,
                 std::optional<double> b, std::optional<double> tw, std::optional<double> tf) {
    double H = header.height, B = header.width;
    if (code == QLatin1String("L") && h && b && (H < B) != (*h < *b)) std::swap(H, B);
    // A hollow section's wall may be stated as its nominal or as the design
    // wall its row's source gives (AISC's tdes: HSS5X5X.500 is 12.7 and
    // 11.8), the tube's own rolling tolerance; any figure between them is
    // the row's.
    const std::optional<double> navrh =
        code == QLatin1String("M") || code == QLatin1String("RO") ? navrhova_stena(nazov) : std::nullopt;
    const auto ine = [](double dana, const std::optional<double>& tabulka, double tol,
                        std::optional<double> dolna = std::nullopt) {
        if (!(dana > 0.0) || !tabulka || !(*tabulka > 0.0)) return false;
        const double od = std::min(*tabulka, dolna.value_or(*tabulka)) - tol, po = *tabulka + tol;
        return !(dana >= od && dana <= po);
    };
    return ine(H, h, WITNESS_SIZE_MM) || ine(B, b, WITNESS_SIZE_MM) ||
           ine(header.web_thickness, tw, WITNESS_WALL_MM, navrh) ||
           ine(header.flange_thickness, tf, WITNESS_WALL_MM, navrh);
}

// The header's h, b, tw and tf against those of the section its name
// gives (a row of the tables, a section the name's figures give, a world
// table's alias): each within WITNESS_SIZE_MM (h, b) or WITNESS_WALL_MM (tw,
// tf), an angle's legs in either order; a figure either side does not state
// is not held. Figures that are those of the world table's row of the name
// as written are that row's too (MC10X6.5's flange 29.7 of the AISC data,
// where the reading's older table gives 28). A disagreement names both.
void hold_figures(QStringList& out, const nc1::Header& header, const QString& code, const QString& nazov,
                  std::optional<double> h, std::optional<double> b, std::optional<double> tw,
                  std::optional<double> tf) {
    if (!ine_rozmery(header, code, nazov, h, b, tw, tf)) return;
    try {
        if (const profiles::svet::RiadokPtr r = profiles::svet::riadok_nazvu(py::strip(header.profile_name)))
            if (!ine_rozmery(header, code, r->nazov_kanonicky, r->h, r->b, r->tw, r->tf)) return;
    } catch (const std::exception&) {
    }
    out << QStringLiteral(
               "WARN: witness: the header's h %1, b %2, tw %3, tf %4 are not those of %5, the section the header "
               "names (h %6, b %7, tw %8, tf %9)")
               .arg(py::qfmt_g(header.height), py::qfmt_g(header.width), py::qfmt_g(header.web_thickness),
                    py::qfmt_g(header.flange_thickness), nazov, py::qfmt_g(h.value_or(0)), py::qfmt_g(b.value_or(0)),
                    py::qfmt_g(tw.value_or(0)), py::qfmt_g(tf.value_or(0)));
}

// The families of sections a type code and a name both tell.
bool rodina(const QString& kod) {
    return kod == QLatin1String("I") || kod == QLatin1String("U") || kod == QLatin1String("L") ||
           kod == QLatin1String("T") || kod == QLatin1String("M") || kod == QLatin1String("RO");
}

}  // namespace

QStringList witness(const nc1::Header& header, const SolidSpec& spec, const TopoDS_Shape& shape, double mass_kg,
                    const HeaderMass& hm, const std::vector<size_t>* not_through) {
    QStringList out;
    // Every hole that goes through, through the solid: a hole the solid
    // holds as a pit (a cone, a blind bore) weighs too little to show.
    if (not_through && !not_through->empty()) {
        qsizetype through = 0;
        for (const nc1::interpreter::SpecHole& h : spec.holes) {
            const QString k = nc1::interpreter::kind_of(h);
            if (k == QLatin1String("through") || k == QLatin1String("slot") || k == QLatin1String("countersink"))
                ++through;
        }
        QStringList which;
        for (size_t i = 0; i < not_through->size() && i < 3; ++i) {
            const nc1::interpreter::SpecHole& h = spec.holes[(*not_through)[i]];
            which << QStringLiteral("%1 x=%2 y=%3 d=%4 (%5)")
                         .arg(h.f, py::qfmt_g(h.x), py::qfmt_g(h.y), py::qfmt_g(h.d), nc1::interpreter::kind_of(h));
        }
        if (not_through->size() > 3) which << QStringLiteral("...");
        out << QStringLiteral(
                   "WARN: witness: %1 of the %2 hole(s) that go through the wall (round holes, slots, "
                   "countersinks) do not go through the solid: %3")
                   .arg(not_through->size())
                   .arg(through)
                   .arg(which.join(QStringLiteral(", ")));
    }
    const QString& code = spec.code;
    const bool plate = code == QLatin1String("B");
    const bool tube = code == QLatin1String("RO");
    const bool bent = spec.bend_plate || (spec.tube && spec.tube->bends);
    const double L = header.length;

    // The box: a bent part's box is not its straight length and section.
    if (!bent) {
        if (const std::optional<Extents> e = box_of(shape)) {
            hold_extent(out, "length", e->x, L, "header's length");
            if (plate) {
                hold_extent(out, "width", e->z, spec.h, "header's plate width");
                hold_extent(out, "thickness", e->y, spec.b, "plate thickness");
                // The thickness the profile name states ("PL15") against the
                // one the header's fields give, within the 1.5 % those fields
                // agree by: a name and a field that disagree state two
                // plates, and the file does not say which one is cut.
                const double named = nc1::interpreter::name_plate_thickness(header.profile_name, spec.h, L);
                if (named > 0.0 && !(std::abs(spec.b - named) <= 0.015 * named + 0.01))
                    out << QStringLiteral(
                               "WARN: witness: the profile name %1 states a plate %2 mm thick, the header's fields "
                               "one %3 mm thick")
                               .arg(py::repr(py::strip(header.profile_name)), py::qfmt_g(named), py::qfmt_g(spec.b));
                // The other figures the name states ("PL12x300": 300) are the
                // plate's width or length (or its thickness again): one that is
                // neither states another plate. A name in inches ("PL1/2",
                // "PL3/8\"") states its thickness alone, held above.
                try {
                    const QString meno = py::strip(header.profile_name);
                    const profiles::prierez::Citanie c = profiles::prierez::citaj(meno);
                    if (c.prierez && c.prierez->rez.kod == QLatin1String("B") && !meno.contains(QLatin1Char('/')) &&
                        !meno.contains(QLatin1Char('"'))) {
                        const auto je = [](double f, double x) {
                            return x > 0.0 && std::abs(f - x) <= WITNESS_WALL_MM;
                        };
                        for (const double f : {c.prierez->rez.h, c.prierez->rez.b}) {
                            if (!(f > 0.0) || je(f, spec.h) || je(f, L) || je(f, spec.b) || je(f, named)) continue;
                            out << QStringLiteral(
                                       "WARN: witness: the profile name %1 states a plate %2 mm wide, the header's "
                                       "fields one %3 mm wide and %4 mm long")
                                       .arg(py::repr(py::strip(header.profile_name)), py::qfmt_g(f), py::qfmt_g(spec.h),
                                            py::qfmt_g(L));
                            break;
                        }
                    }
                } catch (const std::exception&) {
                }
            } else if (tube) {
                hold_extent(out, "height", e->z, spec.h, "header's diameter");
                hold_extent(out, "width", e->y, spec.h, "header's diameter");
            } else {
                // Height and width as the header gives them, in either order
                // (a header that exchanges them is read with a note).
                const bool turned = std::abs(e->z - header.width) + std::abs(e->y - header.height) <
                                    std::abs(e->z - header.height) + std::abs(e->y - header.width);
                hold_extent(out, "height", e->z, turned ? header.width : header.height,
                            turned ? "header's width" : "header's height");
                hold_extent(out, "width", e->y, turned ? header.height : header.width,
                            turned ? "header's height" : "header's width");
            }
        } else {
            out << QStringLiteral("WARN: witness: the solid has no box to hold against the header's dimensions");
        }
    }

    if (plate) {
        // A weight field that is neither reading of a plate of this
        // thickness and width states another plate.
        if (!hm.mass && header.weight_per_m > 0.0 && std::isfinite(header.weight_per_m) && !bent) {
            const PlateWeights pw = _plate_weights(spec);
            out << QStringLiteral(
                       "WARN: witness: the header's weight %1 is neither the %2 kg/m2 of a plate %3 mm thick nor the "
                       "%4 kg/m of one %5 mm wide (tolerance %6 %)")
                       .arg(py::qfmt_g(header.weight_per_m), mm(pw.per_m2), py::qfmt_g(spec.b), mm(pw.per_m),
                            py::qfmt_g(spec.h), py::qfmt_g(PLATE_WEIGHT_REL * 100));
        }
        // A plate's weight field, read as the header mass over its net area.
        if (hm.mass && *hm.mass > 0.0) {
            const double dev = (mass_kg - *hm.mass) / *hm.mass;
            if (!(std::abs(dev) <= WITNESS_MASS_REL))
                out << QStringLiteral(
                           "WARN: witness: the solid's mass %1 kg differs %2% from the %3 kg the header's "
                           "weight %4 gives (tolerance %5 %)")
                           .arg(mm(mass_kg), pct(dev * 100), mm(*hm.mass), py::qfmt_g(header.weight_per_m),
                                py::qfmt_g(WITNESS_MASS_REL * 100));
        }
        return out;
    }

    // The section the solid is made of, and the bars it cannot outweigh.
    const std::optional<double> area = code == QLatin1String("SO") && spec.section_area > 0.0
                                           ? std::optional<double>(spec.section_area)
                                           : _section_area(spec);
    if (area && *area > 0.0 && L > 0.0) {
        const double bar = *area * L * profiles::core::HUSTOTA_KG_MM3;
        if (!(mass_kg <= bar * (1 + WITNESS_BAR_REL)))
            out << QStringLiteral(
                       "WARN: witness: the solid's mass %1 kg is more than the %2 kg of its bar (the "
                       "modelled section %3 mm2 over the header's length %4 mm; %5%)")
                       .arg(mm(mass_kg), mm(bar), py::qfmt_f(*area, 1), py::qfmt_g(L),
                            pct((mass_kg - bar) / bar * 100));
    }
    const std::optional<nc1::interpreter::Profil> row =
        nc1::interpreter::catalog_section(header.profile_name, nc1::interpreter::stated_figures(header));
    const double kgm = header.weight_per_m;
    if (kgm > 0.0 && L > 0.0) {
        // The header's weight is the bar, also where the row the header names
        // states its section by two weights: the row's words are then named.
        const double bar = kgm * L / 1000;
        const std::optional<profiles::prierez::HmotnostProtiRiadku> by_row =
            row ? profiles::prierez::hmotnost_proti_riadku(*row, kgm) : std::nullopt;
        if (!(mass_kg <= bar * (1 + WITNESS_MASS_REL)))
            out << QStringLiteral(
                       "WARN: witness: the solid's mass %1 kg is more than the %2 kg of the header's weight "
                       "%3 kg/m over its length %4 mm (%5%%7; tolerance %6 %)")
                       .arg(mm(mass_kg), mm(bar), py::qfmt_g(kgm), py::qfmt_g(L), pct((mass_kg - bar) / bar * 100),
                            py::qfmt_g(WITNESS_MASS_REL * 100),
                            by_row && !by_row->riadok.isEmpty() ? QStringLiteral("; ") + by_row->riadok : QString());
    }
    // The section the header's name gives, held against the header's type
    // code (code U under "IPE 200" is cut as a channel: the code is the
    // file's, the name another family's) and its figures: the row of the
    // tables, else the section the name's own figures give (an Australian
    // channel, a B36.10 pipe by its wall, "HSS219.1X8").
    try {
        const QString meno = py::strip(header.profile_name);
        if (!meno.isEmpty() && rodina(code)) {
            const profiles::prierez::Citanie c = profiles::prierez::citaj(meno);
            const QString kod = c.prierez ? c.prierez->rez.kod : profiles::prierez::meno(meno).kod;
            if (rodina(kod) && kod != code)
                out << QStringLiteral(
                           "WARN: witness: the header's type code %1 is not that of %2, the section the header "
                           "names (code %3): the part is cut as a section of code %1")
                           .arg(code, py::repr(meno), kod);
            else if (row)
                hold_figures(out, header, code, row->designation, row->h, row->b, row->tw, row->tf);
            else if (c.prierez && c.prierez->rez.kod == code) {
                const profiles::prierez::Rez& r = c.prierez->rez;
                hold_figures(out, header, code, r.nazov, r.h, r.b, r.tw, r.tf);
            }
        }
    } catch (const std::exception&) {
    }
    if (!row && code != QLatin1String("SO")) {
        // A name no section table knows ("QQQ 300"): the modelled section
        // has no catalogue's weight to be held against, said as such; a name
        // that states its mass ("W310x39", the Canadian name of W12X26) is
        // held against that mass.
        try {
            const QString meno = py::strip(header.profile_name);
            const profiles::prierez::Citanie c =
                profiles::prierez::citaj(meno, nc1::interpreter::stated_figures(header));
            const std::optional<double> nominal = profiles::core::hmotnost_z_oznacenia(meno);
            const std::optional<double> own =
                area && *area > 0.0 ? std::optional<double>(*area * profiles::core::HUSTOTA_KG_MM2_M) : std::nullopt;
            if (!c.prierez && c.kandidati.empty() && own && nominal && *nominal > 0.0) {
                if (!(std::abs(*own - *nominal) <= WITNESS_MASS_REL * *nominal))
                    out << QStringLiteral(
                               "WARN: witness: the section %1 the header names is in no section table, and the "
                               "modelled section weighs %2 kg/m, %3% from the %4 kg/m its name states (tolerance %5 %)")
                               .arg(py::repr(meno), py::qfmt_f(*own, 2), pct((*own - *nominal) / *nominal * 100),
                                    py::qfmt_g(*nominal), py::qfmt_g(WITNESS_MASS_REL * 100));
                else
                    out << QStringLiteral(
                               "NOTE: witness: the section %1 the header names is in no section table: the modelled "
                               "section (%2 kg/m) is held against the %3 kg/m its name states")
                               .arg(py::repr(meno), py::qfmt_f(*own, 2), py::qfmt_g(*nominal));
            } else if (!c.prierez && c.kandidati.empty())
                out << QStringLiteral(
                           "NOTE: witness: the section %1 the header names is in no section table: the modelled "
                           "section%2 is not held against a catalogue's weight")
                           .arg(py::repr(meno),
                                own ? QStringLiteral(" (%1 kg/m)").arg(py::qfmt_f(*own, 2)) : QString());
        } catch (const std::exception&) {
        }
    }
    if (!row && area && *area > 0.0) {
        // A name several rows share whose header's figures choose none of
        // them (ISMC 200 over the figures of ISMC 175): the modelled section
        // is held against each row, and named with them all when it is none.
        try {
            const profiles::prierez::Citanie c =
                profiles::prierez::citaj(py::strip(header.profile_name), nc1::interpreter::stated_figures(header));
            if (c.nejednoznacne()) {
                const double own = *area * profiles::core::HUSTOTA_KG_MM2_M;
                bool jeden = false;
                QStringList rady;
                for (const profiles::core::Profil* p : c.kandidati) {
                    if (!p->kg_m || !(*p->kg_m > 0.0)) continue;
                    // A row is the section only where its size is the header's
                    // too: ISMC 300 (36.3) weighs within the tolerance of
                    // ISMC 250 (34.2), but is 50 mm higher.
                    const auto rozmer = [](double dany, const std::optional<double>& riadok) {
                        return !(dany > 0.0) || !riadok || std::abs(dany - *riadok) <= 1.5;
                    };
                    const std::optional<profiles::prierez::HmotnostProtiRiadku> kg =
                        profiles::prierez::hmotnost_proti_riadku(*p, own);
                    jeden =
                        jeden || (kg && kg->v_medziach && rozmer(header.height, p->h) && rozmer(header.width, p->b));
                    rady << QStringLiteral("%1 (%2 kg/m, h %3, b %4)")
                                .arg(p->designation, py::qfmt_g(*p->kg_m), py::qfmt_g(p->h.value_or(0)),
                                     py::qfmt_g(p->b.value_or(0)));
                }
                if (!jeden && !rady.isEmpty())
                    out << QStringLiteral(
                               "WARN: witness: the modelled section weighs %1 kg/m (h %2, b %3), none of the rows "
                               "the header's name %4 stands for: %5 (tolerance %6 %)")
                               .arg(py::qfmt_f(own, 2), py::qfmt_g(header.height), py::qfmt_g(header.width),
                                    py::repr(py::strip(header.profile_name)), rady.join(QStringLiteral(", ")),
                                    py::qfmt_g(WITNESS_MASS_REL * 100));
            }
        } catch (const std::exception&) {
        }
    }
    if (row && area && *area > 0.0) {
        // The one check of a modelled section against its row (a row that
        // states its section by two weights is named with both).
        const double own = *area * profiles::core::HUSTOTA_KG_MM2_M;
        const std::optional<profiles::prierez::HmotnostProtiRiadku> h =
            profiles::prierez::hmotnost_proti_riadku(*row, own);
        if (h && !h->v_medziach)
            out << QStringLiteral(
                       "WARN: witness: the modelled section weighs %1 kg/m, %2% from the catalogue's %3 "
                       "kg/m of %4, the section the header names%5 (tolerance %6 %)")
                       .arg(py::qfmt_f(own, 2), pct(h->odchylka * 100), py::qfmt_g(h->katalog), row->designation,
                            h->riadok.isEmpty() ? QString() : QStringLiteral(" (") + h->riadok + QLatin1Char(')'),
                            py::qfmt_g(profiles::prierez::HMOTNOST_RIADKU_REL * 100));
    }
    return out;
}

}  // namespace nc1::step
