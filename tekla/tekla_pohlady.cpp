#include "tekla/tekla_pohlady.hpp"

#include <algorithm>
#include <cmath>

#include "base/pynum.hpp"
#include "base/pytext.hpp"
#include "drawing/dxf_poistka.hpp"
#include "dxf/document.hpp"
#include "dxf/entities.hpp"
#include "dxf/errors.hpp"
#include "dxf/hatch.hpp"

namespace tekla {

namespace {

constexpr auto UNI = QRegularExpression::UseUnicodePropertiesOption;

QRegularExpression re(const char* vzor, QRegularExpression::PatternOptions o = UNI) {
    QRegularExpression r(QString::fromUtf8(vzor), o | UNI);
    r.optimize();
    return r;
}

bool cele(const QRegularExpression& r, const QString& t) {
    const QRegularExpressionMatch m = r.match(t, 0, QRegularExpression::NormalMatch,
                                              QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() && m.capturedEnd(0) == t.size();
}

}  // namespace

// ---------------------------------------------------------------------------
// Patterns and tables

const QRegularExpression& NAZOV() {
    static const QRegularExpression r = re("\\A([A-Za-z]+)-(\\d+)-(\\d+)(?: - (\\d+))?\\z");
    return r;
}
const QRegularExpression& _NUM() {
    static const QRegularExpression r = re("\\A\\d+(?:[.,]\\d+)?\\z");
    return r;
}
const QRegularExpression& ZNACKA_DIERY() {
    static const QRegularExpression r = re("\\bD\\d|(?:^|\\s)f\\s*\\d|\\*D\\d");
    return r;
}
const QRegularExpression& ZNACKA_POS() {
    static const QRegularExpression r = re("Pos\\.");
    return r;
}
const QRegularExpression& ZNACKA_DIELU() {
    static const QRegularExpression r = re("^(\\S+)\\s+\\.\\.\\.\\s+(\\d+(?:[.,]\\d+)?)\\s+Pos\\.\\s+(\\S+)");
    return r;
}

bool je_std_mierka(double s) {
    return std::find(_STD_MIERKY.begin(), _STD_MIERKY.end(), s) != _STD_MIERKY.end();
}

std::optional<double> _STUPANIE(int m) {
    static constexpr std::pair<int, double> T[] = {{3, 0.5},   {4, 0.7},  {5, 0.8},  {6, 1.0},  {8, 1.25},
                                                   {10, 1.5},  {12, 1.75}, {14, 2.0}, {16, 2.0}, {18, 2.5},
                                                   {20, 2.5},  {22, 2.5}, {24, 3.0}, {27, 3.0}, {30, 3.5},
                                                   {33, 3.5},  {36, 4.0}, {42, 4.5}, {48, 5.0}};
    for (const auto& [k, v] : T)
        if (k == m) return v;
    return std::nullopt;
}

std::optional<double> _DIN934_S(int m) {
    static constexpr std::pair<int, double> T[] = {{5, 8},   {6, 10},  {8, 13},  {10, 17}, {12, 19},
                                                   {14, 22}, {16, 24}, {18, 27}, {20, 30}, {22, 32},
                                                   {24, 36}, {27, 41}, {30, 46}, {33, 50}, {36, 55}};
    for (const auto& [k, v] : T)
        if (k == m) return v;
    return std::nullopt;
}

TPohladPtr najdi_pohlad(const Pohlady& vs, const QString& vid) {
    for (const TPohladPtr& v : vs)
        if (v && v->vid == vid) return v;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Recognition and block access

bool je_tekla(const dxf::Document& doc) {
    for (const dxf::Entity* e : doc.modelspace()) {
        if (!e || e->dxftype() != "INSERT") continue;
        const QString meno = e->dxf().get_str("name");
        if (meno.startsWith(QLatin1String("Part-")) && cele(NAZOV(), meno)) return true;
    }
    return false;
}

void _ents(const dxf::Document& doc, const QString& name, const std::function<bool(const dxf::Entity&)>& visit) {
    struct Uroven {
        const dxf::BlockLayout* blok;
        size_t i;
    };
    const QString subor = drawing::dxf_poistka::_meno_suboru(doc.filename());
    std::vector<Uroven> cesta;
    cesta.push_back({&doc.blocks().at(name), 0});
    uint64_t dodane = 0;
    while (!cesta.empty()) {
        Uroven& u = cesta.back();
        const auto& sloty = u.blok->entity_slots();
        if (u.i >= sloty.size()) {
            cesta.pop_back();
            continue;
        }
        const dxf::Entity* e = sloty[u.i++];
        if (!e || !e->is_alive()) continue;
        if (e->dxftype() == "INSERT") {
            const QString meno = e->dxf().get_str("name");
            const dxf::BlockLayout& b = doc.blocks().at(meno);
            for (const Uroven& c : cesta)
                if (c.blok == &b)
                    throw drawing::ChybaZlozitosti(drawing::dxf_poistka::_text_cyklus(
                        subor, meno, drawing::dxf_poistka::_cesta_cyklu(doc, &b, meno)));
            if (cesta.size() >= static_cast<size_t>(drawing::dxf_poistka::MAX_HLBKA))
                throw drawing::ChybaZlozitosti(
                    drawing::dxf_poistka::_text_hlbka(subor, drawing::dxf_poistka::MAX_HLBKA));
            cesta.push_back({&b, 0});
            continue;
        }
        if (++dodane > drawing::dxf_poistka::MAX_ENTIT)
            throw drawing::ChybaZlozitosti(drawing::dxf_poistka::_text_entit(subor, drawing::dxf_poistka::MAX_ENTIT));
        if (!visit(*e)) return;
    }
}

std::vector<TextBloku> _texty(const dxf::Document& doc, const QString& name) {
    std::vector<TextBloku> out;
    _ents(doc, name, [&](const dxf::Entity& e) {
        if (e.dxftype() == "TEXT") {
            const auto* t = e.as<dxf::Text>();
            const dxf::Vec3 p = t->insert();
            out.push_back({base::py::strip(t->text()), p.x, p.y});
        } else if (e.dxftype() == "MTEXT") {
            const auto* t = e.as<dxf::MText>();
            const dxf::Vec3 p = t->insert();
            out.push_back({base::py::strip(t->plain_text()), p.x, p.y});
        }
        return true;
    });
    return out;
}

}  // namespace tekla
