/*
 * Turns a drawing's texts into positioned cells and reads plate sizes out of description strings.
 * The model-space walk goes through one collector per call, which carries the budget and the
 * remembered block checks through every nested insert, so both cover the whole drawing. Layout
 * texts come ready placed from another reader and are only cleaned and grouped here. The plate
 * reader is independent of both and works on the string alone.
 */
#include "flat/plochy/zakazka_bunky.hpp"
#include "flat/plochy/zakazka_bunky_detail.hpp"

#include <any>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_set>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/textlayout.hpp"

namespace flat::plochy {

namespace py = base::py;

namespace {

struct Zber {
    const dxf::entities::Document& doc;
    drawing::poistka::Rozpocet rozpocet;
    std::map<QString, bool> ma_text;

    // The answer is kept by block name, so a block inserted a hundred times is scanned once. A
    // failed scan is kept as false too and not tried again.
    bool text_v_bloku(const QString& meno) {
        auto it = ma_text.find(meno);
        if (it != ma_text.end()) return it->second;
        bool ma = false;
        try {
            if (const dxf::entities::BlockLayout* b = doc.blocks().get(meno))
                for (const dxf::entities::Entity* e : *b) {
                    const dxf::entities::TypeId t = e->type();
                    // A nested INSERT counts without a look into its block; that block gets its
                    // own check when the walk reaches it.
                    if (t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText ||
                        t == dxf::entities::TypeId::Insert) {
                        ma = true;
                        break;
                    }
                }
        } catch (const std::exception&) {
            ma = false;
        }
        ma_text.emplace(meno, ma);
        return ma;
    }

    // `hlbka` is the number of insert levels that may still be opened. From 2, a model-space
    // insert opens at 2 and one inside it at 1; at 0 texts are still taken but a further insert is
    // passed over.
    void jedna(const dxf::entities::Entity& e, int hlbka, std::vector<Bunka>& out) {
        try {
            const dxf::entities::TypeId t = e.type();
            if (t == dxf::entities::TypeId::Text || t == dxf::entities::TypeId::MText) {
                const QString surovy = dxf::entities::shown_text(e);
                double v = dxf::entities::shown_height(e);
                // A height that is not finite costs only the height: the text still gives a cell.
                if (!std::isfinite(v)) v = 0.0;
                const QString text = py::split(surovy).join(QLatin1Char(' '));
                if (text.isEmpty()) return;
                const dxf::tags::Vec3 p = dxf::tools::text_point(e);
                out.push_back(Bunka{p.x, p.y, v, text});
            } else if (t == dxf::entities::TypeId::Insert && hlbka > 0 && text_v_bloku(e.dxf().get_str("name"))) {
                std::vector<std::unique_ptr<dxf::entities::Entity>> virt = dxf::tools::virtual_entities(e);
                // Every expanded entity counts, not just the texts: a block of 500 lines and one
                // text costs 500.
                rozpocet.tik(virt.size());
                std::vector<Bunka> vnutri;
                for (const auto& v : virt) jedna(*v, hlbka - 1, vnutri);
                out.insert(out.end(), vnutri.begin(), vnutri.end());
            }
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            // an entity that cannot be read, or an insert that cannot be
            // expanded, gives no cells
        }
    }
};

}  // namespace

std::vector<Bunka> bunky(const dxf::entities::Document& doc) {
    Zber z{doc, drawing::poistka::Rozpocet(doc.filename()), {}};
    std::vector<Bunka> out;
    // Only what the inserts expand counts against the budget.
    const std::any* a = doc.attr(BUNKY_BEZ);
    // The pointer form of any_cast gives null for another type, and then nothing is left out.
    // Handles are compared for model-space entities only, so leaving out an insert drops all the
    // cells inside it.
    const auto* bez = a ? std::any_cast<std::unordered_set<QString>>(a) : nullptr;
    for (const dxf::entities::Entity* e : doc.modelspace())
        if (!bez || !bez->count(e->handle())) z.jedna(*e, 2, out);
    return out;
}

std::vector<std::pair<QString, std::vector<Bunka>>> bunky_rozlozeni(const dxf::entities::Document& doc) {
    std::vector<std::pair<QString, std::vector<Bunka>>> out;
    for (const drawing::diely::TextRozlozenia& t : drawing::diely::texty_rozlozeni(doc)) {
        const QString text = py::split(dxf::entities::shown_text(*t.text)).join(QLatin1Char(' '));
        if (text.isEmpty() || !std::isfinite(t.x) || !std::isfinite(t.y)) continue;
        // Only the last group is compared, so a layout's texts must arrive next to each other. The
        // group opens after the text has passed the checks above, which keeps empty layouts out.
        if (out.empty() || out.back().first != t.rozlozenie) out.emplace_back(t.rozlozenie, std::vector<Bunka>{});
        out.back().second.push_back(Bunka{t.x, t.y, std::isfinite(t.h) ? t.h : 0.0, text});
    }
    return out;
}

namespace {

// The inner group does not capture, so the numbers keep the group positions 1, 2, 3 in the
// patterns built from it.
const QString& CIS() {
    static const QString s = QStringLiteral(R"re(\d+(?:[.,]\d+)?)re");
    return s;
}

const py::Re& PLECH_KIBLO() {
    static const py::Re re(QStringLiteral(R"re(^P[L]?\s*()re") + CIS() + QString::fromUtf8(R"re()\s*[-xX×]\s*()re") + CIS() +
                           QString::fromUtf8(R"re()\s*[xX×]\s*()re") + CIS() + QStringLiteral(")$"));
    return re;
}

const py::Re& KRUH_KIBLO() {
    static const py::Re re(QStringLiteral(R"re(^P[L]?\s*()re") + CIS() + QString::fromUtf8(R"re()\s*[xX×]\s*Ø\s*()re") +
                           CIS() + QStringLiteral(")$"));
    return re;
}

std::optional<double> zakazka_bunky_c(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(t);
}

}  // namespace

// "P 12,5-140x90" gives (12.5, (140, 90)). A hyphen may stand only after the thickness, so "P
// 12-140-90" gives none.
std::optional<std::pair<double, std::pair<double, double>>> plech_kiblo(const std::optional<QString>& popis) {
    const QString t = py::split(popis.value_or(QString())).join(QLatin1Char(' '));
    if (const QRegularExpressionMatch m = PLECH_KIBLO().fullmatch(t); m.hasMatch()) {
        const auto a = zakazka_bunky_c(m.captured(1)), b = zakazka_bunky_c(m.captured(2)), d = zakazka_bunky_c(m.captured(3));
        if (a && b && d) return std::make_pair(*a, std::make_pair(*b, *d));
        return std::nullopt;
    }
    if (const QRegularExpressionMatch m = KRUH_KIBLO().fullmatch(t); m.hasMatch()) {
        const auto a = zakazka_bunky_c(m.captured(1)), d = zakazka_bunky_c(m.captured(2));
        if (a && d) return std::make_pair(*a, std::make_pair(*d, *d));
    }
    return std::nullopt;
}

}  // namespace flat::plochy
