#pragma once
// The sheet around the views of a small Tekla part sheet (diel_harok.hpp),
// for tests that run whole sheets through the drawing converter: the heading
// "Pos. …, Anz. …" above a part's views, the title block with the sheet scale
// "1:N", the single-part parts list of Tekla's template and the assembly
// material list; and the dressing of a real export, laid over a finished
// sheet: the objects on the layers Part, Bolt, Dimension and Mark, SOLID
// arrowheads at the dimension lines, extension lines that start just off the
// part, centre lines through the holes, a frame round the sheet and round
// the title block.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "base/text.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/tests/diel_harok.hpp"

namespace tekla::testy {

// A block of the sheet that is no Tekla object (title block, lists,
// headings), inserted once at the origin.
inline dxf::entities::BaseLayout& blok_listu(Harok& h, const QString& meno) {
    const bool novy = h.v.doc().blocks().get(meno) == nullptr;
    dxf::entities::BaseLayout& b = h.v.blok(meno);
    if (novy) h.v.vloz(h.v.model(), meno);
    return b;
}

inline void text_listu(dxf::entities::BaseLayout& b, const QString& t, double x, double y, double vyska = 2.5) {
    b.add_text(t, {{"insert", dxf::tags::Vec3{x, y, 0}}, {"height", vyska}});
}

// The heading of a part above its views: "Pos. <poz>," and "Anz. <n>" side by
// side, centred on x, at height y.
inline void nadpis(Harok& h, const char* poz, const char* pocet, double x, double y) {
    dxf::entities::BaseLayout& b = blok_listu(h, QStringLiteral("Unknown-1-%1").arg(++h.id + 5000));
    text_listu(b, QStringLiteral("Pos. %1,").arg(base::to_q(poz)), x - 12, y);
    text_listu(b, QStringLiteral("Anz. %1").arg(base::to_q(pocet)), x + 4, y);
}
inline void nadpis(Harok& h, const char* poz, int pocet, double x, double y) {
    nadpis(h, poz, std::to_string(pocet).c_str(), x, y);
}

// The title block at (x, y) with the sheet scale and a drawing number.
inline void peciatka(Harok& h, double mierka, double x = 600, double y = -300) {
    dxf::entities::BaseLayout& b = blok_listu(h, QStringLiteral("Unknown-1-9000"));
    text_listu(b, QStringLiteral("1:%1").arg(mierka), x + 10, y + 5);
    text_listu(b, QStringLiteral("Výkres dielca"), x + 10, y + 15);
    text_listu(b, QStringLiteral("Zákazka 2024-017"), x + 10, y + 25);
}

// The projection symbol of the title area: a truncated cone drawn as two
// concentric circles (radii 5 and 2.5 round (x, y)) and a trapezoid beside
// them, its narrow end 5 long and its wide end 10, standing across the line
// through the circles' centre. First angle: the circles beyond the wide
// end; third angle: beyond the narrow end. `otocenie` turns the symbol by
// so many quarter turns about (x, y); the trapezoid is four LINEs or one
// closed LWPOLYLINE.
struct ZnackaPremietania {
    bool tretie = false;
    int otocenie = 0;
    bool lomena = false;
};
inline void znacka_premietania(Harok& h, dxf::entities::BaseLayout& b, double x, double y, const ZnackaPremietania& z) {
    const auto bod = [&](double dx, double dy) {
        for (int i = 0; i < ((z.otocenie % 4) + 4) % 4; ++i) {
            const double t = dx;
            dx = -dy, dy = t;
        }
        return std::array<double, 2>{x + dx, y + dy};
    };
    h.v.kruh(b, x, y, 5);
    h.v.kruh(b, x, y, 2.5);
    // The wide end 8 off the centre, the narrow one 20: first angle to the
    // left of the circles, third to their right (the narrow end nearer).
    const double smer = z.tretie ? 1.0 : -1.0;
    const double siroky = z.tretie ? 20.0 : 8.0, uzky = z.tretie ? 8.0 : 20.0;
    const std::array<std::array<double, 2>, 4> rohy = {bod(smer * siroky, -5), bod(smer * siroky, 5),
                                                       bod(smer * uzky, 2.5), bod(smer * uzky, -2.5)};
    if (z.lomena) {
        std::vector<dxf::entities::LwVertex> v;
        for (const auto& r : rohy) v.push_back({r[0], r[1]});
        b.add_lwpolyline(v, true);
        return;
    }
    for (std::size_t i = 0; i < rohy.size(); ++i) {
        const auto& a = rohy[i];
        const auto& c = rohy[(i + 1) % rohy.size()];
        h.v.ciara(b, a[0], a[1], c[0], c[1]);
    }
}

// The places where a sheet may state its projection besides the export's
// title block: as the attribute of a template title block's reference, as a
// constant attribute of a named title block, in a block nested in the
// title block (as MTEXT, or as the attribute of the nested reference),
// loose in model space, in the paper-space layout (loose, or in a block
// placed there), and the symbol loose in the paper-space layout.
enum class MiestoVyroku {
    atribut,
    konstanta,
    vnorene_mtext,
    vnoreny_atribut,
    model,
    papier,
    blok_papiera,
    znacka_papiera
};
// Sheet h stating its projection at `kde` by `text` (`tretie`: the symbol's
// projection), shown near (610, -260).
inline void vyrok_premietania(Harok& h, MiestoVyroku kde, const QString& text, bool tretie) {
    using namespace Qt::StringLiterals;
    const auto atribut = [&](const QString& blok, dxf::entities::BaseLayout& v_com, long long priznak) {
        dxf::entities::BaseLayout& b = h.v.blok(blok);
        b.new_entity("ATTDEF", {{"tag", dxf::tags::Value(u"PROJ"_s)},
                                {"text", dxf::tags::Value(priznak & 2 ? text : QString())},
                                {"insert", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})},
                                {"height", dxf::tags::Value(2.5)},
                                {"flags", dxf::tags::Value(priznak)}});
        dxf::entities::Insert* i = h.v.vloz_na(v_com, blok, 610, -260);
        if (!(priznak & 2)) i->add_attrib(u"PROJ"_s, text, {610, -260, 0}, {{"height", dxf::tags::Value(2.5)}});
    };
    switch (kde) {
        case MiestoVyroku::atribut: atribut(u"TB_ATT"_s, h.v.model(), 0); break;
        case MiestoVyroku::konstanta: atribut(u"title_block_1_1"_s, h.v.model(), 2); break;
        case MiestoVyroku::vnorene_mtext: {
            dxf::entities::BaseLayout& titul = blok_listu(h, u"Unknown-1-9000"_s);
            h.v.mtext_na(h.v.blok(u"LOGO_1"_s), text, 610, -260);
            h.v.vloz(titul, u"LOGO_1"_s);
            break;
        }
        case MiestoVyroku::vnoreny_atribut: atribut(u"PROJ_ATT"_s, blok_listu(h, u"Unknown-1-9200"_s), 0); break;
        case MiestoVyroku::model: text_listu(h.v.model(), text, 610, -260); break;
        case MiestoVyroku::papier: text_listu(h.v.papier(), text, 610, -260); break;
        case MiestoVyroku::blok_papiera:
            text_listu(h.v.blok(u"PAPER_TITLE"_s), text, 610, -260);
            h.v.vloz(h.v.papier(), u"PAPER_TITLE"_s);
            break;
        case MiestoVyroku::znacka_papiera: znacka_premietania(h, h.v.papier(), 750, -280, {tretie, 0, true}); break;
    }
}

// The single-part parts list of Tekla's template at (x, y): the five labels
// in a row and the part's values just above them.
inline void kusovnik_dielu(Harok& h, const char* mark, const char* profil, const char* akost, int pocet,
                           const char* dlzka, double x = 600, double y = -250) {
    dxf::entities::BaseLayout& b = blok_listu(h, QStringLiteral("workshop_part_list-1"));
    const std::array<const char*, 5> st = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
    const std::array<QString, 5> hodnoty = {base::to_q(mark), base::to_q(profil), base::to_q(akost), QString::number(pocet), base::to_q(dlzka)};
    for (int i = 0; i < 5; ++i) {
        text_listu(b, base::to_q(st[i]), x + 30 * i, y);
        text_listu(b, hodnoty[i], x + 30 * i, y + 3);
    }
}

// An assembly material list at (x, y): the header row, one row per part
// (position, profile, grade, quantity, length) 4 below the other, and the
// assembly line "ASSEMBLY : <mark> : <n> -PCS" above it.
struct RiadokKusovnika {
    const char *poz, *profil, *akost, *pocet, *dlzka;
};
inline void kusovnik_zostavy(Harok& h, const std::vector<RiadokKusovnika>& rady, const char* zostava = nullptr,
                             double x = 1200, double y = 0) {
    dxf::entities::BaseLayout& b = blok_listu(h, QStringLiteral("Unknown-1-9100"));
    const std::array<const char*, 5> hl = {"PART", "PROFIL", "MATERIAL", "QUANTITY", "LENGHT"};
    for (int i = 0; i < 5; ++i) text_listu(b, base::to_q(hl[i]), x + 30 * i, y);
    double yy = y - 4;
    for (const RiadokKusovnika& r : rady) {
        const std::array<const char*, 5> t = {r.poz, r.profil, r.akost, r.pocet, r.dlzka};
        for (int i = 0; i < 5; ++i)
            if (t[i][0] != '\0') text_listu(b, base::to_q(t[i]), x + 1 + 30 * i, yy);
        yy -= 4;
    }
    if (zostava) text_listu(b, base::to_q(zostava), x, y + 20);
}

// ---------------------------------------------------------------------------
// Sheets more than one test reads

// HEA 200 at 1:10 drawn broken, its far end cut skew in the web's plane (19
// over the height of 190), holes Ø22 at 100 and across the break; the chain
// 100 + `kota_cez_zlom` + 97.8, the mark "HEA200 ... <dlzka> Pos. <poz>".
inline Harok hea200_prelomeny_sikmy(const char* kota_cez_zlom, const char* poz = "1", const char* dlzka = "900") {
    Harok h;
    auto d = h.diel("1");
    for (double y : {0.0, 1.0, 18.0, 19.0}) d.ciara(0, y, 40, y);
    d.ciara(41, 0, 80.78, 0).ciara(41, 1, 80.68, 1).ciara(41, 18, 78.98, 18).ciara(41, 19, 78.88, 19);
    d.ciara(0, 0, 0, 19).ciara(80.78, 0, 78.88, 19);
    for (double x : {40.0, 41.0}) {
        const double e = x == 40.0 ? -0.5 : 0.5;
        d.ciara(x, -1, x, 20).ciara(x, 20, x + e, 21).ciara(x + e, 21, x + 2 * e, 20.5).ciara(x, -1, x + e, -2);
    }
    h.diery("1", {{10, 9.5}, {71, 9.5}}, 2.2);
    h.kota_vod("1", 0, 10, -4, "100");
    h.kota_vod("1", 10, 71, -4, kota_cez_zlom);
    h.kota_vod("1", 71, 80.78, -4, "97.8");
    h.kota_zvi("1", 0, 19, -5, "190");
    h.znacka("1",
             (QStringLiteral("HEA200 ... ") + base::to_q(dlzka) + QStringLiteral(" Pos. ") + base::to_q(poz))
                 .toUtf8()
                 .constData(),
             20, 12);
    return h;
}

// ---------------------------------------------------------------------------
// The dressing of a real export

namespace oblecenie {

inline std::array<double, 4> prazdny_box() {
    constexpr double M = std::numeric_limits<double>::max();
    return {M, M, -M, -M};
}

inline void rozsir(std::array<double, 4>& b, double x, double y) {
    b[0] = std::min(b[0], x), b[1] = std::min(b[1], y), b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
}

inline bool platny(const std::array<double, 4>& b) { return b[0] <= b[2]; }

// A filled arrowhead at (x, y) pointing along (ux, uy).
inline void sipka(dxf::entities::BaseLayout& b, double x, double y, double ux, double uy, double dlzka) {
    const double nx = -uy * dlzka / 6, ny = ux * dlzka / 6;
    const dxf::tags::Vec3 hrot{x, y, 0}, l{x - ux * dlzka + nx, y - uy * dlzka + ny, 0},
        p{x - ux * dlzka - nx, y - uy * dlzka - ny, 0};
    dxf::entities::Entity* e = b.new_entity("SOLID", {{"layer", dxf::tags::Value(QStringLiteral("Dimension"))}});
    e->dxf().set("vtx0", dxf::tags::Value(hrot));
    e->dxf().set("vtx1", dxf::tags::Value(l));
    e->dxf().set("vtx2", dxf::tags::Value(p));
    e->dxf().set("vtx3", dxf::tags::Value(p));
}

}  // namespace oblecenie

// Dresses a finished sheet as a real export: objects on their layers,
// SOLID arrowheads, extension lines from 1 unit off the part to the
// dimension line, centre lines (line type CENTER) through every hole of the
// view's Part block, a frame round everything and a framed title block.
inline void oblec(Harok& h) {
    using namespace oblecenie;
    dxf::entities::Document& doc = h.v.doc();
    h.v.vrstvy({QStringLiteral("Part"), QStringLiteral("Bolt"), QStringLiteral("Dimension"), QStringLiteral("Mark")});
    static const QRegularExpression NAZ(QStringLiteral("^([A-Za-z]+)-\\d+-\\d+ - (\\d+)$"));
    struct Blok {
        QString meno, typ, vid;
    };
    std::vector<Blok> bloky;
    for (dxf::entities::Entity* e : h.v.model().query("INSERT")) {
        const QString meno = e->as<dxf::entities::Insert>()->name();
        const auto m = NAZ.match(meno);
        if (m.hasMatch()) bloky.push_back({meno, m.captured(1), m.captured(2)});
    }
    // The extent of each view's part lines, before anything is added.
    std::map<QString, std::array<double, 4>> diel_box;
    std::array<double, 4> vsetko = prazdny_box();
    for (const Blok& b : bloky) {
        if (b.typ != QStringLiteral("Part")) continue;
        auto [it, _] = diel_box.try_emplace(b.vid, prazdny_box());
        for (dxf::entities::Entity* e : doc.blocks().get(b.meno)->query("LINE")) {
            const auto* l = e->as<dxf::entities::Line>();
            for (const dxf::tags::Vec3& p : {l->start(), l->end()})
                rozsir(it->second, p.x, p.y), rozsir(vsetko, p.x, p.y);
        }
    }
    const std::map<QString, QString> VRSTVA = {{QStringLiteral("Part"), QStringLiteral("Part")},
                                               {QStringLiteral("Bolt"), QStringLiteral("Bolt")},
                                               {QStringLiteral("StraightDimension"), QStringLiteral("Dimension")},
                                               {QStringLiteral("Mark"), QStringLiteral("Mark")}};
    for (const Blok& b : bloky) {
        const auto v = VRSTVA.find(b.typ);
        if (v == VRSTVA.end()) continue;
        dxf::entities::BaseLayout& blk = *doc.blocks().get(b.meno);
        const std::vector<dxf::entities::Entity*> povodne = blk.query("*");
        for (dxf::entities::Entity* e : povodne) e->dxf().set("layer", dxf::tags::Value(v->second));
        const auto box = diel_box.count(b.vid) ? diel_box.at(b.vid) : prazdny_box();
        if (b.typ == QStringLiteral("StraightDimension")) {
            // The dimension line is the line the others stand across (the
            // longest of those, for a figure shorter than its extension
            // lines); its ends get arrowheads, the extension lines run from 1
            // off the part to 1 past the line.
            std::vector<const dxf::entities::Line*> ciary;
            for (dxf::entities::Entity* e : povodne)
                if (e->dxftype() == "LINE") ciary.push_back(e->as<dxf::entities::Line>());
            const auto dlzka = [](const dxf::entities::Line* l) {
                return std::hypot(l->end().x - l->start().x, l->end().y - l->start().y);
            };
            const auto napriec = [&](const dxf::entities::Line* l) {
                int n = 0;
                for (const dxf::entities::Line* o : ciary) {
                    const double d = dlzka(l) * dlzka(o);
                    if (o != l && d > 0 &&
                        std::fabs((l->end().x - l->start().x) * (o->end().x - o->start().x) +
                                  (l->end().y - l->start().y) * (o->end().y - o->start().y)) < 1e-6 * d)
                        ++n;
                }
                return n;
            };
            const dxf::entities::Line* hl = nullptr;
            double najdlhsia = -1;
            int najviac = -1;
            for (const dxf::entities::Line* l : ciary) {
                const int n = napriec(l);
                const double d = dlzka(l);
                if (n > najviac || (n == najviac && d > najdlhsia)) najviac = n, najdlhsia = d, hl = l;
            }
            if (!hl || !(najdlhsia > 0)) continue;
            const dxf::tags::Vec3 a = hl->start(), c = hl->end();
            const double ux = (c.x - a.x) / najdlhsia, uy = (c.y - a.y) / najdlhsia;
            const double s = std::min(2.5, najdlhsia / 4);
            sipka(blk, a.x, a.y, -ux, -uy, s);
            sipka(blk, c.x, c.y, ux, uy, s);
            if (!platny(box)) continue;
            const bool vodorovna = std::fabs(uy) < 1e-9;
            for (const dxf::tags::Vec3& p : {a, c}) {
                if (vodorovna) {
                    const double hrana = p.y < box[1] ? box[1] - 1 : p.y > box[3] ? box[3] + 1 : p.y;
                    if (hrana != p.y) h.v.ciara(blk, p.x, p.y + (hrana > p.y ? -1 : 1), p.x, hrana, QStringLiteral("Dimension"));
                } else if (std::fabs(ux) < 1e-9) {
                    const double hrana = p.x < box[0] ? box[0] - 1 : p.x > box[2] ? box[2] + 1 : p.x;
                    if (hrana != p.x) h.v.ciara(blk, p.x + (hrana > p.x ? -1 : 1), p.y, hrana, p.y, QStringLiteral("Dimension"));
                }
            }
        } else if (b.typ == QStringLiteral("Bolt")) {
            // Centre lines through each hole, in the view's part block.
            std::vector<std::array<double, 3>> kruhy;
            for (dxf::entities::Entity* e : povodne)
                if (e->dxftype() == "CIRCLE") {
                    const auto* k = e->as<dxf::entities::Circle>();
                    kruhy.push_back({k->center().x, k->center().y, k->radius()});
                }
            QString part;
            for (const Blok& p : bloky)
                if (p.typ == QStringLiteral("Part") && p.vid == b.vid) {
                    part = p.meno;
                    break;
                }
            if (part.isEmpty()) continue;
            dxf::entities::BaseLayout& pb = *doc.blocks().get(part);
            for (const auto& [x, y, r] : kruhy) {
                h.v.ciara_typ(pb, x - r - 2, y, x + r + 2, y, QStringLiteral("Part"), QStringLiteral("CENTER"));
                h.v.ciara_typ(pb, x, y - r - 2, x, y + r + 2, QStringLiteral("Part"), QStringLiteral("CENTER"));
            }
        }
    }
    // A frame round the sheet and round the title block, in the model space.
    if (platny(vsetko)) {
        const double x0 = vsetko[0] - 100, y0 = std::min(vsetko[1], -320.0) - 60, x1 = std::max(vsetko[2], 900.0) + 100,
                     y1 = vsetko[3] + 100;
        for (const auto& [a, b, c, d] : std::vector<std::array<double, 4>>{
                 {x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}})
            h.v.ciara(h.v.model(), a, b, c, d);
    }
    dxf::entities::BaseLayout& pec = blok_listu(h, QStringLiteral("Unknown-1-9000"));
    for (const auto& [a, b, c, d] : std::vector<std::array<double, 4>>{
             {600, -310, 780, -310}, {780, -310, 780, -270}, {780, -270, 600, -270}, {600, -270, 600, -310},
             {600, -290, 780, -290}})
        h.v.ciara(pec, a, b, c, d);
}

}  // namespace tekla::testy
