#pragma once
// The root of the drawing converter's known errors.

#include <string>
#include <utility>

#include <QString>

#include "base/errors.hpp"

namespace drawing {

// A known conversion error. Its message is a complete text for the user,
// shown unchanged and without a technical trace.
struct ChybaPrevodu : base::Error {
    explicit ChybaPrevodu(const QString& sprava, std::string type_name = "ChybaPrevodu")
        : base::Error(sprava, std::move(type_name)) {}
};

}  // namespace drawing
