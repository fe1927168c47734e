#pragma once
// Synthetic BOCAD-3D workshop sheets for the tests (no Bocad export is among
// the sample files): the application id, model space holding only block
// references at the origin, each block one thing of one view on a layer
// named by its number (3 parts, 5 bolts, 11 dimensions, 23 labels, 97 parts
// lists, 99 the frame), part edges as POLYLINEs of vertex entities, and the
// dimension chains exploded into lines and texts.
//
// `harok_a` draws two welded assemblies at 1:10: assembly 2001 (2 x) with
// its main part 1001 HEA200 × 3000 drawn in elevation (300 × 19, flange
// lines, a hidden piece 1.1 long under a plate) and plan (300 × 20, 20
// above), two web holes Ø22 (one drawn by two bolt blocks), a chain
// 500 | 2000 | 500 and an overall 3000 under the elevation, a plate 1002 on
// the web with a dimension of its own, labels; and its mirror twin 2002
// (main part 1003) drawn in elevation only, with the note "spiegelgleich wie
// Bauteil 2001". The parts lists stand side by side, the twin's on a layer
// whose name the export damaged. With `zlom` the part is drawn shortened:
// every view broken by a gap 2.0 wide at x 200, the chain's 2000 and the
// overall 3000 across the break.

#include <ostream>

#include <QStringList>

#include "bocad/bocad.hpp"

#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"

namespace bocad {

inline void PrintTo(const Usecka& u, std::ostream* os) {
    *os << "(" << u.x1 << ", " << u.y1 << ", " << u.x2 << ", " << u.y2 << (u.skryta ? ", hidden)" : ")");
}
inline void PrintTo(const Kruh& k, std::ostream* os) { *os << "(" << k.cx << ", " << k.cy << ", r " << k.r << ")"; }
inline void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.x0 << ", " << b.y0 << ", " << b.x1 << ", " << b.y1 << ")";
}
inline void PrintTo(const KotaListu& k, std::ostream* os) { *os << text(k).toStdString(); }
inline void PrintTo(const Pohlad& p, std::ostream* os) {
    *os << p.meno.toStdString() << " ";
    PrintTo(p.bb, os);
}

}  // namespace bocad

namespace bocadtest {

// The variants of sheet A.
struct Volby {
    bool zlom = false;
    bool diera_v_podorysu = false;   // a hole in 2001's plan view
    bool nesumerny_podorys = false;  // 2001's plan notched at one end
    bool bez_poznamky = false;       // no "spiegelgleich" note
    QString pocet_2001 = QStringLiteral("2 x");  // what 2001's header writes after "TOTAL"
    QString nr_1001 = QStringLiteral("2");       // the main part's row: its Nr., Stk. and Länge cells
    QString stk_1001 = QStringLiteral("1");
    QString dlzka_1001 = QStringLiteral("3000");
    QString mierka = QStringLiteral("1:10");  // the frame's scale
    bool pocty_mtext = false;                 // 2001's counts (after TOTAL, the Stk. cells) written as MTEXT
    QString druhy_total{};                    // a second "TOTAL" in 2001's header, with this count
    QString dlzka_1001_znova{};               // a second row of 1001 in 2001's list, of this length
    QString dlzka_1005{};                     // a second HEA200 (1005 STUTZEN) in 2001's list, of this length
    // A count written again as an MTEXT over 2001's count after "TOTAL" and
    // over 1001's Stk. cell.
    QString total_znova{};
    QString stk_1001_znova{};
    // How the first bolt block draws its two holes: 0 its own circles, 1 a
    // one-circle block placed at each hole, 2 that block as a MINSERT of one
    // row of two copies, 3 a block of the two placements placed in it.
    int skrutky_vnorene = 0;
};

struct HarokBocad {
    drawing::testsupport::VzorkaVykresu v;
    int n = 0;

    HarokBocad() {
        v.doc().appids().add(QStringLiteral("BOCAD_DwgExport"));
        v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    }

    // A new block on `vrstva`, referenced once from model space at the origin.
    dxf::entities::BaseLayout& blok(const QString& vrstva, const QString& meno = {}) {
        const QString m = meno.isEmpty() ? QStringLiteral("B%1").arg(++n) : meno;
        v.vrstvy({vrstva});
        dxf::entities::BaseLayout& b = v.blok(m);
        v.model().add_blockref(m, {0, 0, 0}, {{"layer", dxf::tags::Value(vrstva)}});
        return b;
    }
    // Another reference to an existing block.
    void odkaz(const QString& vrstva, const QString& meno) {
        v.model().add_blockref(meno, {0, 0, 0}, {{"layer", dxf::tags::Value(vrstva)}});
    }
    void poly(dxf::entities::BaseLayout& b, const std::vector<std::pair<double, double>>& body,
              const QString& typ = {}) {
        std::vector<drawing::testsupport::VzorkaVykresu::Vrchol> vr;
        for (const auto& [x, y] : body) vr.push_back({x, y});
        v.polyciara(b, vr, false, QStringLiteral("0"), typ);
    }
    void text(dxf::entities::BaseLayout& b, const QString& t, double x, double y, double vyska = 2.5) {
        v.text_perom(b, t, x, y, vyska);
    }
    // An MTEXT (cap height 2.5, attached top left) whose first line stands
    // where a TEXT at (x, y) would.
    void mtext(dxf::entities::BaseLayout& b, const QString& t, double x, double y) {
        dxf::entities::MText* m = v.mtext_na(b, t, x, y + 2.5);
        m->dxf().set("char_height", dxf::tags::Value(2.5));
    }
    void kruh(dxf::entities::BaseLayout& b, double x, double y, double r) { v.kruh(b, x, y, r); }
    void ciara(dxf::entities::BaseLayout& b, double x0, double y0, double x1, double y1) { v.ciara(b, x0, y0, x1, y1); }

    // A rectangle outline as one open polyline of five vertices.
    void obdlznik(dxf::entities::BaseLayout& b, double x0, double y0, double x1, double y1) {
        poly(b, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    }

    // A parts list: the header at (x, y) ("Pos." at x), the headings 10 below
    // with "Nr." 38 left of the header, the rows 4 apart, the total weight.
    struct Riadok {
        QStringList bunky;  // Nr., Tnr, Pos., Benennung, Stk., Profil, Material, Länge, Gewicht
    };
    dxf::entities::BaseLayout& kusovnik(const QString& vrstva, double x, double y, const QString& poz,
                                        const QString& pocet, const std::vector<Riadok>& riadky,
                                        const QString& vaha = QStringLiteral("123,5"), bool pocty_mtext = false,
                                        const QString& druhy_total = {}) {
        auto& b = blok(vrstva);
        text(b, QString::fromUtf8("** Stückliste für eine Liefer-"), x - 40, y);
        text(b, QStringLiteral("Pos."), x, y);
        text(b, poz, x + 10, y);
        text(b, QStringLiteral("TOTAL"), x + 25, y);
        if (pocty_mtext) mtext(b, pocet, x + 40, y);
        else
            text(b, pocet, x + 40, y);
        text(b, QString::fromUtf8("Ausführen **"), x + 50, y);
        if (!druhy_total.isEmpty()) {
            text(b, QStringLiteral("TOTAL"), x + 75, y);
            text(b, druhy_total, x + 90, y);
        }
        const double stlpce[10] = {0, 8, 16, 24, 38, 46, 58, 70, 80, 90};
        const char* nadpisy[10] = {"Nr.", "Tnr", "Pos.", "Benennung", "Stk.", "Profil", "Material", "Länge", "Gewicht", "Bem."};
        const double x0 = x - 38;
        for (int i = 0; i < 10; ++i) text(b, QString::fromUtf8(nadpisy[i]), x0 + stlpce[i], y - 10);
        double yr = y - 15;
        for (const Riadok& r : riadky) {
            for (int i = 0; i < r.bunky.size() && i < 9; ++i)
                if (r.bunky[i].isEmpty()) continue;
                else if (pocty_mtext && i == 4)
                    mtext(b, r.bunky[i], x0 + stlpce[i], yr);
                else
                    text(b, r.bunky[i], x0 + stlpce[i], yr);
            yr -= 4;
        }
        if (!vaha.isEmpty()) {
            text(b, QStringLiteral("Gesamtgewicht"), x0, yr);
            text(b, vaha, x0 + 70, yr);
        }
        return b;
    }

    // An exploded horizontal dimension chain: the dimension line at y_d from
    // the first to the last place, an extension line per place from
    // y_d − 2 to its foot, and the value texts centred over each pair.
    void retaz(const std::vector<std::pair<double, double>>& miesta, double y_d, const QStringList& hodnoty,
               const QString& vrstva = QString::fromUtf8("11_freie Vermaßung")) {
        auto& b = blok(vrstva);
        ciara_poly(b, miesta.front().first, y_d, miesta.back().first, y_d);
        for (const auto& [x, pata] : miesta) ciara_poly(b, x, y_d - 2, x, pata);
        for (int i = 0; i < hodnoty.size(); ++i) {
            const double stred = 0.5 * (miesta[size_t(i)].first + miesta[size_t(i) + 1].first);
            const double n = hodnoty[i].size();
            text(b, hodnoty[i], stred - n * 0.5 * 2.5 * 0.6, y_d + 1);
        }
    }
    // A line as a two-vertex polyline (the export's dimension lines).
    void ciara_poly(dxf::entities::BaseLayout& b, double x0, double y0, double x1, double y1) {
        poly(b, {{x0, y0}, {x1, y1}});
    }

    // A view of the main part: outline rectangle x0..x1 × y0..y1, with the
    // gap [za, za + 2] in every horizontal line when `zlom`, and flange lines
    // 1 inside top and bottom when `pasnice`.
    void pohlad(dxf::entities::BaseLayout& b, double x0, double y0, double x1, double y1, bool zlom, bool pasnice,
                bool skryty_kus = false) {
        const double za = 200, zb = 202;
        auto vodorovna = [&](double y, bool so_skrytym) {
            std::vector<std::pair<double, double>> useky;
            if (zlom) useky = {{x0, za}, {zb, x1}};
            else useky = {{x0, x1}};
            for (auto [a, c] : useky) {
                if (so_skrytym && a == x0) {
                    // A plate stood on this edge: a hidden piece between two solid ones.
                    ciara_poly(b, a, y, 120, y);
                    poly(b, {{120, y}, {121.1, y}}, QStringLiteral("HIDDEN"));
                    ciara_poly(b, 121.1, y, c, y);
                } else {
                    ciara_poly(b, a, y, c, y);
                }
            }
        };
        vodorovna(y0, false);
        vodorovna(y1, false);
        ciara_poly(b, x0, y0, x0, y1);
        ciara_poly(b, x1, y0, x1, y1);
        if (pasnice) {
            vodorovna(y0 + 1, false);
            vodorovna(y1 - 1, skryty_kus);
        }
    }

    void harok_a(const Volby& o = {}) {
        const double x1 = o.zlom ? 302 : 400;
        const double prava_diera = o.zlom ? 252 : 350;
        // The frame.
        auto& ram = blok(QStringLiteral("99_Rahmen"), QStringLiteral("RAHMEN"));
        text(ram, QStringLiteral("MASSTAB"), 500, 20);
        text(ram, o.mierka, 500, 15);
        // The parts lists, side by side.
        std::vector<Riadok> riadky_2001{
            {{"1", "", "2001", "Zusammenbau", "1", "HEA200", "", "3000", "98,5"}},
            {{o.nr_1001, "", "1001", "TRAEGER", o.stk_1001, "HEA200", "S355J2", o.dlzka_1001, "126,9"}},
            {{"3", "", "1002", "PLATTE", "2", "BL20*150", "S235JR", "150", "4,7"}}};
        if (!o.dlzka_1001_znova.isEmpty())
            riadky_2001.push_back({{"4", "", "1001", "TRAEGER", "1", "HEA200", "S355J2", o.dlzka_1001_znova, "126,9"}});
        if (!o.dlzka_1005.isEmpty())
            riadky_2001.push_back({{"5", "", "1005", "STUTZEN", "1", "HEA200", "S355J2", o.dlzka_1005, "8,5"}});
        auto& k = kusovnik(QString::fromUtf8("97_Stücklisten_Legenden"), 140, 300, QStringLiteral("2001"), o.pocet_2001,
                           riadky_2001, QStringLiteral("123,5"), o.pocty_mtext, o.druhy_total);
        if (!o.total_znova.isEmpty()) mtext(k, o.total_znova, 180, 300);
        if (!o.stk_1001_znova.isEmpty()) mtext(k, o.stk_1001_znova, 140, 281);
        kusovnik(QStringLiteral("97_St?cklisten_Legenden"), 290, 300, QStringLiteral("2002"), QStringLiteral("1 x"),
                 {{{"1", "", "2002", "Zusammenbau", "1", "HEA200", "", "3000", "98,5"}},
                  {{"2", "", "1003", "TRAEGER", "1", "HEA200", "S355J2", "3000", "126,9"}},
                  {{"3", "", "1004", "PLATTE", "2", "BL20*150", "S235JR", "150", "4,7"}}});
        // 2001: elevation and plan.
        auto& e = blok(QStringLiteral("3_Teile"), QStringLiteral("E2001"));
        pohlad(e, 100, 100, x1, 119, o.zlom, true, true);
        auto& p = blok(QStringLiteral("3_Teile"), QStringLiteral("P2001"));
        if (o.nesumerny_podorys) {
            // A notch 5 × 5 at the start of the plan's lower edge.
            ciara_poly(p, 105, 139, x1, 139);
            ciara_poly(p, x1, 139, x1, 159);
            ciara_poly(p, x1, 159, 100, 159);
            ciara_poly(p, 100, 159, 100, 144);
            ciara_poly(p, 100, 144, 105, 144);
            ciara_poly(p, 105, 144, 105, 139);
        } else {
            pohlad(p, 100, 139, x1, 159, o.zlom, false);
        }
        // The plate 1002 on the web.
        auto& pl = blok(QStringLiteral("3_Teile"), QStringLiteral("PL1002"));
        obdlznik(pl, 250, 100, 290, 119);
        // Bolts: the left hole drawn by two bolt blocks.
        auto& s1 = blok(QStringLiteral("5_Schrauben"));
        if (o.skrutky_vnorene == 0) {
            kruh(s1, 150, 109.5, 1.1);
            kruh(s1, prava_diera, 109.5, 1.1);
        } else {
            const dxf::entities::AttrList vrstva{{"layer", dxf::tags::Value(QStringLiteral("5_Schrauben"))}};
            kruh(v.blok(QStringLiteral("BOLT22")), 0, 0, 1.1);
            if (o.skrutky_vnorene == 2) {
                dxf::entities::AttrList pole = vrstva;
                pole.push_back({"column_count", dxf::tags::Value(2LL)});
                pole.push_back({"column_spacing", dxf::tags::Value(prava_diera - 150)});
                s1.add_blockref(QStringLiteral("BOLT22"), {150, 109.5, 0}, pole);
            } else {
                auto& par = o.skrutky_vnorene == 3 ? v.blok(QStringLiteral("BOLT_PAIR")) : s1;
                const double dx = o.skrutky_vnorene == 3 ? 100 : 0, dy = o.skrutky_vnorene == 3 ? 100 : 0;
                par.add_blockref(QStringLiteral("BOLT22"), {150 - dx, 109.5 - dy, 0}, vrstva);
                par.add_blockref(QStringLiteral("BOLT22"), {prava_diera - dx, 109.5 - dy, 0}, vrstva);
                if (o.skrutky_vnorene == 3) s1.add_blockref(QStringLiteral("BOLT_PAIR"), {dx, dy, 0}, vrstva);
            }
        }
        ciara(s1, 148, 109.5, 152, 109.5);
        auto& s2 = blok(QStringLiteral("5_Schrauben"));
        kruh(s2, 150, 109.5, 1.1);
        if (o.diera_v_podorysu) kruh(s2, 300, 149, 1.1);
        // The chain under the elevation: corners (feet 1.5 below them) and
        // the hole centres (feet 1.5 beyond them).
        retaz({{100, 98.5}, {150, 111}, {prava_diera, 111}, {x1, 98.5}}, 92,
              {QStringLiteral("500"), QStringLiteral("2000"), QStringLiteral("500")});
        retaz({{100, 98.5}, {x1, 98.5}}, 85, {QStringLiteral("3000")});
        // The plate's own dimension: its corners are no vertices of the beam.
        retaz({{250, 98.5}, {290, 98.5}}, 80, {QStringLiteral("400")});
        // Labels.
        auto& l1 = blok(QStringLiteral("23_Teilbezeichnung"));
        text(l1, QStringLiteral("2001"), 170, 128);
        poly(l1, {{172, 127}, {175, 115}});
        auto& l2 = blok(QStringLiteral("23_Teilbezeichnung"));
        text(l2, QStringLiteral("1002"), 265, 125);
        poly(l2, {{266, 124}, {270, 110}});
        // 2002: its elevation, label and note.
        auto& e2 = blok(QStringLiteral("3_Teile"), QStringLiteral("E2002"));
        pohlad(e2, 100, 400, x1, 419, o.zlom, true);
        auto& l3 = blok(QStringLiteral("23_Teilbezeichnung"));
        text(l3, QStringLiteral("2002"), 170, 428);
        poly(l3, {{172, 427}, {175, 415}});
        if (!o.bez_poznamky) {
            auto& w = blok(QStringLiteral("30_Schweissnaht"));
            text(w, QStringLiteral("spiegelgleich wie Bauteil 2001"), 250, 425);
        }
    }

    // The web's hidden edges in 2001's plan, so that the sheet shows both
    // flanges.
    void stojina_v_podoryse() {
        auto& p = v.blok(QStringLiteral("P2001"));
        poly(p, {{100, 148.675}, {400, 148.675}}, QStringLiteral("HIDDEN"));
        poly(p, {{100, 149.325}, {400, 149.325}}, QStringLiteral("HIDDEN"));
    }

    drawing::diely::Dokument zdielany() { return v.zdielany(); }
};

}  // namespace bocadtest
