#include "app/dxf_kreslenie.hpp"

#include <chrono>

#include <QFileInfo>

#include "app/viewer_app.hpp"

namespace app::okno::kreslenie_dxf {

namespace {
bool g_tmava = false;

double monotonne_sekundy() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool TMAVA() { return g_tmava; }
void nastav_TMAVA(bool tmava) { g_tmava = tmava; }

dxf::draw::Configuration konfiguracia(bool tmava) {
    dxf::draw::Configuration c;
    c.background_policy = tmava ? dxf::draw::BackgroundPolicy::Black : dxf::draw::BackgroundPolicy::White;
    c.color_policy = tmava ? dxf::draw::ColorPolicy::White : dxf::draw::ColorPolicy::Black;
    c.min_lineweight = 0.18;
    return c;
}

QString text_zlozitosti(const QString& meno) {
    return vypln(preloz("Výkres „{meno}“ sa pri meraní alebo kreslení rozbalil na príliš veľa prvkov (alebo trvá "
                        "príliš dlho), preto sa spracovanie zastavilo. Rozložte bloky v CAD programe (EXPLODE / "
                        "BURST), výkres zjednodušte a uložte znova."),
                 {{QStringLiteral("meno"), meno}});
}

FrontendSRozpoctom::FrontendSRozpoctom(std::unique_ptr<dxf::draw::RenderContext> ctx, dxf::draw::Backend& backend,
                                       dxf::draw::Configuration config, QString meno, std::uint64_t max_entit,
                                       double max_cas_s, Hodiny hodiny)
    : Frontend(*ctx, backend, std::move(config)),
      ctx_(std::move(ctx)),
      meno_(std::move(meno)),
      max_entit_(max_entit),
      max_cas_s_(max_cas_s),
      hodiny_(hodiny ? std::move(hodiny) : Hodiny(monotonne_sekundy)) {}

FrontendSRozpoctom::~FrontendSRozpoctom() = default;

void FrontendSRozpoctom::draw_layout(const dxf::BaseLayout& layout, bool finalize, const Filter& filter) {
    pocet_ = 0;
    zaciatok_ = hodiny_();
    Frontend::draw_layout(layout, finalize, filter);
}

void FrontendSRozpoctom::draw_entity(const dxf::Entity& entity, const dxf::draw::Properties& properties) {
    ++pocet_;
    if (pocet_ > max_entit_) throw ChybaZlozitosti(text_zlozitosti(meno_));
    if ((pocet_ & 255u) == 0 && hodiny_() - zaciatok_ > max_cas_s_) throw ChybaZlozitosti(text_zlozitosti(meno_));
    Frontend::draw_entity(entity, properties);
}

std::unique_ptr<FrontendSRozpoctom> _frontend(const dxf::Document& doc, dxf::draw::Backend& backend) {
    auto ctx = std::make_unique<dxf::draw::RenderContext>(doc);
    const QString meno = doc.filename().isEmpty() ? QString() : QFileInfo(doc.filename()).fileName();
    auto fe = std::make_unique<FrontendSRozpoctom>(std::move(ctx), backend, konfiguracia(TMAVA()), meno);
    fe->push_property_override_function([](const dxf::Entity& e, dxf::draw::Properties& p) {
        if (e.dxftype() == "WIPEOUT") p.is_visible = false;
    });
    return fe;
}

}  // namespace app::okno::kreslenie_dxf
