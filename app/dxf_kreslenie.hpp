#pragma once
// The drawing front end of the DXF page: monochrome in the theme's colours
// (white on black when dark, black on white when light), lines at least
// 0.18 mm wide, wipeout masks never drawn, and a budget of drawn entities
// and time that stops a drawing which grows too large.
//
// The drawing input subsystem (drawing/) will carry the program-wide form of
// this front end; until the window uses it, this is the page's own thin
// stand-in with the same behaviour and names.

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "base/errors.hpp"
#include "dxf/frontend.hpp"

namespace app::okno::kreslenie_dxf {

// At most this many entities (block content included) per draw_layout.
inline constexpr std::uint64_t MAX_ENTIT = 500000;
// At most this many seconds per draw_layout, read at every 256th entity.
inline constexpr double MAX_CAS_S = 120.0;

// A drawing stopped by its budget. Deliberately no dxf::Error: the front
// end catches those per damaged entity and would draw on.
struct ChybaZlozitosti : base::Error {
    explicit ChybaZlozitosti(const QString& sprava) : base::Error(sprava, "ChybaZlozitosti") {}
};

// The program-wide drawing-colour flag: true selects the dark colours. GUI
// thread only.
bool TMAVA();
void nastav_TMAVA(bool tmava);

// The configuration for the theme.
dxf::draw::Configuration konfiguracia(bool tmava);

// The finished text of the budget's error for a file name (directory
// removed), translated.
QString text_zlozitosti(const QString& meno);

// A front end that counts every entity it draws against a budget renewed at
// each draw_layout; the entity over the budget is not drawn.
class FrontendSRozpoctom : public dxf::draw::Frontend {
public:
    using Hodiny = std::function<double()>;  // seconds, monotonic
    FrontendSRozpoctom(std::unique_ptr<dxf::draw::RenderContext> ctx, dxf::draw::Backend& backend,
                       dxf::draw::Configuration config, QString meno, std::uint64_t max_entit = MAX_ENTIT,
                       double max_cas_s = MAX_CAS_S, Hodiny hodiny = {});
    ~FrontendSRozpoctom() override;

    void draw_layout(const dxf::BaseLayout& layout, bool finalize = true, const Filter& filter = {}) override;
    void draw_entity(const dxf::Entity& entity, const dxf::draw::Properties& properties) override;

    std::uint64_t pocet() const { return pocet_; }

private:
    std::unique_ptr<dxf::draw::RenderContext> ctx_;
    QString meno_;
    std::uint64_t max_entit_;
    double max_cas_s_;
    Hodiny hodiny_;
    std::uint64_t pocet_ = 0;
    double zaciatok_ = 0.0;
};

// The configured, budgeted front end for `doc`, colours by TMAVA() at the
// call; the budget's message names the document's file.
std::unique_ptr<FrontendSRozpoctom> _frontend(const dxf::Document& doc, dxf::draw::Backend& backend);

}  // namespace app::okno::kreslenie_dxf
