#pragma once
// Small Tekla-style part sheets for tests: every object a block inserted into
// model space at the origin, as the export does ("Part-1-101 - 1" ...), lines
// of a part block with an optional line type; the sheet is written to DXF,
// read back by the view reader and run through the part drawing interpreter.
// Also the record the driver hands over and the views of a result that the
// sheets compare.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::testy {

using namespace Qt::StringLiterals;


struct Harok {
    drawing::testsupport::VzorkaVykresu v;
    int id = 100;  // the number in the next block's name, less one

    Harok() = default;
    explicit Harok(int prve_cislo) : id(prve_cislo) {}

    dxf::entities::BaseLayout& objekt(const char* typ, const QString& vid) {
        const QString meno = QStringLiteral("%1-1-%2 - %3").arg(base::to_q(typ)).arg(++id).arg(vid);
        auto& b = v.blok(meno);
        v.vloz(v.model(), meno);
        return b;
    }
    dxf::entities::BaseLayout& objekt(const char* typ, const char* vid) { return objekt(typ, base::to_q(vid)); }

    // The lines of one block; `lt` a line type name, solid without.
    struct Diel {
        Harok& h;
        dxf::entities::BaseLayout& b;
        Diel& ciara(double x1, double y1, double x2, double y2, const char* lt = nullptr) {
            if (lt)
                h.v.ciara_typ(b, x1, y1, x2, y2, u"0"_s, base::to_q(lt));
            else
                h.v.ciara(b, x1, y1, x2, y2);
            return *this;
        }
        Diel& obdlznik(double x0, double y0, double x1, double y1, const char* lt = nullptr) {
            return ciara(x0, y0, x1, y0, lt).ciara(x1, y0, x1, y1, lt).ciara(x1, y1, x0, y1, lt).ciara(x0, y1, x0, y0, lt);
        }
        // A closed polygon through the points.
        Diel& lomena(std::initializer_list<std::pair<double, double>> body, const char* lt = nullptr) {
            const std::vector<std::pair<double, double>> b_(body);
            for (std::size_t i = 0; i < b_.size(); ++i) {
                const auto& [x1, y1] = b_[i];
                const auto& [x2, y2] = b_[(i + 1) % b_.size()];
                ciara(x1, y1, x2, y2, lt);
            }
            return *this;
        }
        // The outline y0..y1 from x0 to x1 broken at the gap a..b, with the
        // export's break symbol (gap-end verticals and teeth).
        Diel& prelomeny(double x0, double y0, double x1, double y1, double a, double b_) {
            for (double y : {y0, y1}) ciara(x0, y, a, y).ciara(b_, y, x1, y);
            ciara(x0, y0, x0, y1).ciara(x1, y0, x1, y1);
            const double w = b_ - a;
            ciara(a, y0 - 2, a, y1 + 2).ciara(b_, y0 - 2, b_, y1 + 2);
            ciara(a, y1 + 2, a - w, y1 + 3).ciara(a - w, y1 + 3, b_ + w, y1 + 4);
            ciara(b_, y0 - 2, b_ + w, y0 - 3).ciara(b_ + w, y0 - 3, a - w, y0 - 4);
            return *this;
        }
        // Only the export's break symbol of a gap a..b in an outline y0..y1:
        // the gap-end verticals standing 2 out of it and their teeth (the
        // outline's own lines are drawn by the caller).
        Diel& znak_zlomu(double y0, double y1, double a, double b_) {
            const double w = b_ - a;
            ciara(a, y0 - 2, a, y1 + 2).ciara(b_, y0 - 2, b_, y1 + 2);
            ciara(a, y1 + 2, a - w, y1 + 3).ciara(a - w, y1 + 3, b_ + w, y1 + 4);
            ciara(b_, y0 - 2, b_ + w, y0 - 3).ciara(b_ + w, y0 - 3, a - w, y0 - 4);
            return *this;
        }
    };
    Diel diel(const char* vid) { return Diel{*this, objekt("Part", vid)}; }
    Diel bolt(const char* vid) { return Diel{*this, objekt("Bolt", vid)}; }

    // A bolt group of circles of diameter d.
    void diery(const char* vid, const std::vector<std::pair<double, double>>& stredy, double d) {
        auto& b = objekt("Bolt", vid);
        for (const auto& [x, y] : stredy) v.kruh(b, x, y, d / 2);
    }
    // A bolt group drawn as crosses only (arms from `od` to `po` out of the centre).
    void krize(const char* vid, const std::vector<std::pair<double, double>>& stredy, double od, double po) {
        auto& b = objekt("Bolt", vid);
        for (const auto& [x, y] : stredy) {
            v.ciara(b, x, y - po, x, y - od);
            v.ciara(b, x, y + od, x, y + po);
            v.ciara(b, x - po, y, x - od, y);
            v.ciara(b, x + od, y, x + po, y);
        }
    }
    // Hole edges seen from the side: two short vertical lines ya..yb.
    void hrany_diery(const char* vid, double x, double d, double ya, double yb) {
        auto& b = objekt("Bolt", vid);
        v.ciara(b, x - d / 2, ya, x - d / 2, yb);
        v.ciara(b, x + d / 2, ya, x + d / 2, yb);
    }
    void kota_vod(const char* vid, double xa, double xb, double y, const char* text) {
        auto& k = objekt("StraightDimension", vid);
        v.ciara(k, xa, y, xb, y);
        v.ciara(k, xa, y - 1, xa, y + 1);
        v.ciara(k, xb, y - 1, xb, y + 1);
        v.text_na(k, base::to_q(text), (xa + xb) / 2, y + 0.5);
    }
    void kota_zvi(const char* vid, double ya, double yb, double x, const char* text) {
        auto& k = objekt("StraightDimension", vid);
        v.ciara(k, x, ya, x, yb);
        v.ciara(k, x - 1, ya, x + 1, ya);
        v.ciara(k, x - 1, yb, x + 1, yb);
        v.text_na(k, base::to_q(text), x - 0.5, (ya + yb) / 2, 90);
    }
    void znacka(const char* vid, const char* text, double x, double y) {
        auto& m = objekt("Mark", vid);
        v.text_na(m, base::to_q(text), x + 5, y + 5);
        v.ciara(m, x, y, x + 5, y + 5);
    }

    // The sheet written to a temporary DXF file and read back into views.
    Pohlady precitaj(const char* subor) {
        static QTemporaryDir dir;
        const QString cesta = dir.filePath(base::to_q(subor));
        v.uloz(cesta);
        return nacitaj_pohlady(*drawing::diely::nacitaj(cesta), {});
    }
};

// The record the driver hands over: position, count, section with its
// catalogue sizes, the listed length and the grade.
inline drawing::diery::Vysledok zaznam(const char* profil, double dlzka, const char* akost = "") {
    drawing::diery::Vysledok r(u"1"_s, 1, base::to_q(profil), dlzka);
    const auto rez = drawing::diery::prierez(base::to_q(profil));
    EXPECT_TRUE(rez) << profil;
    if (rez) {
        r.kod = rez->kod;
        r.h = rez->h, r.b = rez->b, r.tw = rez->tw, r.tf = rez->tf, r.r = rez->r;
    }
    r.akost = base::to_q(akost);
    return r;
}

// The sheet through the interpreter with the default services.
inline drawing::diery::Vysledok spracuj(Harok& h, const char* subor, const char* profil, double dlzka, double mierka,
                                   const char* akost = "") {
    const Pohlady vs = h.precitaj(subor);
    drawing::diery::Vysledok r = zaznam(profil, dlzka, akost);
    tekla::diel::spracuj_diel(r, vs, mierka);
    return r;
}

inline drawing::diery::Obrys body(std::initializer_list<std::array<double, 3>> b) {
    drawing::diery::Obrys o;
    for (const auto& [x, y, r] : b) o.push_back(drawing::diery::bod(x, y, r));
    return o;
}
// Points as the cut evaluation writes them: no radius member.
inline drawing::diery::Obrys body2(std::initializer_list<std::array<double, 2>> b) {
    drawing::diery::Obrys o;
    for (const auto& [x, y] : b) o.push_back(drawing::diery::bod(x, y));
    return o;
}

// A hole of the result: face, place and diameter.
struct DieraV {
    QString plocha;
    double x = 0.0, y = 0.0, d = 0.0;
    friend bool operator==(const DieraV&, const DieraV&) = default;
    friend std::ostream& operator<<(std::ostream& o, const DieraV& d) {
        return o << d.plocha.toStdString() << "(" << d.x << ", " << d.y << ", Ø" << d.d << ")";
    }
};
inline std::vector<DieraV> diery(const drawing::diery::Vysledok& r) {
    std::vector<DieraV> out;
    for (const auto& d : r.diery) out.push_back({d.plocha, d.x, d.y, d.d});
    return out;
}

inline const std::array<double, 4> ROVNE{0, 0, 0, 0};

// ---------------------------------------------------------------------------
// Whole single-part sheets, read as the converter reads a drawing

// The sheet's own texts around the part's views: the heading "Pos. P, Anz.
// N" at (x, y) above the views, the scale "1:M" in the title block and the
// single-part parts list, both far to the right of the views.
inline void list_dielu(Harok& h, const char* poz, const char* profil, const char* dlzka, const char* mierka, double x,
                       double y, const char* pocet = "1", const char* akost = "S235JR") {
    auto& nadpis = h.v.blok(QStringLiteral("Unknown-1-%1 - 1").arg(++h.id));
    h.v.vloz(h.v.model(), QStringLiteral("Unknown-1-%1 - 1").arg(h.id));
    h.v.text_na(nadpis, QStringLiteral("Pos. %1,").arg(base::to_q(poz)), x - 10, y);
    h.v.text_na(nadpis, QStringLiteral("Anz. %1").arg(base::to_q(pocet)), x + 10, y);
    const QString titul = QStringLiteral("Unknown-1-%1").arg(++h.id);
    auto& t = h.v.blok(titul);
    h.v.vloz(h.v.model(), titul);
    h.v.text_na(t, QStringLiteral("1:%1").arg(base::to_q(mierka)), 2000, 10);
    const QString zoznam = QStringLiteral("workshop_part_list-%1").arg(++h.id);
    auto& z = h.v.blok(zoznam);
    h.v.vloz(h.v.model(), zoznam);
    const char* hlavicka[] = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
    const char* riadok[] = {poz, profil, akost, pocet, dlzka};
    for (int i = 0; i < 5; ++i) {
        h.v.text_na(z, base::to_q(hlavicka[i]), 2100 + 30.0 * i, 0);
        h.v.text_na(z, base::to_q(riadok[i]), 2100 + 30.0 * i, 3);
    }
}

}  // namespace tekla::testy
