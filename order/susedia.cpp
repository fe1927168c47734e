#include "order/susedia.hpp"

#include <atomic>

namespace order {

namespace {

std::atomic<std::shared_ptr<const Susedia>>& tabulka() {
    static std::atomic<std::shared_ptr<const Susedia>> t{std::make_shared<const Susedia>()};
    return t;
}

}  // namespace

std::shared_ptr<const Susedia> susedia() { return tabulka().load(); }

void nastav_susedov(Susedia s) { tabulka().store(std::make_shared<const Susedia>(std::move(s))); }

ZmenaSusedov::ZmenaSusedov(Susedia s) : predtym_(susedia()) { nastav_susedov(std::move(s)); }

ZmenaSusedov::~ZmenaSusedov() { tabulka().store(std::move(predtym_)); }

}  // namespace order
