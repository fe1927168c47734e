#include "flat/kresba/otocenie.hpp"
#include "flat/kresba/otocenie_detail.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/transform.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/hlavicka_detail.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/vlb.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"

namespace flat::kresba {

namespace {

using namespace Qt::StringLiterals;

// At least three deviations, the spread strictly below 0.001.
bool plochy_otocenie_zhodne(const std::vector<double>& zoradene) {
    return zoradene.size() >= 3 && zoradene.back() - zoradene.front() < 0.001;
}

}  // namespace

double _odchylka(double uhol) {
    double r = base::py::floor_mod(uhol, 90.0);
    if (r >= 45.0) r -= 90.0;
    return r;
}

bool _mala_odchylka(double d) { return std::fabs(d) > 1e-6 && std::fabs(d) < 0.5; }

double narovnaj(dxf::entities::Document& doc) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    plochy::Pamat& pam = plochy::pamat(doc);
    if (pam.narovnany) return *pam.narovnany;

    // Dimension evidence: the rotation angles of the linear dimensions.
    std::vector<double> male;
    for (const dxf::entities::Entity* e : doc.modelspace().query("DIMENSION")) {
        if ((e->dxf().get_int("dimtype", 0) & 15) != 0) continue;
        const double d = _odchylka(e->dxf().get_double("angle", 0.0));
        if (_mala_odchylka(d)) male.push_back(d);
    }
    std::sort(male.begin(), male.end());

    // Otherwise the part edges decide: the long ones must all lie turned by
    // a small angle.
    if (!plochy_otocenie_zhodne(male)) {
        std::vector<std::pair<double, double>> dl_;
        for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
            if (!plochy::je_hrana(*e)) continue;
            const dxf::tags::Vec3 a = e->dxf().get_vec3("start"), b = e->dxf().get_vec3("end");
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double dlzka = std::sqrt(dx * dx + dy * dy);
            if (!std::isfinite(dlzka)) continue;
            dl_.emplace_back(dlzka, _odchylka(base::py::degrees(std::atan2(dy, dx))));
        }
        if (!dl_.empty()) {
            double mx_ = 0.0;
            for (const auto& [d, o] : dl_) mx_ = std::max(mx_, d);
            std::vector<double> dlhe;
            for (const auto& [d, o] : dl_)
                if (d >= 0.5 * mx_) dlhe.push_back(o);
            male.clear();
            if (dlhe.size() >= 3 && std::all_of(dlhe.begin(), dlhe.end(), _mala_odchylka)) {
                male = dlhe;
                std::sort(male.begin(), male.end());
            }
        }
    }
    if (!plochy_otocenie_zhodne(male)) {
        pam.narovnany = 0.0;
        return 0.0;
    }

    const double delta = male[male.size() / 2];
    const dxf::geom::Matrix44 m = dxf::geom::Matrix44::z_rotate(base::py::radians(-delta));
    for (dxf::entities::Entity* e : doc.modelspace().snapshot()) {
        try {
            const bool kota = e->dxftype() == "DIMENSION";
            const double a0 = kota ? e->dxf().get_double("angle", 0.0) : 0.0;
            dxf::tools::transform(*e, m);
            if (kota) e->dxf().set("angle", dxf::tags::Value(base::py::floor_mod(a0 - delta, 360.0)));
        } catch (const std::exception&) {
            // An entity the library cannot turn stays where it is.
        }
    }
    pam.clear();  // keeps the drawing's history
    pam.narovnany = delta;
    return delta;
}

QString text_narovnany(double uhol) {
    return u"výkres pootočený o "_s + base::py::qfmt_f(uhol, 4) +
           u"° (kóty aj hrany) — narovnaný"_s;
}

const QString TEXT_OTOCENY = QStringLiteral("diel kreslený zvislo — výkres otočený o 90° (najdlhšie hrany dielu sú zvislé)");

namespace {

struct HranaDielu {
    double x1, y1, x2, y2;
};

// The section a text names first, and the match that named it.
struct ProfilTextu {
    drawing::diery::Rez pr;
    QRegularExpressionMatch m;
};
std::optional<ProfilTextu> profil_textu(const QString& t) {
    const QRegularExpressionMatch m = plochy::PROFIL_RE().search(t);
    if (!m.hasMatch()) return std::nullopt;
    QString o = m.captured(0);
    o.replace(QLatin1Char(','), QLatin1Char('.'));
    std::optional<drawing::diery::Rez> pr = drawing::diery::prierez(o);
    if (!pr) return std::nullopt;
    return ProfilTextu{*pr, m};
}

// A length L of the part along y: some vertical dimension gives it (within
// 0.5), no horizontal one does, and it is neither the section's h nor b.
bool dlzka_zvisle(const std::vector<plochy::Kota>& koty, double L, double h, double b) {
    bool zvisla = false, vodorovna = false;
    for (const plochy::Kota& k : koty) {
        if (std::fabs(k.hodnota - L) > 0.5) continue;
        (k.vodorovna ? vodorovna : zvisla) = true;
    }
    return zvisla && !vodorovna && std::fabs(L - h) > 1.0 && std::fabs(L - b) > 1.0;
}

// The quarter turn (x, y) -> (y, −x) with exact entries.
dxf::geom::Matrix44 stvrt_otocka() {
    dxf::geom::Matrix44 m = dxf::geom::Matrix44::z_rotate(-base::py::radians(90.0));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double& v = m.at(r, c);
            v = std::fabs(v) < 1e-9 ? 0.0 : std::round(v);
        }
    return m;
}

bool zvisly(dxf::entities::Document& doc, double jednotka) {
    // A question about the drawing's layout: the figures it reads are no
    // reading of the part.
    const base::figury::BezZapisu len_otazka;
    std::vector<HranaDielu> hrany;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
        if (!plochy::je_hrana(*e)) continue;
        const dxf::tags::Vec3 a = e->dxf().get_vec3("start"), b = e->dxf().get_vec3("end");
        if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))
            hrany.push_back({a.x, a.y, b.x, b.y});
    }
    double max_v = 0.0, max_h = 0.0;
    for (const HranaDielu& h : hrany) {
        const double dx = std::fabs(h.x2 - h.x1), dy = std::fabs(h.y2 - h.y1);
        if (dx <= 0.002 * dy + 1e-6) max_v = std::max(max_v, dy);
        if (dy <= 0.002 * dx + 1e-6) max_h = std::max(max_h, dx);
    }
    const plochy::Texty texty = plochy::zaznamy_textov(doc);
    std::optional<std::vector<plochy::Kota>> koty_;
    auto koty = [&]() -> const std::vector<plochy::Kota>& {
        if (!koty_) koty_ = koty_z_dimension(doc, jednotka);
        return *koty_;
    };
    const std::optional<plochy::Hlavicka> vlb = plochy::vlb_hlavicka(doc, drawing::diely::VLB_HLAVICKA);

    // The section against a vertical dimension, when the edges stand upright.
    if (max_v > 0.0 && max_v > 1.5 * max_h) {
        std::optional<drawing::diery::Rez> pr;
        for (const plochy::TextovyZaznam& t : texty)
            if (const auto p = profil_textu(t.text)) {
                pr = p->pr;
                break;
            }
        if (!pr && vlb && vlb->profil && !vlb->profil->isEmpty()) pr = drawing::diery::prierez(*vlb->profil);
        if (pr) {
            const double h = pr->h, b = pr->b;
            for (const plochy::Kota& k : koty())
                if (!k.vodorovna && k.hodnota > 1.5 * std::max(h, b) && std::fabs(k.hodnota - h) > 1.0 &&
                    std::fabs(k.hodnota - b) > 1.0)
                    return true;
        }
    }
    // The first text with a known section and a length written after it,
    // or a plate's designation that writes its length ("PL10x200x300": a
    // plate 200 wide, 300 long).
    for (const plochy::TextovyZaznam& t : texty) {
        const auto p = profil_textu(t.text);
        if (!p) continue;
        std::optional<double> L = dlzka_za_profilom(t.text, p->m);
        if (!L && p->pr.kod == u"B"_s) L = ina_miera_profilu(p->m.captured(0), p->pr);
        if (!L || *L == 0.0) continue;
        if (dlzka_zvisle(koty(), *L, p->pr.h, p->pr.b)) return true;
        break;
    }
    // The part description: a manual cut-out's, else a QUENSAR sheet's table.
    std::optional<plochy::Hlavicka> hl = vlb;
    const bool z_quensar = !hl && plochy::vlb_ma_hodnotu(doc, drawing::diely::VLB_QUENSAR);
    if (z_quensar) hl = _tabulka_quensar(doc, texty);
    if (!hl || !hl->profil || hl->profil->isEmpty() || !hl->dlzka || *hl->dlzka == 0.0) return false;
    const std::optional<drawing::diery::Rez> pr = drawing::diery::prierez(*hl->profil);
    if (!pr) return false;
    const double h = pr->h, b = pr->b;
    if (z_quensar && !hrany.empty()) {
        // The scale of a ratio text "1:10"; a text whose numbers give no
        // quotient (0:5, a time 10:00) is no scale.
        static const base::py::Re POMER(QStringLiteral("(\\d+)\\s*:\\s*(\\d+)"));
        double mierka = 0.0;
        for (const plochy::TextovyZaznam& t : texty) {
            const QRegularExpressionMatch m = POMER.fullmatch(base::py::strip(t.text));
            if (!m.hasMatch()) continue;
            const auto a = base::py::parse_int(m.captured(1)), c = base::py::parse_int(m.captured(2));
            if (!a || !c || *a <= 0 || *c <= 0) continue;
            mierka = double(*a) / double(*c);
            break;
        }
        if (mierka > 0.0) {
            const double L = *hl->dlzka * jednotka * mierka;
            double x0 = hrany[0].x1, x1 = x0, y0 = hrany[0].y1, y1 = y0;
            for (const HranaDielu& e : hrany) {
                x0 = std::min({x0, e.x1, e.x2}), x1 = std::max({x1, e.x1, e.x2});
                y0 = std::min({y0, e.y1, e.y2}), y1 = std::max({y1, e.y1, e.y2});
            }
            if (std::fabs((y1 - y0) - L) <= 1.0 && std::fabs((x1 - x0) - L) > 1.0 && std::fabs(L - h) > 1.0 &&
                std::fabs(L - b) > 1.0)
                return true;
        }
    }
    return dlzka_zvisle(koty(), *hl->dlzka * jednotka, h, b);
}

}  // namespace

bool otoc_zvisly(dxf::entities::Document& doc, double jednotka) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    plochy::Pamat& pam = plochy::pamat(doc);
    if (pam.otoceny) return *pam.otoceny;
    const bool otoc = zvisly(doc, jednotka);
    if (otoc) {
        const dxf::geom::Matrix44 m = stvrt_otocka();
        for (dxf::entities::Entity* e : doc.modelspace().snapshot()) {
            try {
                const bool kota = e->dxftype() == "DIMENSION";
                const double a0 = kota ? e->dxf().get_double("angle", 0.0) : 0.0;
                dxf::tools::transform(*e, m);
                if (kota) e->dxf().set("angle", dxf::tags::Value(base::py::floor_mod(a0 - 90.0, 360.0)));
            } catch (const std::exception&) {
                // An entity the library cannot turn stays where it is.
            }
        }
        pam.clear();  // keeps the drawing's history
    }
    pam.otoceny = otoc;
    return otoc;
}

namespace {

// A whole multiple of 90° as the quarter 0..3; none for any other angle.
std::optional<int> stvrtina(int uhol) {
    const int u = int(base::py::floor_mod(double(uhol), 360.0));
    if (u % 90 != 0) return std::nullopt;
    return u / 90;
}

bool ma_pismeno(const QString& t) {
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

}  // namespace

std::optional<plochy::RamecTextov> ramec_textov(const plochy::Texty& texty) {
    std::optional<plochy::RamecTextov> ramec;
    int textov = 0;
    for (const plochy::TextovyZaznam& t : texty) {
        if (!ma_pismeno(t.text)) continue;
        // Written backward, a text's line runs against its rotation.
        const std::optional<int> q = stvrtina(t.rot + (t.vzad ? 180 : 0));
        if (!q) return std::nullopt;
        const plochy::RamecTextov r{*q * 90, t.vzad != t.dolu};
        if (ramec && !(*ramec == r)) return std::nullopt;
        ramec = r;
        ++textov;
    }
    if (!ramec || textov < 2 || (ramec->uhol == 0 && !ramec->zrkadlo)) return std::nullopt;
    return ramec;
}

std::optional<plochy::RamecTextov> otoc_podla_textov(dxf::entities::Document& doc, const QString& path) {
    std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(doc));
    if (const std::any* a = doc.attr(drawing::diely::VLB_RAMEC_TEXTOV))
        if (const auto* r = std::any_cast<plochy::RamecTextov>(a)) return *r;
    // A drawing this program already turned upright or straightened reads
    // its texts in the frame of that turn: they are no frame of the sheet.
    const plochy::Pamat& pam = plochy::pamat(doc);
    if (pam.otoceny.value_or(false) || pam.narovnany.value_or(0.0) != 0.0) return std::nullopt;
    const std::optional<plochy::RamecTextov> ramec = ramec_textov(plochy::zaznamy_textov(doc));
    if (!ramec) return std::nullopt;
    drawing::diely::otoc_z_ramca(doc, *ramec);
    plochy::pamat(doc).clear();  // keeps the drawing's history
    try {
        drawing::diely::RAMCE_TEXTOV().set(drawing::diely::kluc(path), *ramec);
    } catch (const base::IOError&) {
        // a file gone since its reading has no fresh readings to turn
    }
    return ramec;
}

QString text_ramca(const plochy::RamecTextov& r) {
    QString t = u"texty listu sú "_s;
    if (r.uhol != 0) t += u"otočené o "_s + QString::number(r.uhol) + u"°"_s;
    if (r.zrkadlo) t += (r.uhol != 0 ? u" a "_s : QString()) + u"zrkadlové"_s;
    return t + u" — list čítaný v smere svojich textov"_s;
}

}  // namespace flat::kresba
