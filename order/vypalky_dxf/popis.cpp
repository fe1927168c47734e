#include "order/vypalky_dxf/popis.hpp"
#include "order/vypalky_dxf/popis_detail.hpp"

#include <limits>

#include "base/py/pytext.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;

PopisDielu _popis_dielu(const std::vector<TextVypalku>& texty) {
    // The whole value is the count: "6", "2x", "6 pcs"; "1e3", "3 x 2" and
    // "12.5" are no count of pieces.
    static const py::Re pocet_re(QString::fromUtf8("\\s*(\\d+)\\s*(?:[x×]|pcs?\\.?|Stk\\.?|ks\\.?)?\\s*"), py::RE_I);
    PopisDielu p;
    for (const TextVypalku& t : texty) {
        if (t.druh == QLatin1String("npa")) {
            const Npa* n = std::get_if<Npa>(&t.hodnota);
            if (!n) continue;
            if (!p.pocet && !p.pocet_text) {
                if (n->pocet >= 1) p.pocet = n->pocet;
                else
                    p.pocet_text = t.riadok;
            }
            if (!p.profil) p.profil = n->profil;
            if (!p.akost && !n->akost.isEmpty()) p.akost = n->akost;
            continue;
        }
        const QString* h = std::get_if<QString>(&t.hodnota);
        if (!h) continue;
        if (t.druh == QLatin1String("pocet")) {
            if (p.pocet || p.pocet_text || h->isEmpty()) continue;
            // No number, 0, a digit run beyond a 32-bit count and a value that
            // goes on past its number are no count of pieces: the line is kept
            // for the part's error.
            const QRegularExpressionMatch m = pocet_re.fullmatch(*h);
            const std::optional<long long> n = m.hasMatch() ? py::parse_int(m.captured(1)) : std::nullopt;
            if (n && *n >= 1 && *n <= std::numeric_limits<int>::max()) p.pocet = static_cast<int>(*n);
            else
                p.pocet_text = t.riadok;
        } else if (t.druh == QLatin1String("hrubka")) {
            if (p.hrubka) continue;
            const QRegularExpressionMatch m = _CISLO().search(*h);
            if (!m.hasMatch()) continue;
            QString c = m.captured(0);
            c.replace(QChar(','), QChar('.'));
            if (const std::optional<double> x = py::parse_finite(c)) p.hrubka = *x;
        } else if (t.druh == QLatin1String("poz") || t.druh == QLatin1String("akost") ||
                   t.druh == QLatin1String("profil")) {
            if (h->isEmpty()) continue;
            std::optional<QString>& pole =
                t.druh == QLatin1String("poz") ? p.poz : t.druh == QLatin1String("akost") ? p.akost : p.profil;
            if (!pole) pole = *h;
        } else if (t.druh == QLatin1String("znacka")) {
            if (!p.znacky) p.znacky = QStringList();
            p.znacky->append(t.riadok);
        }
    }
    if (!p.poz && p.znacky && p.znacky->size() == 1) p.poz = p.znacky->front();
    return p;
}

}  // namespace order::vypalky_dxf
