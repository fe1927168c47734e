#include "drawing/poistka.hpp"
#include "drawing/poistka_detail.hpp"

#include <cmath>
#include <limits>

#include "base/py/pynum.hpp"
#include "drawing/preklad.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/refblocks.hpp"

namespace drawing::poistka {

namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

uint64_t sat_add(uint64_t a, uint64_t b) { return a > kMax - b ? kMax : a + b; }
uint64_t sat_mul(uint64_t a, uint64_t b) { return (a != 0 && b > kMax / a) ? kMax : a * b; }

bool je_jeden_z(std::string_view t, const std::string_view* first, const std::string_view* last) {
    for (; first != last; ++first)
        if (t == *first) return true;
    return false;
}
bool ma_geometriu(std::string_view t) { return je_jeden_z(t, std::begin(_TYPY_GEOMETRY), std::end(_TYPY_GEOMETRY)); }
bool kresli_sipky(std::string_view t) { return je_jeden_z(t, std::begin(_TYPY_SIPKY), std::end(_TYPY_SIPKY)); }

// int(value or 1) of the row or column count; absent when the value cannot
// be read as an integer.
std::optional<long long> pocet_z(const dxf::tags::Value& v) {
    if (dxf::tags::is_none(v)) return 1;
    if (const auto* i = std::get_if<long long>(&v)) return *i == 0 ? 1 : *i;
    if (const auto* d = std::get_if<double>(&v)) {
        if (*d == 0.0) return 1;
        if (!std::isfinite(*d)) return std::nullopt;
        const double t = std::trunc(*d);
        if (t >= 9.2e18) return std::numeric_limits<long long>::max();
        if (t <= -9.2e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(t);
    }
    if (const auto* s = std::get_if<QString>(&v)) {
        if (s->isEmpty()) return 1;
        const QByteArray u = s->toUtf8();
        return base::py::parse_int(std::string_view(u.constData(), size_t(u.size())));
    }
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------
// Block references of an entity

std::pair<long long, long long> _pole(const dxf::entities::Entity& e) {
    const std::optional<long long> r = pocet_z(e.dxf().get("row_count", 1LL));
    const std::optional<long long> c = pocet_z(e.dxf().get("column_count", 1LL));
    if (!r || !c) return {1, 1};
    return {std::max(1LL, *r), std::max(1LL, *c)};
}

dxf::entities::BlockLayout* _blok_podla_handle(const dxf::entities::Document& doc, const QString& handle) {
    try {
        const dxf::entities::Entity* e = doc.entitydb().get(handle);
        if (!e || !e->is_alive() || e->dxftype() != "BLOCK_RECORD") return nullptr;
        const auto* r = e->as<dxf::entities::BlockRecordEntry>();
        return r ? r->block_layout() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::vector<dxf::entities::BlockLayout*> _bloky_protokolu(const dxf::entities::Document& doc,
                                                          const dxf::entities::Entity& objekt) {
    // The library's own enumeration: exactly the blocks its expanders follow
    // (a dimension style's arrow blocks named by name or by handle, a
    // multileader's content and per-line arrow blocks ...).
    if (!dxf::tools::has_referenced_blocks(objekt)) return {};
    std::vector<QString> handles;
    try {
        handles = dxf::tools::referenced_blocks(objekt);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<dxf::entities::BlockLayout*> out;
    for (const QString& h : handles)
        if (dxf::entities::BlockLayout* b = _blok_podla_handle(doc, h)) out.push_back(b);
    return out;
}

std::vector<Odkaz> odkazy(const dxf::entities::Document& doc, const dxf::entities::Entity& e) {
    const std::string_view t = e.dxftype();
    if (t == "INSERT") {
        dxf::entities::BlockLayout* b = nullptr;
        try {
            b = doc.blocks().get(dxf::tags::to_string(e.dxf().get("name", QString())));
        } catch (const std::exception&) {
            return {};
        }
        if (!b) return {};
        const auto [r, c] = _pole(e);
        return {{b, sat_mul(uint64_t(r), uint64_t(c))}};
    }
    // Entities without any kind of block reference: the common case, no work.
    const bool geometria = ma_geometriu(t), sipky = kresli_sipky(t);
    const bool multileader = e.type() == dxf::entities::TypeId::MultiLeader;
    if (!geometria && !sipky && !dxf::tools::has_referenced_blocks(e)) return {};
    std::vector<Odkaz> out;
    for (dxf::entities::BlockLayout* b : _bloky_protokolu(doc, e)) out.push_back({b, 1});
    if (geometria && out.empty()) {
        try {
            const QString g = dxf::tags::to_string(e.dxf().get("geometry", QString()));
            if (!g.isEmpty())
                if (dxf::entities::BlockLayout* b = doc.blocks().get(g)) out.push_back({b, 1});
        } catch (const std::exception&) {
        }
    }
    if (sipky && (t == "LEADER" || out.empty())) {
        const dxf::entities::Entity* styl = nullptr;
        try {
            styl = doc.dimstyles().get(
                dxf::tags::to_string(e.dxf().get("dimstyle", QStringLiteral("Standard")), QStringLiteral("Standard")));
        } catch (const std::exception&) {
            styl = nullptr;
        }
        if (styl)
            for (dxf::entities::BlockLayout* b : _bloky_protokolu(doc, *styl)) out.push_back({b, _POCET_SIPOK});
    }
    if (multileader) {
        const dxf::entities::Entity* styl = nullptr;
        try {
            const QString h = dxf::tags::to_string(e.dxf().get("style_handle", QString()));
            if (!h.isEmpty()) styl = doc.entitydb().get(h);
        } catch (const std::exception&) {
            styl = nullptr;
        }
        if (styl && styl->is_alive())
            for (dxf::entities::BlockLayout* b : _bloky_protokolu(doc, *styl)) out.push_back({b, _POCET_SIPOK});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Messages

QString _text_entit(const QString& meno, uint64_t maximum) {
    return vypln(tr("Výkres „{meno}“ obsahuje príliš zložité vnorené bloky (po rozbalení by mal viac ako {max} "
                    "prvkov, čo je limit). Mohol by zaplniť pamäť počítača, preto sa neotvára. Rozložte bloky v CAD "
                    "programe (EXPLODE / BURST), výkres zjednodušte a uložte znova."),
                 {{QStringLiteral("meno"), meno}, {QStringLiteral("max"), QString::number(maximum)}});
}

QString _text_hlbka(const QString& meno, uint64_t maximum) {
    return vypln(tr("Výkres „{meno}“ obsahuje príliš hlboko vnorené bloky (zanorenie viac než {max} úrovní). Mohol "
                    "by zaplniť pamäť počítača, preto sa neotvára. Rozložte bloky v CAD programe (EXPLODE / BURST), "
                    "výkres zjednodušte a uložte znova."),
                 {{QStringLiteral("meno"), meno}, {QStringLiteral("max"), QString::number(maximum)}});
}

QString _text_minsert(const QString& meno, long long r, long long c, uint64_t maximum) {
    // The product of two 64-bit counts is exact in 128 bits.
    unsigned __int128 k = static_cast<unsigned __int128>(uint64_t(r)) * uint64_t(c);
    QString kt;
    do {
        kt.prepend(QChar(char16_t(u'0' + unsigned(k % 10))));
        k /= 10;
    } while (k != 0);
    return vypln(tr("Výkres „{meno}“ obsahuje pole blokov (MINSERT) s {r} × {c} = {k} kópiami, limit je {max}. "
                    "Pole rozložte alebo zmenšite v CAD programe a uložte znova."),
                 {{QStringLiteral("meno"), meno},
                  {QStringLiteral("r"), QString::number(r)},
                  {QStringLiteral("c"), QString::number(c)},
                  {QStringLiteral("k"), kt},
                  {QStringLiteral("max"), QString::number(maximum)}});
}

QString _text_cyklus(const QString& meno, const QString& blok, const QString& cesta) {
    return vypln(tr("Výkres „{meno}“ je poškodený: blok „{blok}“ sa odkazuje sám na seba (cyklus {cesta}). Opravte "
                    "ho v CAD programe."),
                 {{QStringLiteral("meno"), meno}, {QStringLiteral("blok"), blok}, {QStringLiteral("cesta"), cesta}});
}

QString _text_rozpocet(const QString& meno) {
    return vypln(tr("Výkres „{meno}“ sa pri meraní alebo kreslení rozbalil na príliš veľa prvkov (alebo trvá príliš "
                    "dlho), preto sa spracovanie zastavilo. Rozložte bloky v CAD programe (EXPLODE / BURST), výkres "
                    "zjednodušte a uložte znova."),
                 {{QStringLiteral("meno"), meno}});
}

// ---------------------------------------------------------------------------
// Static guard

std::pair<uint64_t, std::vector<std::pair<dxf::entities::Entity*, std::vector<Odkaz>>>> _obsah(
    const dxf::entities::Document& doc, const dxf::entities::BaseLayout& kontajner) {
    uint64_t ploche = 0;
    std::vector<std::pair<dxf::entities::Entity*, std::vector<Odkaz>>> refs;
    for (dxf::entities::Entity* e : kontajner) {
        std::vector<Odkaz> r = odkazy(doc, *e);
        if (!r.empty() || e->dxftype() == "INSERT") refs.emplace_back(e, std::move(r));
        else ++ploche;
    }
    return {ploche, std::move(refs)};
}

namespace {

QString meno_bloku(const dxf::entities::BlockLayout* b) {
    try {
        return b->name();
    } catch (const std::exception&) {
        return {};
    }
}

// One count over the block graph. The walk keeps its own stack of frames
// instead of recursing, so no nesting depth can exhaust the call stack; the
// tests come in the same order a recursive count makes them.
class Pocitadlo {
public:
    Pocitadlo(const dxf::entities::Document& doc, const QString& nazov, int max_hlbka, uint64_t max_entit,
              uint64_t max_minsert)
        : doc_(doc), nazov_(nazov), max_hlbka_(max_hlbka), max_entit_(max_entit), max_minsert_(max_minsert) {}

    // The count of a layout's references (its own flat entities not counted).
    uint64_t rozlozenie(const dxf::entities::BaseLayout& l) {
        frames_.clear();
        Ramec f;
        f.refs = _obsah(doc_, l).second;
        frames_.push_back(std::move(f));
        return beh();
    }

private:
    using Refs = std::vector<std::pair<dxf::entities::Entity*, std::vector<Odkaz>>>;
    struct Ramec {
        const dxf::entities::BlockLayout* blok = nullptr;  // null for the layout at the bottom
        QString meno;
        Refs refs;
        size_t ri = 0;        // reference entity in progress
        size_t pi = 0;        // next (block, multiplicity) of that entity
        bool zacaty = false;  // the entity's own count and array test done
        uint64_t n = 0;       // the container's count so far
        uint64_t akt = 0;     // the current reference entity's count so far
    };

    [[noreturn]] void odmietni(const QString& text) { throw ChybaZlozitosti(text); }

    uint64_t beh() {
        for (;;) {
            Ramec& f = frames_.back();
            if (f.ri == f.refs.size()) {
                if (!f.blok) return f.n;
                const uint64_t n = f.n;
                pamat_[f.blok] = n;
                frames_.pop_back();
                Ramec& p = frames_.back();
                p.akt = sat_add(p.akt, sat_mul(p.refs[p.ri].second[p.pi].second, n));
                ++p.pi;
                continue;
            }
            auto& [e, r] = f.refs[f.ri];
            if (!f.zacaty) {
                if (e->dxftype() == "INSERT") {
                    const auto [rows, cols] = _pole(*e);
                    if (sat_mul(uint64_t(rows), uint64_t(cols)) > max_minsert_)
                        odmietni(_text_minsert(nazov_, rows, cols, max_minsert_));
                }
                f.akt = 1;
                f.zacaty = true;
            }
            if (f.pi < r.size()) {
                const auto [b, k] = r[f.pi];
                const QString meno = meno_bloku(b);
                for (size_t i = 1; i < frames_.size(); ++i) {
                    if (frames_[i].blok != b) continue;
                    QStringList cesta;
                    for (size_t j = i; j < frames_.size(); ++j) cesta << frames_[j].meno;
                    cesta << meno;
                    odmietni(_text_cyklus(nazov_, meno, cesta.join(QStringLiteral(" > "))));
                }
                if (auto it = pamat_.find(b); it != pamat_.end()) {
                    f.akt = sat_add(f.akt, sat_mul(k, it->second));
                    ++f.pi;
                    continue;
                }
                if (frames_.size() - 1 >= size_t(std::max(0, max_hlbka_)))
                    odmietni(_text_hlbka(nazov_, uint64_t(std::max(0, max_hlbka_))));
                Ramec c;
                c.blok = b;
                c.meno = meno;
                auto obsah = _obsah(doc_, *b);
                c.n = obsah.first;
                c.refs = std::move(obsah.second);
                frames_.push_back(std::move(c));  // f is not used after this
                continue;
            }
            f.n = sat_add(f.n, f.akt);
            ++f.ri;
            f.pi = 0;
            f.zacaty = false;
            if (f.n > max_entit_) odmietni(_text_entit(nazov_, max_entit_));
        }
    }

    const dxf::entities::Document& doc_;
    const QString& nazov_;
    const int max_hlbka_;
    const uint64_t max_entit_;
    const uint64_t max_minsert_;
    std::vector<Ramec> frames_;
    std::unordered_map<const dxf::entities::BlockLayout*, uint64_t> pamat_;
};

}  // namespace

uint64_t spocitaj(const dxf::entities::Document& doc, const QString& nazov, int max_hlbka, uint64_t max_entit,
                  uint64_t max_minsert) {
    Pocitadlo p(doc, nazov, max_hlbka, max_entit, max_minsert);
    uint64_t najviac = 0;
    for (const dxf::entities::Layout* l : doc.layouts()) najviac = std::max(najviac, p.rozlozenie(*l));
    return najviac;
}

QString _meno_suboru(const QString& nazov) {
    if (nazov.isEmpty()) return {};
#ifdef Q_OS_WIN
    qsizetype i = std::max(nazov.lastIndexOf(QLatin1Char('/')), nazov.lastIndexOf(QLatin1Char('\\')));
    if (i < 0 && nazov.size() >= 2 && nazov[1] == QLatin1Char(':')) i = 1;
    return nazov.mid(i + 1);
#else
    return nazov.mid(nazov.lastIndexOf(QLatin1Char('/')) + 1);
#endif
}

void skontroluj(const dxf::entities::Document& doc, const QString& nazov) { spocitaj(doc, _meno_suboru(nazov)); }

// ---------------------------------------------------------------------------
// Budget

double monotonne_hodiny() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Rozpocet::Rozpocet(QString nazov_, std::optional<uint64_t> max_poloziek_, std::optional<double> max_cas_s_,
                   Hodiny cas)
    : nazov(std::move(nazov_)),
      max_poloziek(max_poloziek_.value_or(MAX_PRIMITIV)),
      max_cas_s(max_cas_s_.value_or(MAX_CAS_S)),
      _cas(cas ? std::move(cas) : Hodiny(monotonne_hodiny)) {
    zaciatok = _cas();
}

void Rozpocet::prekroceny() const { throw ChybaZlozitosti(_text_rozpocet(nazov)); }

// ---------------------------------------------------------------------------
// Bounded extents and budgeted drawing

QString _nazov_vykresu(const std::vector<const dxf::entities::Entity*>& entities) {
    try {
        if (entities.empty() || !entities.front()) return {};
        const dxf::entities::Document* d = entities.front()->doc();
        if (!d) return {};
        return _meno_suboru(d->filename());
    } catch (const std::exception&) {
        return {};
    }
}

QString _cesta_cyklu(const dxf::entities::Document& doc, const dxf::entities::BlockLayout* blok, const QString& meno) {
    // Breadth first over the blocks each block's entities expand.
    std::unordered_map<const dxf::entities::BlockLayout*, const dxf::entities::BlockLayout*> odkial;
    std::vector<const dxf::entities::BlockLayout*> front{blok};
    const dxf::entities::BlockLayout* posledny = nullptr;
    for (size_t i = 0; i < front.size() && !posledny && blok; ++i) {
        for (const dxf::entities::Entity* e : *front[i]) {
            for (const auto& [b, k] : odkazy(doc, *e)) {
                if (b == blok) {
                    posledny = front[i];
                    break;
                }
                if (odkial.emplace(b, front[i]).second) front.push_back(b);
            }
            if (posledny) break;
        }
    }
    if (!posledny) return meno + QStringLiteral(" > ") + meno;
    QStringList cesta{meno};
    for (const dxf::entities::BlockLayout* b = posledny; b != blok; b = odkial.at(b)) cesta.insert(1, meno_bloku(b));
    cesta << meno;
    return cesta.join(QStringLiteral(" > "));
}

namespace {

[[noreturn]] void cyklus(const dxf::entities::Document* doc, const QString& nazov, const QString& blok) {
    const dxf::entities::BlockLayout* b = doc ? doc->blocks().get(blok) : nullptr;
    throw ChybaZlozitosti(_text_cyklus(nazov, blok, doc ? _cesta_cyklu(*doc, b, blok) : blok + " > " + blok));
}

}  // namespace

dxf::geom::BoundingBox bbox_extents(const std::vector<const dxf::entities::Entity*>& entities, bool fast,
                                    const QString& nazov, Rozpocet* rozpocet) {
    std::optional<Rozpocet> vlastny;
    if (!rozpocet) {
        vlastny.emplace(nazov.isEmpty() ? _nazov_vykresu(entities) : nazov);
        rozpocet = &*vlastny;
    }
    dxf::geom::BoundingBox box;
    dxf::tools::Decomposition d(entities);
    std::optional<QString> cyklicky;
    d.expander().on_report([&](const dxf::tools::ExpansionReport& r) {
        if (r.kind == dxf::tools::ExpansionReport::Cycle && !cyklicky) cyklicky = r.block;
    });
    const dxf::entities::Document* doc = entities.empty() || !entities.front() ? nullptr : entities.front()->doc();
    while (const dxf::entities::Entity* e = d.next()) {
        if (cyklicky) cyklus(doc, rozpocet->nazov, *cyklicky);
        rozpocet->tik();
        const dxf::tools::Primitive p = dxf::tools::to_primitive(*e);
        if (p.is_empty()) continue;
        const dxf::geom::BoundingBox b = p.bbox(fast);
        if (b.has_data) box.extend(b);
    }
    if (cyklicky) cyklus(doc, rozpocet->nazov, *cyklicky);
    return box;
}

FrontendSRozpoctom::FrontendSRozpoctom(dxf::draw::RenderContext& ctx, dxf::draw::Backend& backend,
                                       dxf::draw::Configuration config, Rozpocet r)
    : Frontend(ctx, backend, std::move(config)), rozpocet(std::move(r)) {}

FrontendSRozpoctom::FrontendSRozpoctom(std::unique_ptr<dxf::draw::RenderContext> ctx, dxf::draw::Backend& backend,
                                       dxf::draw::Configuration config, Rozpocet r)
    : Frontend(*ctx, backend, std::move(config)), rozpocet(std::move(r)), vlastny_kontext_(std::move(ctx)) {}

void FrontendSRozpoctom::draw_layout(const dxf::entities::BaseLayout& layout, bool finalize, const Filter& filter) {
    rozpocet = rozpocet.obnoveny();
    videne_hlasenia_ = 0;
    Frontend::draw_layout(layout, finalize, filter);
}

void FrontendSRozpoctom::draw_entity(const dxf::entities::Entity& entity, const dxf::draw::Properties& properties) {
    rozpocet.tik();
    Frontend::draw_entity(entity, properties);
    const auto& hlasenia = reports();
    for (; videne_hlasenia_ < hlasenia.size(); ++videne_hlasenia_) {
        const dxf::tools::ExpansionReport& r = hlasenia[videne_hlasenia_];
        if (r.kind == dxf::tools::ExpansionReport::Cycle) cyklus(&context().doc(), rozpocet.nazov, r.block);
    }
}

std::unique_ptr<FrontendSRozpoctom> frontend(dxf::draw::RenderContext& ctx, dxf::draw::Backend& backend,
                                             std::optional<dxf::draw::Configuration> config, const QString& nazov,
                                             std::optional<Rozpocet> rozpocet) {
    return std::make_unique<FrontendSRozpoctom>(ctx, backend, config.value_or(dxf::draw::Configuration{}),
                                                rozpocet ? std::move(*rozpocet) : Rozpocet(nazov));
}

std::unique_ptr<FrontendSRozpoctom> frontend(std::unique_ptr<dxf::draw::RenderContext> ctx,
                                             dxf::draw::Backend& backend,
                                             std::optional<dxf::draw::Configuration> config, const QString& nazov,
                                             std::optional<Rozpocet> rozpocet) {
    return std::make_unique<FrontendSRozpoctom>(std::move(ctx), backend,
                                                config.value_or(dxf::draw::Configuration{}),
                                                rozpocet ? std::move(*rozpocet) : Rozpocet(nazov));
}

void prejdi_blok(const dxf::entities::Document& doc, const QString& name,
                 const std::function<bool(const dxf::entities::Entity&)>& visit) {
    prejdi_blok_so_zdrojom(doc, name,
                           [&](const dxf::entities::Entity& e, const dxf::entities::Entity&) { return visit(e); });
}

void prejdi_blok_so_zdrojom(const dxf::entities::Document& doc, const QString& name, const dxf::tools::LeafVisit& visit,
                            bool cyklus_preskoc) {
    const QString subor = _meno_suboru(doc.filename());
    const dxf::entities::BlockLayout& blok = doc.blocks().at(name);
    const dxf::tools::BlockLeavesEnd koniec = dxf::tools::block_leaves(
        blok, dxf::geom::Matrix44(), static_cast<size_t>(MAX_HLBKA), MAX_ENTIT, visit, cyklus_preskoc);
    switch (koniec.kind) {
        case dxf::tools::BlockLeavesEnd::Done:
        case dxf::tools::BlockLeavesEnd::Stopped: return;
        case dxf::tools::BlockLeavesEnd::TooDeep: throw ChybaZlozitosti(_text_hlbka(subor, MAX_HLBKA));
        case dxf::tools::BlockLeavesEnd::TooMany: throw ChybaZlozitosti(_text_entit(subor, MAX_ENTIT));
        case dxf::tools::BlockLeavesEnd::Cycle: {
            const dxf::entities::BlockLayout* b = doc.blocks().get(koniec.block);
            throw ChybaZlozitosti(_text_cyklus(
                subor, koniec.block,
                b ? _cesta_cyklu(doc, b, koniec.block) : koniec.block + QStringLiteral(" > ") + koniec.block));
        }
        case dxf::tools::BlockLeavesEnd::MissingBlock: break;
    }
    throw dxf::tags::KeyError("block '" + koniec.block.toStdString() + "' does not exist");
}

}  // namespace drawing::poistka
