#include "order/kusovnik_parser/nespracovane.hpp"
#include "order/kusovnik_parser/nespracovane_detail.hpp"

#include <cmath>

#include "base/py/pytext.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"
#include "order/kusovnik_parser/parser_validation_detail.hpp"

namespace order::kusovnik_parser {

namespace py = base::py;

const std::vector<std::pair<QString, QString>>& DOVODY() {
    static const std::vector<std::pair<QString, QString>> d{
        {QStringLiteral("zostava"), QString::fromUtf8("zostava / zvarok")},
        {QStringLiteral("spojovaci"), QString::fromUtf8("spojovací materiál (skrutka, matica, podložka)")},
        {QStringLiteral("tvarovka"), QString::fromUtf8("tvarovka (koleno, oblúk)")},
        {QStringLiteral("rost"), QString::fromUtf8("rošt")},
    };
    return d;
}

QString _druh(const Cell& profil) {
    if (profil.kind == Cell::Kind::None) return QStringLiteral("zostava");
    if (is_fastener(profil)) return QStringLiteral("spojovaci");
    if (is_fitting(profil)) return QStringLiteral("tvarovka");
    if (is_grating(profil)) return QStringLiteral("rost");
    return QStringLiteral("zostava");
}

namespace {

base::Json trimmed(const Cell& c) {
    if (c.kind == Cell::Kind::None) return nullptr;
    return py::strip(py::str(c)).toStdString();
}

}  // namespace

base::Json zaznam(const Cell& pozicia, const Cell& profil, const Cell& dlzka, const Cell& pocet, const Cell& zostava,
                  long long nasobok, const Cell& akost, std::optional<long long> riadok, const QString& dovod) {
    const std::optional<double> n = _to_number(pocet);
    long long count = 1;
    if (n && *n != 0 && is_count(Cell(*n))) count = static_cast<long long>(std::trunc(*n));
    long long mult = nasobok != 0 ? nasobok : 1;
    if (mult < 1) mult = 1;
    base::Json z = base::Json::object();
    z["dovod"] = (!dovod.isEmpty() ? dovod : _druh(profil)).toStdString();
    z["part"] = trimmed(pozicia);
    z["profile"] = trimmed(profil);
    z["length"] = parser::to_json(dlzka);
    z["count"] = count;
    z["total_qty"] = count * mult;
    z["assembly"] = trimmed(zostava);
    z["material"] = parser::to_json(akost);
    z["row"] = riadok ? base::Json(*riadok) : base::Json(nullptr);
    return z;
}

}  // namespace order::kusovnik_parser
