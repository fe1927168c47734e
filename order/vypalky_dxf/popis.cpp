#include "order/vypalky_dxf/popis.hpp"
#include "order/vypalky_dxf/popis_detail.hpp"

#include <limits>

#include "base/figury.hpp"

#include "base/py/pytext.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;

PopisDielu _popis_dielu(const std::vector<TextVypalku>& texty) {
    namespace fg = base::figury;
    PopisDielu p;
    QString prvy_pocet;  // the line of the count read
    // The first count read is the count; a later line that states another
    // leaves the count unclear.
    auto pocet = [&](std::optional<long long> n, const QString& riadok) {
        if (p.pocet_text) return;
        if (!n) {
            if (!p.pocet) p.pocet_text = riadok;
            return;
        }
        if (!p.pocet) {
            p.pocet = int(*n);
            prvy_pocet = riadok;
        } else if (*p.pocet != *n) {
            for (const QString& r : {prvy_pocet, riadok})
                if (!p.ine_pocty.contains(r)) p.ine_pocty << r;
        }
    };
    for (const TextVypalku& t : texty) {
        if (t.druh == QLatin1String("npa")) {
            const Npa* n = std::get_if<Npa>(&t.hodnota);
            if (!n) continue;
            // Its count was read with the line (0 when it is no count).
            pocet(n->pocet >= 1 ? std::optional<long long>(n->pocet) : std::nullopt, t.riadok);
            if (!p.profil) p.profil = n->profil;
            if (!p.akost && !n->akost.isEmpty()) p.akost = n->akost;
            continue;
        }
        const QString* h = std::get_if<QString>(&t.hodnota);
        if (!h) continue;
        if (t.druh == QLatin1String("pocet")) {
            // The whole value is the count: "6", "2x", "6 pcs", "(12x)"; "1e3",
            // "3 x 2", "12.5" and a value that goes on past its number are no
            // count of pieces: the line is kept for the part's error.
            if (h->isEmpty()) continue;
            const fg::Figura f = fg::pocet(*h);
            pocet(f.ok() ? std::optional<long long>(f.pocet) : std::nullopt, t.riadok);
        } else if (t.druh == QLatin1String("hrubka")) {
            if (p.hrubka || p.hrubka_text) continue;
            // The whole value is the thickness ("10", "10,0", "10 mm"): "1O",
            // "1 0", "8/10", "10-12" and "-10" are none, and the line is named.
            const fg::Figura f = fg::hrubka(*h);
            if (f.ok()) p.hrubka = f.cislo;
            else if (!f.hodnota.isEmpty())  // a caption with its unit alone states none
                p.hrubka_text = t.riadok;
        } else if (t.druh == QLatin1String("poz")) {
            // The mark is the whole value ("4-02"); one that is no mark is named.
            if (h->isEmpty() || p.poz || p.poz_text) continue;
            const fg::Figura z = fg::znacka(*h, {}, 40);
            if (z.ok()) p.poz = z.znacka;
            else
                p.poz_text = t.riadok;
        } else if (t.druh == QLatin1String("akost") || t.druh == QLatin1String("profil")) {
            if (h->isEmpty()) continue;
            std::optional<QString>& pole = t.druh == QLatin1String("akost") ? p.akost : p.profil;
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
