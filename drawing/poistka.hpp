#pragma once
// Guards against block bombs: small DXF files whose nested blocks, INSERTs
// and MINSERT arrays would expand into millions of entities.
//
// The static guard (`skontroluj`, `spocitaj`) counts, right after a drawing
// was read and without expanding anything, how many entities full expansion
// of its block references would produce, and refuses a drawing that nests
// blocks too deeply, holds a cycle of blocks, a too large MINSERT array or
// too many expanded entities in one layout. The blocks an entity expands and
// how many times (`odkazy`) are found exactly as the DXF library finds them
// when it expands: by the block table's lower-case key or through the handle
// of a BLOCK_RECORD, and told apart as block objects, never by name.
//
// The budget (`Rozpocet`) is the second line of defence for everything that
// really expands block references (bounding boxes, drawing): it counts the
// expanded elements and the time and stops with the same error.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/chyba_prevodu.hpp"
#include "dxf/draw/frontend.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/disassemble.hpp"

namespace drawing {

// A drawing too complex (nested blocks) or damaged (a cycle in its blocks)
// to be opened, or one whose expansion ran out of its budget. The message is
// the complete text for the user.
struct ChybaZlozitosti : ChybaPrevodu {
    explicit ChybaZlozitosti(const QString& sprava) : ChybaPrevodu(sprava, "ChybaZlozitosti") {}
};

}  // namespace drawing

namespace drawing::poistka {

inline constexpr int MAX_HLBKA = 16;             // deepest nesting of blocks
inline constexpr uint64_t MAX_ENTIT = 250000;    // expanded entities per layout
inline constexpr uint64_t MAX_MINSERT = 10000;   // copies of one MINSERT array
inline constexpr uint64_t MAX_PRIMITIV = 500000; // expanded elements per budget
inline constexpr double MAX_CAS_S = 120.0;       // seconds per budget

// Types whose `geometry` attribute may name a block; types that draw the
// arrow blocks of their dimension style; multiplicity of a style's blocks.
inline constexpr std::string_view _TYPY_GEOMETRY[] = {"DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION",
                                                      "ACAD_TABLE"};
inline constexpr std::string_view _TYPY_SIPKY[] = {"DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "LEADER"};
inline constexpr uint64_t _POCET_SIPOK = 2;

// ---------------------------------------------------------------------------
// Block references of an entity

using Odkaz = std::pair<dxf::entities::BlockLayout*, uint64_t>;  // (block, multiplicity)

// Every block the DXF library expands for the entity, with its multiplicity,
// in the order found; empty when it expands none. Missing blocks, unknown
// handles and damaged counts never raise: they mean "no block" or 1.
std::vector<Odkaz> odkazy(const dxf::entities::Document& doc, const dxf::entities::Entity& e);

// ---------------------------------------------------------------------------
// Static guard

// The number of entities full expansion of the block references would
// produce, the largest over all layouts (their own flat entities not
// counted). Raises ChybaZlozitosti on a cycle, too deep nesting, a too large
// MINSERT array or too many entities. Expands and changes nothing.
uint64_t spocitaj(const dxf::entities::Document& doc, const QString& nazov = {}, int max_hlbka = MAX_HLBKA,
                  uint64_t max_entit = MAX_ENTIT, uint64_t max_minsert = MAX_MINSERT);

// The guard run right after a drawing was read: spocitaj with the file name
// (last path component) of `nazov` and the default limits.
void skontroluj(const dxf::entities::Document& doc, const QString& nazov = {});

// ---------------------------------------------------------------------------
// Budget of expanded elements and time

// The monotonic clock in seconds that a budget reads.
using Hodiny = std::function<double()>;
double monotonne_hodiny();

class Rozpocet {
public:
    // Absent limits take MAX_PRIMITIV and MAX_CAS_S; the clock starts now.
    explicit Rozpocet(QString nazov = {}, std::optional<uint64_t> max_poloziek = std::nullopt,
                      std::optional<double> max_cas_s = std::nullopt, Hodiny cas = {});

    // Counts n elements; ChybaZlozitosti when the count passes the limit or,
    // read at every multiple of 256, the time passes its limit.
    void tik(uint64_t n = 1) {
        pocet += n;
        if (pocet > max_poloziek) prekroceny();
        if ((pocet & 255u) == 0 && _cas() - zaciatok > max_cas_s) prekroceny();
    }

    // Calls f(element) for each element in order, counting it first: the
    // element whose count passes the budget is not handed on. f may return
    // false to stop early.
    template <class Range, class F>
    void sleduj(const Range& r, F&& f) {
        for (auto&& x : r) {
            tik();
            if constexpr (std::is_same_v<decltype(f(x)), bool>) {
                if (!f(x)) return;
            } else {
                f(x);
            }
        }
    }

    // A budget with the same name, limits and clock, count 0, started now.
    Rozpocet obnoveny() const { return Rozpocet(nazov, max_poloziek, max_cas_s, _cas); }

    QString nazov;
    uint64_t max_poloziek = MAX_PRIMITIV;
    double max_cas_s = MAX_CAS_S;
    uint64_t pocet = 0;
    double zaciatok = 0.0;
    Hodiny _cas;

private:
    [[noreturn]] void prekroceny() const;
};

// The union of the boxes of the primitives of the entities' lazy recursive
// decomposition (the library's bbox::extents), counting every flat entity
// against the budget: the given one, else a new budget named `nazov` (or
// after the drawing's file). ChybaZlozitosti when the budget runs out or a
// block turns out to insert itself; other errors of the library pass.
dxf::geom::BoundingBox bbox_extents(const std::vector<const dxf::entities::Entity*>& entities, bool fast = false,
                                    const QString& nazov = {}, Rozpocet* rozpocet = nullptr);
inline dxf::geom::BoundingBox bbox_extents(const dxf::entities::Entity& e, bool fast = false, const QString& nazov = {},
                                           Rozpocet* rozpocet = nullptr) {
    return bbox_extents(std::vector<const dxf::entities::Entity*>{&e}, fast, nazov, rozpocet);
}

// A drawing front end that counts every entity it draws, block content
// included, against a budget renewed at each draw_layout; the entity over
// the budget is not drawn. A block that turns out to insert itself stops the
// drawing as well. What was drawn before the error stays in the back end.
class FrontendSRozpoctom : public dxf::draw::Frontend {
public:
    FrontendSRozpoctom(dxf::draw::RenderContext& ctx, dxf::draw::Backend& backend, dxf::draw::Configuration config,
                       Rozpocet rozpocet);
    // The same with a render context the front end keeps for its life.
    FrontendSRozpoctom(std::unique_ptr<dxf::draw::RenderContext> ctx, dxf::draw::Backend& backend,
                       dxf::draw::Configuration config, Rozpocet rozpocet);

    void draw_layout(const dxf::entities::BaseLayout& layout, bool finalize = true, const Filter& filter = {}) override;
    void draw_entity(const dxf::entities::Entity& entity, const dxf::draw::Properties& properties) override;

    Rozpocet rozpocet;

private:
    std::unique_ptr<dxf::draw::RenderContext> vlastny_kontext_;
    size_t videne_hlasenia_ = 0;
};

// The budgeted front end of a render context and back end; `config` absent:
// the default configuration; `rozpocet` absent: Rozpocet(nazov).
std::unique_ptr<FrontendSRozpoctom> frontend(dxf::draw::RenderContext& ctx, dxf::draw::Backend& backend,
                                             std::optional<dxf::draw::Configuration> config = std::nullopt,
                                             const QString& nazov = {},
                                             std::optional<Rozpocet> rozpocet = std::nullopt);
std::unique_ptr<FrontendSRozpoctom> frontend(std::unique_ptr<dxf::draw::RenderContext> ctx,
                                             dxf::draw::Backend& backend,
                                             std::optional<dxf::draw::Configuration> config = std::nullopt,
                                             const QString& nazov = {},
                                             std::optional<Rozpocet> rozpocet = std::nullopt);

// The leaf entities of block `name` (dxf::tools::block_leaves), depth first
// in stored order, nested INSERTs and every MINSERT copy replaced by the
// entities of their blocks where those references place them, for readers
// that look blocks up by name, which the static guard may never have
// counted. A block on the current path, more than MAX_HLBKA blocks on
// the path or more than MAX_ENTIT entities raise ChybaZlozitosti; a missing
// block raises dxf's KeyError. `visit` returning false ends the walk.
void prejdi_blok(const dxf::entities::Document& doc, const QString& name,
                 const std::function<bool(const dxf::entities::Entity&)>& visit);
// The same, each leaf handed with the stored entity it is a copy of (itself
// where it is stored); with `cyklus_preskoc` a reference that would close a
// cycle is passed over (its block walked once on the path) instead of
// refused.
void prejdi_blok_so_zdrojom(const dxf::entities::Document& doc, const QString& name, const dxf::tools::LeafVisit& visit,
                            bool cyklus_preskoc = false);

}  // namespace drawing::poistka
