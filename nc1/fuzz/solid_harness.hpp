#pragma once
// What the NC1-to-solid fuzz target does with one input, shared with the
// test that replays its corpus folder nc1/fuzz/nc1_solid/ (our own seeds and
// the inputs that once failed): the bytes read as the converter reads a file
// (UTF-8 with replacement, through the interpreter's repairs), the solid
// specified and built with the builder's own check, as the converter does.
// A refusal is an exception of the project (base::Error: an unsupported
// part, a failed build, the kernel's failure turned into ours at the
// builder's entry); any other exception is a finding, and so is a solid
// that was built with a volume that is no finite number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/solid/solid.hpp"

namespace nc1::solid::fuzz {

struct SolidOutcome {
    std::string broken;   // the rule the input breaks; empty when none
    std::string refusal;  // "Kind: reason" of a refused part; empty when built
    size_t solids = 0;
    double volume = 0.0;
};

inline SolidOutcome solid_input(const uint8_t* data, size_t size) {
    SolidOutcome out;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = base::decode(bytes, "utf-8-sig", base::DecodeErrors::Replace);
    try {
        nc1::Part part = nc1::interpreter::parse_text(text);
        nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part);
        const Built b = kernel_guard([&] { return build_solid(spec, true); });
        out.solids = solids_of(b.shape).size();
        out.volume = out.solids ? volume(b.shape) : 0.0;
        if (!std::isfinite(out.volume)) out.broken = "the solid's volume is not finite";
    } catch (const base::Error& e) {
        out.refusal = e.type_name() + ": " + e.what();
    } catch (const std::exception& e) {
        out.broken = std::string("an exception that is no refusal: ") + e.what();
    } catch (...) {
        out.broken = "an exception that is no refusal";
    }
    return out;
}

}  // namespace nc1::solid::fuzz
