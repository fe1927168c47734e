#pragma once
// Synthetic Tekla sheets for the reader's tests: named blocks inserted once
// at the origin of model space, written to a DXF file and read back through
// the program's own loading; a recording interpreter in place of the part
// interpreter; the single-part plate sheets that several tests share, and
// a sheet's form after a trip through DWG.

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"

namespace teklatest {

using namespace Qt::StringLiterals;

using namespace tekla;
using drawing::testsupport::VzorkaVykresu;


struct L {
    double x1, y1, x2, y2;
    const char* lt = "";
};

// A Tekla sheet: every block inserted once at the origin of model space.
struct Harok {
    VzorkaVykresu v;

    dxf::entities::BaseLayout& blok(const QString& meno) {
        const bool novy = v.doc().blocks().get(meno) == nullptr;
        dxf::entities::BaseLayout& b = v.blok(meno);
        if (novy) v.vloz(v.model(), meno);
        return b;
    }
    void text(dxf::entities::BaseLayout& b, const QString& t, double x, double y, double h = 2.5) {
        b.add_text(t, {{"insert", dxf::tags::Vec3{x, y, 0}}, {"height", h}});
    }
    void ciary(const QString& meno, const std::vector<L>& ls) {
        dxf::entities::BaseLayout& b = blok(meno);
        for (const L& l : ls) {
            if (l.lt[0] == '\0')
                v.ciara(b, l.x1, l.y1, l.x2, l.y2);
            else
                v.ciara_typ(b, l.x1, l.y1, l.x2, l.y2, u"0"_s, base::to_q(l.lt));
        }
    }
    void obdlznik(const QString& meno, double x0, double y0, double x1, double y1) {
        ciary(meno, {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}});
    }
    void kruhy(const QString& meno, const std::vector<std::array<double, 3>>& k) {
        dxf::entities::BaseLayout& b = blok(meno);
        for (const auto& [x, y, r] : k) v.kruh(b, x, y, r);
    }
    // A horizontal dimension: line at y from xa to xb, extension lines up
    // from y, the value written above the line.
    void kota(const QString& meno, const char* hodnota, double xa, double xb, double y) {
        dxf::entities::BaseLayout& b = blok(meno);
        v.ciara(b, xa, y, xb, y);
        v.ciara(b, xa, y, xa, y + 4);
        v.ciara(b, xb, y, xb, y + 4);
        text(b, base::to_q(hodnota), (xa + xb) / 2, y + 0.5);
    }
    // A mark: its lines as texts, the leader starting at (x, y).
    void znacka(const QString& meno, const QStringList& riadky, double x, double y) {
        dxf::entities::BaseLayout& b = blok(meno);
        v.ciara(b, x, y, x + 8, y + 8);
        double ty = y + 9;
        for (const QString& r : riadky) text(b, r, x + 8, ty -= 3);
    }
    void texty(const QString& meno, const std::vector<std::tuple<const char*, double, double>>& t, double h = 2.5) {
        dxf::entities::BaseLayout& b = blok(meno);
        for (const auto& [s, x, y] : t) text(b, base::to_q(s), x, y, h);
    }
    // A material list: header at y 100, rows 4 apart below it.
    void kusovnik(const QString& meno, const std::vector<std::array<const char*, 5>>& rady, const char* zostava = nullptr) {
        std::vector<std::tuple<const char*, double, double>> t;
        const std::array<const char*, 5> hl = {"PART", "PROFIL", "MATERIAL", "QUANTITY", "LENGHT"};
        for (int i = 0; i < 5; ++i) t.push_back({hl[i], 1000 + 30.0 * i, 100});
        double y = 96;
        for (const auto& r : rady) {
            for (int i = 0; i < 5; ++i)
                if (r[i][0] != '\0') t.push_back({r[i], 1001 + 30.0 * i, y});
            y -= 4;
        }
        if (zostava) t.push_back({zostava, 1000, 120});
        texty(meno, t);
    }

    QString uloz(const QString& meno) {
        static QTemporaryDir dir;
        const QString cesta = dir.filePath(meno);
        v.uloz(cesta);
        return cesta;
    }
};

// The driver's services with a recording interpreter in place of the
// part interpreter.
struct Zaznamnik {
    struct Volanie {
        QString poz;
        QStringList vidy;
        std::optional<double> mierka;
        std::optional<double> pevna;
    };
    std::vector<Volanie> volania;
    tekla::tekla_dxf::SluzbyTekly sluzby() {
        tekla::tekla_dxf::SluzbyTekly s = tekla::tekla_dxf::SLUZBY();
        s.spracuj_diel = [this](Vysledok& r, const Pohlady& vs, std::optional<double> m) {
            QStringList vidy;
            for (const TPohladPtr& v : vs) vidy << v->vid;
            volania.push_back({r.pozicia, vidy, m, vs.empty() ? std::nullopt : vs.front()->mierka_pevna});
        };
        return s;
    }
};

// A single-part plate sheet: a face view with its mark and bolt group, an
// unlabelled edge view under the heading, the parts-list template and the
// title block with the scale.
inline Harok jednodielny(bool nadpis = true, const char* mark = "P12", const char* pocet = "2",
                         const char* profil_listu = "PL10*220") {
    Harok h;
    h.obdlznik(u"Part-1-101 - 1"_s, 100, 100, 150, 120);
    h.kruhy(u"Bolt-1-102 - 1"_s, {{{105, 110, 1.1}}, {{145, 110, 1.1}}});
    h.kota(u"StraightDimension-1-103 - 1"_s, "500", 100, 150, 94);
    h.znacka(u"Mark-1-106 - 1"_s, {u"PL10*200 ... 500"_s, u"Pos. P12"_s}, 120, 115);
    h.obdlznik(u"Part-1-201 - 2"_s, 100, 80, 150, 81);
    if (nadpis) h.texty(u"Unknown-1-300 - 1"_s, {{"Pos. P12,", 110, 135}, {"Anz. 2", 125, 135}});
    h.texty(u"Unknown-1-400"_s, {{"1:10", 300, 10}});
    h.texty(u"workshop_part_list-1"_s, {{"MARK", 400, 0},
                                        {"PROFILE", 430, 0},
                                        {"MATERIAL", 460, 0},
                                        {"QUANTITY", 490, 0},
                                        {"LENGTH", 520, 0},
                                        {mark, 400, 3},
                                        {profil_listu, 430, 3},
                                        {"S235JR", 460, 3},
                                        {pocet, 490, 3},
                                        {"500", 520, 3}});
    return h;
}

// A one-part Tekla plate sheet at 1:10: the face view 50 × 20 with two bolts
// r 1.1 at (105, 110) and (145, 110) from its corner (100, 100), its edge
// view, the heading, the title block's scale and the list: P12, PL10*200,
// S235JR, 2 pieces, 500. Hand numbers: 500 × 200, holes Ø22 at (50, 100)
// and (450, 100).
inline Harok plech_p12() { return jednodielny(true, "P12", "2", "PL10*200"); }

// A sheet as it comes through DWG: every block anonymous ("*U<n>") and its
// entities on the layer its object type has in the installation's language
// (`vrstva`: type -> layer; a parts list's template is an Unknown object).
inline void na_anonymne(dxf::entities::Document& doc, const std::map<QString, const char*>& vrstva) {
    int n = 0;
    std::vector<std::pair<QString, QString>> mena;
    for (dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const QString stare = e->dxf().get_str("name");
        QString typ = stare.section(QLatin1Char('-'), 0, 0);
        if (typ == u"workshop_part_list"_s) typ = u"Unknown"_s;
        for (dxf::entities::Entity* be : *doc.blocks().get(stare))
            be->dxf().set("layer", dxf::tags::Value(base::to_q(vrstva.at(typ))));
        const QString nove = QStringLiteral("*U%1").arg(++n);
        mena.emplace_back(stare, nove);
        e->dxf().set("name", dxf::tags::Value(nove));
    }
    for (const auto& [s, nv] : mena) doc.blocks().rename_block(s, nv);
}
// The same on the layers of a Czech installation.
inline void cez_dwg(Harok& h) {
    na_anonymne(h.v.doc(), {{u"Part"_s, "Položka"},
                            {u"Bolt"_s, "Šroub"},
                            {u"StraightDimension"_s, "Kóta"},
                            {u"Mark"_s, "Značka prvku"},
                            {u"Unknown"_s, "Jiný typ objektu"}});
}

}  // namespace teklatest
