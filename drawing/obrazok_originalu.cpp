#include "drawing/obrazok_originalu.hpp"
#include "drawing/obrazok_originalu_detail.hpp"

#include <algorithm>
#include <unordered_set>

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/bloky_na_miesto.hpp"
#include "drawing/poistka.hpp"
#include "drawing/poistka_detail.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/qt/qtbackends.hpp"

namespace drawing::obrazok_originalu {

QString farba_pozadia(bool tmava) { return tmava ? QStringLiteral("#0b0f19") : QStringLiteral("white"); }
QString farba_chyby(bool tmava) { return tmava ? QStringLiteral("#ff8a80") : QStringLiteral("#c62828"); }
QString farba_info(bool tmava) { return tmava ? QStringLiteral("#9aa4b2") : QStringLiteral("#6b7280"); }

dxf::draw::Configuration _konfiguracia(bool tmava) {
    dxf::draw::Configuration c;
    c.background_policy = tmava ? dxf::draw::BackgroundPolicy::Black : dxf::draw::BackgroundPolicy::White;
    c.color_policy = tmava ? dxf::draw::ColorPolicy::White : dxf::draw::ColorPolicy::Black;
    c.min_lineweight = 0.18;
    return c;
}

void bez_masiek(const dxf::entities::Entity& entity, dxf::draw::Properties& props) {
    if (entity.dxftype() == "WIPEOUT") props.is_visible = false;
}

std::unique_ptr<poistka::FrontendSRozpoctom> frontend_originalu(const dxf::entities::Document& doc,
                                                                dxf::draw::Backend& backend) {
    auto fe = poistka::frontend(std::make_unique<dxf::draw::RenderContext>(doc), backend, _konfiguracia(TMAVA.load()),
                                poistka::_meno_suboru(doc.filename()));
    fe->push_property_override_function(bez_masiek);
    return fe;
}

}  // namespace drawing::obrazok_originalu

// ---------------------------------------------------------------------------
// Original

namespace drawing::obrazok_originalu {

const QRegularExpression& _NADPIS_TEKLA() {
    static const QRegularExpression re(QStringLiteral("Pos\\.\\s*(\\S+?)\\s*,"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

namespace {

// A reader that is not connected recognises nothing: its answer is the empty
// value of its type (false, no views, no field, no area).
template <class F, class... A>
auto zo_suseda(const F& f, A&&... a) -> decltype(f(std::forward<A>(a)...)) {
    if (!f) return {};
    return f(std::forward<A>(a)...);
}

}  // namespace

#define VLB_HAK(m) {#m, static_cast<bool>(s.m)}
std::vector<std::pair<const char*, bool>> haky(const Susedia& s) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(pohlady),        VLB_HAK(bez_zostavnych),    VLB_HAK(je_tekla),    VLB_HAK(nacitaj_pohlady),
        VLB_HAK(texty),          VLB_HAK(je_plochy),         VLB_HAK(rozsahy_pohladov), VLB_HAK(kresba_pola),
        VLB_HAK(oblast_stitku),  VLB_HAK(je_bocad),          VLB_HAK(bloky_dielov), VLB_HAK(cerstvy_doc),
        VLB_HAK(ma_vyrez),
    };
    // Every member of the table is a hook of the same size: a hook added
    // to the table and not to the list above stops the build here.
    static_assert(sizeof(Susedia) == 13 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}
#undef VLB_HAK

Original::Original(const QString& p, std::shared_ptr<const Susedia> susedia)
    : path(p), zdroj(p), s_(susedia ? std::move(susedia) : std::make_shared<const Susedia>()) {
    doc = diely::nacitaj(path);
    std::lock_guard<std::recursive_mutex> zamok(diely::zamok_dokumentu(*doc));
    QHash<QString, size_t> index;
    for (const QString& meno : doc->blocks().block_names()) {
        const QString velke = base::py::upper(meno);
        auto it = index.find(velke);
        if (it == index.end()) {
            index.insert(velke, names_.size());
            names_.emplace_back(velke, meno);
        } else {
            names_[*it].second = meno;
        }
    }
    bocad = zo_suseda(s_->je_bocad, *doc);
    tekla = !bocad && zo_suseda(s_->je_tekla, *doc);
    if (bocad) return;
    if (tekla) {
        // The view boxes where the sheet shows them, as the reader reads
        // them: every block that one reference places brought to its place.
        diely::bloky_na_miesto(*doc);
        tviews_ = zo_suseda(s_->nacitaj_pohlady, *doc);
        for (const dxf::entities::Entity* e : doc->modelspace().query("INSERT")) {
            const QString meno = e->dxf().get_str("name");
            if (!meno.startsWith(QLatin1String("Unknown-"))) continue;
            QStringList texty;
            for (const TextBloku& t : zo_suseda(s_->texty, *doc, meno)) texty << t.text;
            const QRegularExpressionMatch m = _NADPIS_TEKLA().match(texty.join(QLatin1Char(' ')));
            if (m.hasMatch()) tnadpisy_[m.captured(1)].append(meno);
        }
        return;
    }
    // HiCAD before the flat test, as the converter reads the sheet: a sheet
    // whose views name parts or have HiCAD's geometry is HiCAD's, whatever
    // stands loose beside them (a label part over its view); only a sheet
    // without them is asked whether it is a flat drawing.
    views = zo_suseda(s_->pohlady, path);
    hicad = std::any_of(views.begin(), views.end(), [&](const diely::Pohlad& v) {
        return !v.pozicia.isEmpty() || !prvy_blok(diely::predpona_geometrie(v.view)).isEmpty();
    });
    plochy = !hicad && zo_suseda(s_->je_plochy, *doc);
}

bool Original::_z_pohladov(const QString& pozicia) const {
    return std::any_of(views.begin(), views.end(), [&](const diely::Pohlad& v) { return v.pozicia == pozicia; });
}

QString Original::prvy_blok(const QString& predpona) const {
    for (const auto& [velke, meno] : names_)
        if (velke.startsWith(predpona)) return meno;
    return {};
}

QStringList Original::_bloky(const QString& pozicia, const std::optional<QStringList>& montaz) {
    if (bocad) {
        if (!bocad_bloky_) bocad_bloky_ = zo_suseda(s_->bloky_dielov, *doc);
        auto it = bocad_bloky_->find(pozicia);
        return it == bocad_bloky_->end() ? QStringList() : it->second;
    }
    if (tekla) {
        std::vector<TeklaPohlad> vlastne;
        for (const auto& [id, v] : tviews_)
            if (v.pozicia == pozicia) vlastne.push_back(v);
        QStringList out;
        for (const TeklaPohlad& v : (s_->bez_zostavnych ? s_->bez_zostavnych(vlastne) : vlastne)) out << v.bloky;
        if (out.isEmpty() && montaz && !montaz->isEmpty()) {
            for (const auto& [id, v] : tviews_) {
                if (id == montaz->front()) {
                    out = v.bloky;
                    break;
                }
            }
        }
        if (auto it = tnadpisy_.find(pozicia); it != tnadpisy_.end()) out << it->second;
        return out;
    }
    std::vector<const diely::Pohlad*> oznacene;
    for (const diely::Pohlad& v : views)
        if (v.pozicia == pozicia) oznacene.push_back(&v);
    if (oznacene.empty()) return {};
    const auto [x0, y0, x1, y1] = oznacene.front()->bbox;
    std::vector<const diely::Pohlad*> vsetky = oznacene;
    for (const diely::Pohlad& v : views) {
        if (!v.pozicia.isEmpty()) continue;
        const auto [a0, b0, a1, b1] = v.bbox;
        const double prekryv = std::min(a1, x1) - std::max(a0, x0);
        const double medzera = y0 - b1;
        if (prekryv > 0.5 * (a1 - a0) && -1 < medzera && medzera < 400) vsetky.push_back(&v);
    }
    QStringList out;
    for (const diely::Pohlad* v : vsetky) {
        const QString popis = prvy_blok(QStringLiteral("VIEW_") + v->view + QLatin1Char('_'));
        if (!popis.isEmpty()) out << popis;
        const QByteArray cislo = v->view.toUtf8();
        const std::optional<long long> n =
            base::py::parse_int(std::string_view(cislo.constData(), size_t(cislo.size())));
        if (n && *n >= 0) {
            const QString cifry = QString::number(*n).rightJustified(4, QLatin1Char('0'));
            const QString geometria = prvy_blok(QStringLiteral("_ANS") + cifry + QLatin1Char('_'));
            if (!geometria.isEmpty()) out << geometria;
        }
    }
    return out;
}

std::optional<Oblast> Original::_oblast_pohladov() const {
    const std::vector<Oblast> rozsahy = zo_suseda(s_->rozsahy_pohladov, *doc);
    if (rozsahy.empty()) return std::nullopt;
    Oblast o = rozsahy.front();
    for (const Oblast& r : rozsahy) {
        o.x0 = std::min(o.x0, r.x0);
        o.y0 = std::min(o.y0, r.y0);
        o.x1 = std::max(o.x1, r.x1);
        o.y1 = std::max(o.y1, r.y1);
    }
    return Oblast{o.x0 - 30, o.y0 - 30, o.x1 + 30, o.y1 + 30};
}

bool Original::_kresli(const Kreslenie& kresli, const QString& pozicia, const std::optional<QStringList>& montaz) {
    std::lock_guard<std::recursive_mutex> zamok(diely::zamok_dokumentu(*doc));
    auto cele_pole = [&](const std::shared_ptr<dxf::entities::Document>& pole) {
        std::lock_guard<std::recursive_mutex> z(diely::zamok_dokumentu(*pole));
        kresli(*pole, pole->modelspace(), nullptr);
    };
    // A part no HiCAD view names on a HiCAD sheet is another reading's (a
    // label's beside the views): it is drawn as the flat reader draws its
    // parts.
    if (plochy || (hicad && !_z_pohladov(pozicia))) {
        if (std::shared_ptr<dxf::entities::Document> pole = zo_suseda(s_->kresba_pola, path, pozicia)) {
            cele_pole(pole);
            return true;
        }
        std::optional<Oblast> oblast = zo_suseda(s_->oblast_stitku, path, pozicia);
        if (!oblast) oblast = _oblast_pohladov();
        if (!oblast) return false;
        const Oblast o = *oblast;
        const FilterEntit filter = [o](const dxf::entities::Entity& e) {
            const dxf::geom::BoundingBox b = poistka::bbox_extents(e);
            return b.has_data && o.x0 <= b.extmin.x && b.extmax.x <= o.x1 && o.y0 <= b.extmin.y &&
                   b.extmax.y <= o.y1;
        };
        kresli(*doc, doc->modelspace(), &filter);
        return true;
    }
    if (!bocad && !tekla && zo_suseda(s_->ma_vyrez, path, pozicia)) {
        if (std::shared_ptr<dxf::entities::Document> pole = zo_suseda(s_->kresba_pola, path, pozicia)) {
            cele_pole(pole);
            return true;
        }
    }
    const QStringList mena = _bloky(pozicia, montaz);
    if (mena.isEmpty()) return false;
    dxf::entities::Layout& msp = doc->modelspace();
    std::vector<dxf::entities::Entity*> pridane;
    auto zmaz = [&] {
        for (dxf::entities::Entity* e : pridane)
            if (e->is_alive()) msp.delete_entity(e);
        pridane.clear();
    };
    try {
        for (const QString& meno : mena) pridane.push_back(msp.add_blockref(meno, {0, 0, 0}));
        std::unordered_set<const dxf::entities::Entity*> prijate(pridane.begin(), pridane.end());
        const FilterEntit filter = [&prijate](const dxf::entities::Entity& e) { return prijate.count(&e) != 0; };
        kresli(*doc, msp, &filter);
    } catch (...) {
        zmaz();
        throw;
    }
    zmaz();
    return true;
}

void Original::kresli_cast(const Kreslenie& kresli, const QString& pozicia, const std::optional<QStringList>& montaz,
                           const std::function<bool()>& nic_nenakreslene) {
    std::lock_guard<std::mutex> l(lock_);
    _kresli(kresli, pozicia, montaz);
    if (nic_nenakreslene && nic_nenakreslene()) {
        std::lock_guard<std::recursive_mutex> z(diely::zamok_dokumentu(*doc));
        kresli(*doc, doc->modelspace(), nullptr);
    }
}

void Original::kresli_celok(const Kreslenie& kresli) {
    std::lock_guard<std::mutex> l(lock_);
    std::unique_ptr<dxf::entities::Document> kopia = s_->cerstvy_doc ? s_->cerstvy_doc(path) : diely::cerstvy_doc(path);
    kresli(*kopia, kopia->modelspace(), nullptr);
}

QByteArray Original::png(const QString& pozicia, int dpi) {
    {
        std::lock_guard<std::mutex> l(cache_lock_);
        if (auto it = png_.find(pozicia); it != png_.end()) return it->second;
    }
    dxf::qt::RasterBackend backend;
    {
        std::lock_guard<std::mutex> l(lock_);
        const Kreslenie kresli = [&backend](dxf::entities::Document& d, dxf::entities::BaseLayout& layout,
                                            const FilterEntit* filter) {
            frontend_originalu(d, backend)->draw_layout(layout, true, filter ? *filter : FilterEntit());
        };
        if (!_kresli(kresli, pozicia)) return {};
    }
    // Rendering the recorded drawing needs no lock. A page too large to
    // allocate gives a null image and no bytes.
    const double sirka = 700 / 25.4 * dpi, vyska = 260 / 25.4 * dpi;
    if (!(dpi > 0) || sirka * vyska * 4 > 2147483647.0) return {};
    const QImage obraz = backend.image(700, 260, dpi);
    if (obraz.isNull()) return {};
    QByteArray bajty;
    QBuffer buf(&bajty);
    buf.open(QIODevice::WriteOnly);
    if (!obraz.save(&buf, "PNG")) return {};
    if (bajty.isEmpty()) return {};
    std::lock_guard<std::mutex> l(cache_lock_);
    png_[pozicia] = bajty;
    return bajty;
}

}  // namespace drawing::obrazok_originalu
