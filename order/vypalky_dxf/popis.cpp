#include "order/vypalky_dxf/popis.hpp"
#include "order/vypalky_dxf/popis_detail.hpp"
#include "order/vypalky_dxf/profil_plocha_detail.hpp"

#include <limits>

#include "base/figury.hpp"

#include "base/py/pytext.hpp"
#include "drawing/slovnik.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;
using namespace Qt::StringLiterals;

PopisDielu _popis_dielu(const std::vector<TextVypalku>& texty) {
    namespace fg = base::figury;
    PopisDielu p;
    // The first count and thickness read are the part's; a later line that
    // states another leaves it unclear, and a line that states one that is
    // no figure is named wherever it stands.
    fg::Jedna pocty, hrubky, dlzky;
    // Every statement of the thickness: the thickness lines and the plate
    // designations ("3 + PL10 + S355J2", "Profil: PL12"), held against each
    // other.
    fg::Jedna vsetky_hrubky;
    // A designation that gives the thickness ("PL12") is a text the reading
    // took, as a thickness line is; one an attribute states under its tag
    // (quoted "PROFIL: PL12") is its own text as well.
    auto hrubka_profilu = [&](const QString& profil, const QString& riadok) {
        if (const std::optional<double> t = _hrubka_z_profilu(profil).first) {
            fg::Figura f;
            f.druh = fg::Druh::hrubka;
            f.cislo = *t;
            f.text = riadok;
            vsetky_hrubky.pridaj(f, riadok);
            fg::precitany(riadok);
            if (profil != riadok) fg::precitany(profil);
        }
    };
    drawing::slovnik::Akosti akosti;
    auto pocet = [&](const fg::Figura& f, const QString& riadok) {
        if (f.ok()) {
            pocty.pridaj(f, riadok);
            fg::precitany(riadok);
        } else if (!p.pocet_text)
            p.pocet_text = riadok;
    };
    for (const TextVypalku& t : texty) {
        if (t.druh == QLatin1String("npa")) {
            const Npa* n = std::get_if<Npa>(&t.hodnota);
            if (!n) continue;
            // Its count was read with the line (0 when it is no count).
            fg::Figura f;
            f.text = t.riadok;
            if (n->pocet >= 1) f.pocet = n->pocet;
            else
                f.chyba = u"neudáva počet kusov"_s;
            pocet(f, t.riadok);
            if (!p.profil) p.profil = n->profil;
            hrubka_profilu(n->profil, t.riadok);
            if (!p.akost && !n->akost.isEmpty()) p.akost = n->akost;
            akosti.pridaj(n->akost, t.riadok);
            continue;
        }
        const QString* h = std::get_if<QString>(&t.hodnota);
        if (!h) continue;
        if (t.druh == QLatin1String("pocet")) {
            // The whole value is the count: "6", "2x", "6 pcs", "(12x)"; "1e3",
            // "3 x 2", "12.5" and a value that goes on past its number are no
            // count of pieces: the line is kept for the part's error.
            if (h->isEmpty()) continue;
            // A request for mirrored pieces after the count ("2 + 2 Stk.
            // spiegelbildlich", "2 und 2x gespiegelt"): the count before it
            // is the part's, the request's the mirrored twin's, each read
            // whole.
            if (const std::optional<fg::Zrkadlo> z = fg::zrkadlo(*h, fg::Slovnik::zrkadlo, true)) {
                pocet(fg::pocet(fg::pred_ziadostou(*h)), t.riadok);
                if (!z->chyba.isEmpty()) {
                    if (!p.zrkadlo_chyba) p.zrkadlo_chyba = u"„"_s + t.riadok + u"“: "_s + z->chyba;
                } else if (z->pocet && *z->pocet > 0 && !p.zrkadlo) {
                    p.zrkadlo = z->pocet;
                    p.zrkadlo_z_poctu = z->podiel;
                }
                continue;
            }
            pocet(fg::pocet(*h), t.riadok);
        } else if (t.druh == QLatin1String("hrubka")) {
            // The whole value is the thickness ("10", "10,0", "10 mm"): "1O",
            // "1 0", "8/10", "10-12" and "-10" are none, and the line is named.
            const fg::Figura f = fg::hrubka(*h);
            if (f.ok()) {
                hrubky.pridaj(f, t.riadok);
                vsetky_hrubky.pridaj(f, t.riadok);
                fg::precitany(t.riadok);
            } else if (!f.hodnota.isEmpty() && !p.hrubka_text)  // a caption with its unit alone states none
                p.hrubka_text = t.riadok;
        } else if (t.druh == QLatin1String("dlzka")) {
            // The whole value is the length, its unit perhaps after it ("300",
            // "300 mm", "30 cm"); "3OO" and "300x200" are none, named.
            const fg::Figura f = fg::dlzka(*h);
            if (f.ok()) {
                fg::Figura mm = f;
                mm.cislo = f.cislo * fg::milimetrov(f.jednotka);
                dlzky.pridaj(mm, t.riadok);
                if (!p.dlzka) p.dlzka = mm.cislo, p.dlzka_riadok = t.riadok, p.dlzka_zapis = f.hodnota;
                fg::precitany(t.riadok);
            } else if (!f.hodnota.isEmpty() && !p.dlzka_text) {
                p.dlzka_text = t.riadok;
            }
        } else if (t.druh == QLatin1String("poz")) {
            // The mark is the whole value ("4-02"); one that is no mark is named.
            if (h->isEmpty() || p.poz || p.poz_text) continue;
            const fg::Figura z = fg::znacka(*h, {}, 40);
            if (z.ok()) {
                p.poz = z.znacka;
                fg::precitany(t.riadok);
            } else {
                p.poz_text = t.riadok;
            }
        } else if (t.druh == QLatin1String("akost")) {
            // The value goes through the one reading of grades: two grades
            // ("S355J2 / S235JR", "S355J2 oder S235JR") leave it unclear; a
            // value that names no grade the readers know is written as given
            // and named as every reader's is, when the part is finished.
            if (h->isEmpty()) continue;
            const QStringList a = drawing::slovnik::akosti_textu(*h);
            if (a.size() > 1 && !p.akost) p.akost = a.front();
            if (!p.akost) p.akost = *h;
            for (const QString& x : a) akosti.pridaj(x, t.riadok);
            if (a.isEmpty())
                if (const QString z = drawing::slovnik::akost_z_textu(*h); !z.isEmpty()) akosti.pridaj(z, t.riadok);
        } else if (t.druh == QLatin1String("profil")) {
            if (h->isEmpty()) continue;
            if (!p.profil) p.profil = *h;
            hrubka_profilu(*h, t.riadok);
        } else if (t.druh == QLatin1String("pole")) {
            p.polia << t.riadok;
        } else if (t.druh == QLatin1String("znacka")) {
            if (!p.znacky) p.znacky = QStringList();
            p.znacky->append(t.riadok);
        }
    }
    if (pocty.ma() && !p.pocet_text) p.pocet = int(pocty.prva().pocet);
    if (pocty.rozne()) p.ine_pocty = pocty.texty();
    if (hrubky.ma() && !p.hrubka_text) p.hrubka = hrubky.prva().cislo;
    if (vsetky_hrubky.rozne()) p.ine_hrubky = vsetky_hrubky.texty();
    if (akosti.rozne()) p.ine_akosti = akosti.vyhrada();
    if (p.dlzka_text) p.dlzka.reset();
    if (dlzky.rozne()) p.ine_dlzky = dlzky.texty();
    // A mark alone on its line is read as every mark is: "#12" is mark 12.
    // A figure with its unit ("10mm") is no mark: a size no caption names.
    const auto s_jednotkou = [](const QString& t) {
        const fg::Figura f = fg::dlzka(t);
        return f.ok() && !f.jednotka.isEmpty();
    };
    if (!p.poz && p.znacky && p.znacky->size() == 1 && !s_jednotkou(p.znacky->front())) {
        const fg::Figura z = fg::znacka(p.znacky->front(), {}, 40);
        p.poz = z.ok() ? z.znacka : p.znacky->front();
    } else if (p.znacky) {
        p.nevzate = *p.znacky;
    }
    return p;
}

}  // namespace order::vypalky_dxf
