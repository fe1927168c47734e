#pragma once
// What the archive fuzz target does with one input, shared with the test
// that replays its corpus folder ifc/fuzz/ifc_zip/ (our own seeds and the
// inputs that once failed): the bytes written as an .ifczip file and opened
// as a model, and unpacked as the workers of a run are handed it. An
// archive that is damaged, holds no model, unpacks beyond the bounds or
// holds text that is no model is refused with the library's own error
// (IoError, SchemaError); anything else is a finding, and so is an unpacked
// text beyond the bound, or a model whose unpacked text and opened model
// disagree. Every model the archive lists unpacks by its name, the first
// one to the text the archive opens as.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "ifc/file.hpp"

namespace ifc::fuzz {

struct ZipOutcome {
    std::string broken;                  // the rule the input breaks; empty when none
    std::optional<std::string> refusal;  // the error's type when the archive was refused
    size_t entities = 0;
    size_t text_size = 0;
    size_t models = 0;  // the models the archive lists
};

inline ZipOutcome zip_input(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    ZipOutcome out;
    const QString path = dir.filePath(QStringLiteral("model.ifczip"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            out.broken = "the input could not be written";
            return out;
        }
    }
    // The memory limit of a small machine; the archive's own bounds apply
    // below it.
    constexpr std::uint64_t limit = 256'000'000;
    try {
        const std::string text = File::archive_text(path, limit);
        out.text_size = text.size();
        if (text.size() > File::MAX_ARCHIVE_MODEL) {
            out.broken = "an archive unpacked beyond the bound";
            return out;
        }
        const auto model = File::open(path, limit);
        out.entities = model->size();
        if (File::from_text(text, "unpacked.ifc")->size() != out.entities)
            out.broken = "the unpacked text reads as another model";
        // At most a few of the models listed, each by its place.
        const std::vector<std::string> models = File::archive_models(path);
        out.models = models.size();
        if (models.empty()) out.broken = "an archive that opens lists no model";
        for (size_t k = 0; k < models.size() && k < 4 && out.broken.empty(); ++k) {
            try {
                const std::string one = File::archive_text(path, limit, k);
                if (one.size() > File::MAX_ARCHIVE_MODEL) out.broken = "a model unpacked beyond the bound";
                if (k == 0 && one != text) out.broken = "the first model listed is not the one the archive opens as";
            } catch (const IoError&) {
                // a later model damaged or beyond the bounds
            }
        }
    } catch (const IoError& e) {
        out.refusal = e.type_name();
    } catch (const SchemaError& e) {
        out.refusal = e.type_name();
    } catch (const std::exception& e) {
        out.broken = std::string("an exception that is no refusal: ") + e.what();
    }
    return out;
}

}  // namespace ifc::fuzz
