#pragma once
// A fact set on a document for as long as a scope lasts, then set back to
// none (also when the scope is left by an exception).

#include <any>
#include <string_view>
#include <utility>

#include "dxf/entities/document.hpp"

namespace flat::polia {

class Nastavene {
public:
    Nastavene(dxf::entities::Document& doc, std::string_view meno, std::any hodnota) : doc_(doc), meno_(meno) {
        doc_.set_attr(meno_, std::move(hodnota));
    }
    ~Nastavene() { doc_.set_attr(meno_, std::any()); }
    Nastavene(const Nastavene&) = delete;
    Nastavene& operator=(const Nastavene&) = delete;

private:
    dxf::entities::Document& doc_;
    std::string_view meno_;
};

}  // namespace flat::polia
