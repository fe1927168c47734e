// Reading one NC1 file into the record the NC1 page lists, draws and
// describes.

#include <QCryptographicHash>
#include <QFileInfo>

#include "app/okno/viewer_app.hpp"
#include "base/errors.hpp"
#include "base/text.hpp"
#include "base/py/pytext.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/step/io.hpp"
#include "profiles/services/weight_manager.hpp"
#include "viewer/nc1_kreslenie/nc1_text.hpp"
#include "profiles/core/hustota.hpp"

namespace app::okno {

namespace {

// The file-name part of a path ("\" counts as a separator on Windows only).
QString zakladne_meno(const QString& cesta) {
#ifdef Q_OS_WIN
    return meno_suboru(cesta);
#else
    return QFileInfo(cesta).fileName();
#endif
}

// Weight per metre of one piece: the section tables' value when they know
// the designation (the header's own value is often missing or rounded),
// else the header's. The header's figures tell which section a name several
// table rows share means (ISHB 300 of 58.8 or 63.0 kg/m).
double vaha_na_meter(const QString& profil, const nc1::Header& hl) {
    const auto v = profiles::services::get_weight_per_m_ex(profil, nc1::interpreter::stated_figures(hl));
    if (v.zdroj != profiles::core::ZDROJ_NEZNAMY && v.kg_m > 0) return v.kg_m;
    return hl.weight_per_m;
}

// The mass of one piece of a plate, from its shape: the net area of face v
// (the outline less its holes, slots and cut-outs) times the thickness its
// solid is built with, less the wedges its weld preparations cut off the
// straight edges, at 7.85 kg/dm³. None when the plate's face cannot be
// built.
std::optional<double> hmotnost_plechu(nc1::Part& part) {
    try {
        const nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part);
        const double t = spec.b;
        if (spec.code != QLatin1String("B") || !(t > 0.0)) return std::nullopt;
        const std::optional<double> plocha = nc1::step::plate_net_area(spec);
        if (!plocha) return std::nullopt;
        double ukosy = 0.0;
        for (const auto& [kluc, stena] : spec.faces) {
            if (nc1::interpreter::base_face(kluc) != u"v") continue;
            ukosy += nc1::interpreter::ik_bevel_effect(stena.ak, t).vol;
            for (const nc1::interpreter::Pts& ik : stena.ik) ukosy += nc1::interpreter::ik_bevel_effect(ik, t).vol;
        }
        const double objem = *plocha * t - ukosy;
        if (!(objem > 0.0)) return std::nullopt;
        return objem * profiles::core::HUSTOTA_KG_MM3;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

PolozkaNC1 nacitaj_nc1_polozku(const QString& cesta) {
    // The reading of the converters, its repairs included: the list, the
    // panel and the drawing show the part they build.
    const QString text = nc1::interpreter::read_text(cesta);
    const nc1::Part part = nc1::interpreter::parse_text(text, cesta);
    const auto& hl = part.header;

    const QString profil = base::py::strip(hl.profile_name);
    if (profil.isEmpty())
        throw base::ValueError(vypln(preloz("Súbor „{meno}“ nie je platný NC1 (chýba profil v hlavičke)."),
                                     {{QStringLiteral("meno"), zakladne_meno(cesta)}}));

    PolozkaNC1 p;
    p.cesta = cesta;
    p.text = text;
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QFileInfo(cesta).fileName().toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(text.toUtf8());
    p.kluc = QString::fromLatin1(h.result().toHex());
    // The mark every program gives the part (a blank piece row: the file's stem).
    p.pozicia = nc1::part_mark(hl, zakladne_meno(cesta));
    p.profil = profil;
    p.dlzka = hl.length;
    p.akost = base::py::strip(hl.grade);
    // 0 when the file states no count of pieces the reader could take; the
    // reader's sentence then says why.
    p.pocet = hl.quantity;
    p.h = hl.height;
    p.b = hl.width;
    p.tw = hl.web_thickness;
    p.tf = hl.flange_thickness;
    p.r = hl.radius;
    p.plech = hl.type_code.toUpper() == QLatin1String("B");
    if (!p.plech) {
        const double wpm = vaha_na_meter(profil, hl);
        if (wpm != 0.0 && hl.length != 0.0) p.hmotnost = zaokruhli(wpm * hl.length / 1000.0, 2);
    }
    p.diery.reserve(part.holes.size());
    for (const auto& d : part.holes) p.diery.push_back(Diera1{d.face, d.x, d.y, d.diameter});
    p.varovania = part.warnings;
    const ::viewer::nc1_kreslenie::PoznamkyOprav opravy = ::viewer::nc1_kreslenie::poznamky_oprav(part);
    p.opravy = opravy.info + opravy.chyby;
    p.neprecitane = nc1::interpreter::unread_line_notes(part);
    p.hlavicka = nc1::interpreter::header_figure_notes(part);
    return p;
}

QStringList rozdiely_citania(const PolozkaNC1& p, const nc1::Part& iny, bool polohy_dier) {
    const nc1::Header& hl = iny.header;
    QStringList out;
    auto text = [&out](const char* co, const QString& a, const QString& b) {
        if (a != b)
            out << QString::fromUtf8(co) + QStringLiteral(" „") + a + QStringLiteral("“ / „") + b + QStringLiteral("“");
    };
    auto cislo = [&out](const char* co, double a, double b) {
        if (a != b)
            out << QString::fromUtf8(co) + u' ' + base::py::qfmt_g(a) + QStringLiteral(" / ") + base::py::qfmt_g(b);
    };
    text("profil", p.profil, base::py::strip(hl.profile_name));
    cislo("dĺžka", p.dlzka, hl.length);
    cislo("počet ks", p.pocet, hl.quantity);
    text("akosť", p.akost, base::py::strip(hl.grade));
    cislo("dier", static_cast<double>(p.diery.size()), static_cast<double>(iny.holes.size()));
    if (polohy_dier && p.diery.size() == iny.holes.size())
        for (size_t i = 0; i < p.diery.size(); ++i) {
            const Diera1& a = p.diery[i];
            const nc1::Hole& b = iny.holes[i];
            if (a.plocha != b.face || a.x != b.x || a.y != b.y || a.d != b.diameter) {
                out << QStringLiteral("diera %1: %2 %3 %4 Ø%5 / %6 %7 %8 Ø%9")
                           .arg(i + 1)
                           .arg(a.plocha, base::py::qfmt_g(a.x), base::py::qfmt_g(a.y), base::py::qfmt_g(a.d), b.face,
                                base::py::qfmt_g(b.x), base::py::qfmt_g(b.y), base::py::qfmt_g(b.diameter));
                break;
            }
        }
    return out;
}

std::optional<double> hmotnost_kusu(const PolozkaNC1& p) {
    if (!p.plech) return p.hmotnost;
    try {
        nc1::Part part = nc1::interpreter::parse_text(p.text, p.cesta);
        if (const std::optional<double> m = hmotnost_plechu(part)) return zaokruhli(*m, 2);
    } catch (const std::exception&) {
        // A text that no longer parses has no mass to show.
    }
    return std::nullopt;
}

}  // namespace app::okno
