#include "base/json_lex.hpp"

#include "base/json.hpp"

namespace base::json_lex {

void Kurzor::chyba(const char* co) const {
    throw JsonError(std::string(predpona_) + " at byte " + std::to_string(i_) + ": expected " + co);
}

}  // namespace base::json_lex
