#pragma once
// What the drawing-engine fuzz target does with one input, shared with the
// test that replays its corpus folder order/fuzz/order_dxf_engine/ (our own
// seeds and the inputs that once failed): the bytes written as a DXF
// drawing and converted as the drawing converter converts one, through
// spracuj with the engine as order assembles it, and every part without an
// error written as NC1 text. A drawing that cannot be read or is refused
// (complexity, structure) gives a refusal of ours (base::Error); any other
// exception is a finding, and so is a part whose numbers are no finite
// numbers or whose NC1 text cannot be written although it carries no
// error. The drawing leaves the reading cache afterwards, so that the next
// input is read afresh.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "order/citacky.hpp"

namespace order::fuzz {

struct EngineOutcome {
    std::string broken;   // the rule the input breaks; empty when none
    std::string refusal;  // "Kind: reason" of a refused drawing
    size_t parts = 0;
    size_t written = 0;   // NC1 texts of parts without an error
};

inline std::string part_rule(const drawing::diery::Vysledok& r) {
    for (double v : {r.dlzka, r.h, r.b, r.tf, r.tw, r.r, r.uhly[0], r.uhly[1], r.uhly[2], r.uhly[3]})
        if (!std::isfinite(v)) return "a dimension of part " + r.pozicia.toStdString() + " is not finite";
    for (const drawing::diery::Diera& d : r.diery)
        for (double v : {d.x, d.y, d.d, d.slot, d.slot_y})
            if (!std::isfinite(v)) return "a hole of part " + r.pozicia.toStdString() + " is not finite";
    if (r.pocet < 0) return "a negative count";
    return {};
}

inline EngineOutcome engine_input(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    EngineOutcome out;
    const QString path = dir.filePath(QStringLiteral("sheet.dxf"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            out.broken = "the input could not be written";
            return out;
        }
    }
    try {
        const drawing::prevod::Zoznam parts =
            drawing::prevod::spracuj(path, std::nullopt, true, order::uplne_citacky());
        out.parts = parts.size();
        for (const drawing::diery::Vysledok& r : parts) {
            if (const std::string why = part_rule(r); !why.empty()) {
                out.broken = why;
                break;
            }
            if (!r.kontrola.isEmpty()) continue;
            try {
                (void)drawing::diery::nc1_text(r, QString(), QStringLiteral("sheet"));
                ++out.written;
            } catch (const std::exception& e) {
                out.broken = std::string("the NC1 text of a part without an error: ") + e.what();
                break;
            }
        }
    } catch (const base::Error& e) {
        out.refusal = e.type_name() + ": " + e.what();
    } catch (const std::exception& e) {
        out.broken = std::string("an exception that is no refusal: ") + e.what();
    } catch (...) {
        out.broken = "an exception that is no refusal";
    }
    drawing::diely::zabudni(path);
    return out;
}

}  // namespace order::fuzz
