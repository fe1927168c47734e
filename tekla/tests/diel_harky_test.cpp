// Small Tekla-style part sheets written to DXF, read back by the view
// reader and run through the part drawing interpreter: the record's
// contours, holes, cut angles, length and messages.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drawing/dxf_diely.hpp"
#include "drawing/dxf_diery.hpp"
#include "drawing/tests/vzorka_vykresu.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tekla_pohlady.hpp"

using namespace tekla;
using drawingtest::VzorkaVykresu;
using dxf_diery::Vysledok;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// A Tekla sheet: every object block inserted into model space at the
// origin, as the export does; lines of a part block may carry a line type.
struct Harok {
    VzorkaVykresu v;
    int id = 100;

    dxf::BaseLayout& objekt(const char* typ, const QString& vid) {
        const QString meno = QStringLiteral("%1-1-%2 - %3").arg(q(typ)).arg(++id).arg(vid);
        auto& b = v.blok(meno);
        v.vloz(v.model(), meno);
        return b;
    }
    // One part block of view `vid`.
    struct Diel {
        Harok& h;
        dxf::BaseLayout& b;
        Diel& ciara(double x1, double y1, double x2, double y2, const char* lt = nullptr) {
            if (lt)
                h.v.ciara_typ(b, x1, y1, x2, y2, q("0"), q(lt));
            else
                h.v.ciara(b, x1, y1, x2, y2);
            return *this;
        }
        Diel& obdlznik(double x0, double y0, double x1, double y1, const char* lt = nullptr) {
            return ciara(x0, y0, x1, y0, lt).ciara(x1, y0, x1, y1, lt).ciara(x1, y1, x0, y1, lt).ciara(x0, y1, x0, y0, lt);
        }
    };
    Diel diel(const char* vid) { return Diel{*this, objekt("Part", q(vid))}; }
    // A bolt group of circles of diameter d.
    void diery(const char* vid, const std::vector<std::pair<double, double>>& stredy, double d) {
        auto& b = objekt("Bolt", q(vid));
        for (const auto& [x, y] : stredy) v.kruh(b, x, y, d / 2);
    }
    // A bolt group drawn as crosses only (arms from `od` to `po` out).
    void krize(const char* vid, const std::vector<std::pair<double, double>>& stredy, double od, double po) {
        auto& b = objekt("Bolt", q(vid));
        for (const auto& [x, y] : stredy) {
            v.ciara(b, x, y - po, x, y - od);
            v.ciara(b, x, y + od, x, y + po);
            v.ciara(b, x - po, y, x - od, y);
            v.ciara(b, x + od, y, x + po, y);
        }
    }
    void kota_vod(const char* vid, double xa, double xb, double y, const char* text) {
        auto& k = objekt("StraightDimension", q(vid));
        v.ciara(k, xa, y, xb, y);
        v.ciara(k, xa, y - 1, xa, y + 1);
        v.ciara(k, xb, y - 1, xb, y + 1);
        v.text_na(k, q(text), (xa + xb) / 2, y + 0.5);
    }
    void kota_zvi(const char* vid, double ya, double yb, double x, const char* text) {
        auto& k = objekt("StraightDimension", q(vid));
        v.ciara(k, x, ya, x, yb);
        v.ciara(k, x - 1, ya, x + 1, ya);
        v.ciara(k, x - 1, yb, x + 1, yb);
        v.text_na(k, q(text), x - 0.5, (ya + yb) / 2, 90);
    }
    void znacka(const char* vid, const char* text, double x, double y) {
        auto& m = objekt("Mark", q(vid));
        v.text_na(m, q(text), x + 5, y + 5);
        v.ciara(m, x, y, x + 5, y + 5);
    }

    Pohlady precitaj(const char* subor) {
        static QTemporaryDir dir;
        const QString cesta = dir.filePath(q(subor));
        v.uloz(cesta);
        return nacitaj_pohlady(*drawing::dxf_diely::nacitaj(cesta), {});
    }
};

// The record the driver hands over: position, count, section and its
// catalogue sizes, the listed length.
Vysledok zaznam(const char* profil, double dlzka) {
    Vysledok r(q("1"), 1, q(profil), dlzka);
    const auto rez = dxf_diery::prierez(q(profil));
    EXPECT_TRUE(rez) << profil;
    if (rez) {
        r.kod = rez->kod;
        r.h = rez->h, r.b = rez->b, r.tw = rez->tw, r.tf = rez->tf, r.r = rez->r;
    }
    return r;
}

}  // namespace
