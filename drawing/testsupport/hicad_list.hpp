#pragma once
// A test-only HiCAD workshop sheet over VzorkaVykresu: per view a geometry
// block "_ANS<nnnn>_1" and an annotation block "VIEW_<n>_1" (inside
// "DVI_FIGURE_1") with one part block, dimension blocks "_D<k>" (one
// dimension line, two extension lines, one value text) and description
// blocks "SHAPE_<k>". Everything is inserted at the origin, as HiCAD does.

#include <array>
#include <cmath>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/testsupport/vzorka_vykresu.hpp"

namespace drawing::testsupport {

class HicadList {
public:
    HicadList() {
        v.vrstvy(
            {QStringLiteral("LE_ALL"), QStringLiteral("LE_HIDDEN"), QStringLiteral("DIM49"), QStringLiteral("TXT")});
        v.vloz(v.model(), QStringLiteral("DVI_FIGURE_1"));
        v.blok(QStringLiteral("DVI_FIGURE_1"));
    }

    VzorkaVykresu v;

    static QString ans(int n) { return QStringLiteral("_ANS%1_1").arg(n, 4, 10, QLatin1Char('0')); }
    static QString view(int n) { return QStringLiteral("VIEW_%1_1").arg(n); }
    static QString diel(int n) { return QStringLiteral("PART_%1_1").arg(n); }

    // The geometry block of view n, inserted in the model space on first use.
    dxf::entities::BaseLayout& geo(int n) {
        if (!v.doc().blocks().get(ans(n))) {
            v.blok(ans(n));
            v.vloz(v.model(), ans(n));
        }
        return v.blok(ans(n));
    }
    // The part block of view n's annotations, made on first use.
    dxf::entities::BaseLayout& part(int n) {
        if (!v.doc().blocks().get(view(n))) {
            v.blok(view(n));
            v.vloz(v.blok(QStringLiteral("DVI_FIGURE_1")), view(n));
            v.blok(diel(n));
            v.vloz(v.blok(view(n)), diel(n));
        }
        return v.blok(diel(n));
    }

    // An outline rectangle on LE_ALL.
    void obdlznik(int n, double x0, double y0, double x1, double y1, const QString& vrstva = QStringLiteral("LE_ALL")) {
        auto& b = geo(n);
        v.ciara(b, x0, y0, x1, y0, vrstva);
        v.ciara(b, x1, y0, x1, y1, vrstva);
        v.ciara(b, x1, y1, x0, y1, vrstva);
        v.ciara(b, x0, y1, x0, y0, vrstva);
    }
    void ciara(int n, double x0, double y0, double x1, double y1, const QString& vrstva = QStringLiteral("LE_ALL")) {
        v.ciara(geo(n), x0, y0, x1, y1, vrstva);
    }
    void kruh(int n, double x, double y, double r, const QString& vrstva = QStringLiteral("LE_ALL")) {
        v.kruh(geo(n), x, y, r, vrstva);
        // Centre cross drawn as axis lines, as HiCAD draws it.
        v.ciara_typ(geo(n), x - r - 2, y, x + r + 2, y, QStringLiteral("LE_ALL"), QStringLiteral("STRICHPUNKT"));
        v.ciara_typ(geo(n), x, y - r - 2, x, y + r + 2, QStringLiteral("LE_ALL"), QStringLiteral("STRICHPUNKT"));
    }
    // A zig-zag break line at drawn x over y0..y1 (a heavy polyline).
    void zlom(int n, double x, double y0, double y1) {
        const double m = (y0 + y1) / 2.0;
        v.polyciara(geo(n), {{x, y0 - 5}, {x + 3, m - 10}, {x - 3, m + 10}, {x + 3, m + 20}, {x, y1 + 5}}, false,
                    QStringLiteral("LE_ALL"));
    }
    // A zig-zag break line drawn as a lightweight polyline.
    void zlom_lw(int n, double x, double y0, double y1) {
        const double m = (y0 + y1) / 2.0;
        geo(n).add_lwpolyline({{x, y0 - 5, 0, 0, 0},
                               {x + 3, m - 10, 0, 0, 0},
                               {x - 3, m + 10, 0, 0, 0},
                               {x + 3, m + 20, 0, 0, 0},
                               {x, y1 + 5, 0, 0, 0}},
                              false, VzorkaVykresu::vrstva(QStringLiteral("LE_ALL")));
    }
    // A lightweight polyline through (x, y, bulge) points.
    void lomena_lw(int n, const std::vector<std::array<double, 3>>& body, bool uzavreta,
                   const QString& vrstva = QStringLiteral("LE_ALL")) {
        std::vector<dxf::entities::LwVertex> v;
        for (const auto& [x, y, b] : body) v.push_back({x, y, 0, 0, b});
        geo(n).add_lwpolyline(v, uzavreta, VzorkaVykresu::vrstva(vrstva));
    }
    // A round hole drawn as a closed polyline of arcs: two half circles
    // (a POLYLINE) or four quarters (an LWPOLYLINE), with its centre cross.
    void kruh_lomenou(int n, double x, double y, double r, bool stvrtiny) {
        if (stvrtiny) {
            const double b = std::tan(std::atan(1.0) / 2.0);  // a quarter's bulge
            lomena_lw(n, {{x + r, y, b}, {x, y + r, b}, {x - r, y, b}, {x, y - r, b}}, true);
        } else {
            v.polyciara(geo(n), {{x - r, y, 1.0}, {x + r, y, 1.0}}, true, QStringLiteral("LE_ALL"));
        }
        v.ciara_typ(geo(n), x - r - 2, y, x + r + 2, y, QStringLiteral("LE_ALL"), QStringLiteral("STRICHPUNKT"));
        v.ciara_typ(geo(n), x, y - r - 2, x, y + r + 2, QStringLiteral("LE_ALL"), QStringLiteral("STRICHPUNKT"));
    }

    // A slot: two half circles of width d whose centres lie (dx, dy) apart.
    void slot(int n, double cx, double cy, double d, double dx, double dy = 0.0) {
        const double r = d / 2.0;
        const double ax = cx - dx / 2.0, ay = cy - dy / 2.0, bx = cx + dx / 2.0, by = cy + dy / 2.0;
        // Normal to the axis for the straight sides.
        const double l = std::hypot(dx, dy);
        const double nx = l > 0 ? -dy / l * r : 0.0, ny = l > 0 ? dx / l * r : r;
        v.polyciara(
            geo(n),
            {{ax - nx, ay - ny, 0.0}, {bx - nx, by - ny, 1.0}, {bx + nx, by + ny, 0.0}, {ax + nx, ay + ny, 1.0}}, true,
            QStringLiteral("LE_ALL"));
    }

    // A horizontal dimension: line at y, extension lines from y to y_ext at
    // xa and xb, the value text above the line.
    void kota_h(int n, const QString& hodnota, double xa, double xb, double y, double y_ext) {
        auto& b = novy(QStringLiteral("_D"), n);
        v.ciara(b, xa, y, xb, y, QStringLiteral("DIM49"));
        v.ciara(b, xa, y, xa, y_ext, QStringLiteral("DIM49"));
        v.ciara(b, xb, y, xb, y_ext, QStringLiteral("DIM49"));
        v.ciara(b, xa, y, xa + 2, y + 0.7, QStringLiteral("DIM49"));  // oblique arrow stroke
        v.text_vo_vrstve(b, hodnota, (xa + xb) / 2.0, y + 1, QStringLiteral("DIM49"));
    }
    void kota_v(int n, const QString& hodnota, double ya, double yb, double x, double x_ext) {
        auto& b = novy(QStringLiteral("_D"), n);
        v.ciara(b, x, ya, x, yb, QStringLiteral("DIM49"));
        v.ciara(b, x, ya, x_ext, ya, QStringLiteral("DIM49"));
        v.ciara(b, x, yb, x_ext, yb, QStringLiteral("DIM49"));
        v.text_vo_vrstve(b, hodnota, x - 1, (ya + yb) / 2.0, QStringLiteral("DIM49"));
    }
    // A description block with the given text pieces; a leader from
    // (lx, ly) when given.
    void popis(int n, const QStringList& kusy, std::optional<std::pair<double, double>> odkaz = std::nullopt) {
        auto& b = novy(QStringLiteral("SHAPE_"), n);
        double x = 0;
        for (const QString& k : kusy) v.text_vo_vrstve(b, k, 2000 + (x += 10), 2000, QStringLiteral("TXT"));
        if (odkaz)
            v.ciara(b, odkaz->first, odkaz->second, odkaz->first + 20, odkaz->second + 20, QStringLiteral("TXT"));
    }
    // A description block whose pieces stand at the places given (x, y:
    // the start of each piece's baseline, letters `vyska` high, turned by
    // `uhol` degrees), stored in the order given: TEXTs, or MTEXTs hung
    // from their top left corner; a piece of its own `mtext` an MTEXT whose
    // point (x, y) is its top, as a leader's note stands.
    struct Kus {
        QString text;
        double x = 0.0, y = 0.0;
        bool mtext = false;
    };
    void popis_na(int n, const std::vector<Kus>& kusy, bool mtext = false, double uhol = 0.0, double vyska = 2.5) {
        auto& b = novy(QStringLiteral("SHAPE_"), n);
        const double r = uhol * std::acos(-1.0) / 180.0;
        for (const Kus& k : kusy) {
            dxf::entities::AttrList a{{"layer", dxf::tags::Value(QStringLiteral("TXT"))}, {"rotation", uhol}};
            if (k.mtext) {
                a.push_back({"insert", dxf::tags::Vec3{k.x, k.y, 0}});
                a.push_back({"char_height", vyska});
                b.add_mtext(k.text, a);
            } else if (mtext) {
                a.push_back({"insert", dxf::tags::Vec3{k.x - vyska * std::sin(r), k.y + vyska * std::cos(r), 0}});
                a.push_back({"char_height", vyska});
                b.add_mtext(k.text, a);
            } else {
                a.push_back({"insert", dxf::tags::Vec3{k.x, k.y, 0}});
                a.push_back({"height", vyska});
                b.add_text(k.text, a);
            }
        }
    }
    // A description block holding one MTEXT.
    void popis_mtext(int n, const QString& text) {
        auto& b = novy(QStringLiteral("SHAPE_"), n);
        b.add_mtext(text, {{"insert", dxf::tags::Vec3{2010, 2000, 0}},
                           {"char_height", 2.5},
                           {"layer", dxf::tags::Value(QStringLiteral("TXT"))}});
    }
    // A description block with no text of its own, the description an
    // attribute of its block reference.
    void popis_atribut(int n, const QString& text) {
        const QString meno = QStringLiteral("SHAPE_") + QString::number(++dalsi_);
        v.blok(meno);
        dxf::entities::Insert* i = v.vloz(part(n), meno);
        i->add_attrib(QStringLiteral("POPIS"), text, {2010, 2000, 0});
    }
    // The standard description "(N", "x) PROFIL", "-", "L", "", "POS".
    void oznac(int n, int pocet, const QString& profil, const QString& dlzka, const QString& poz) {
        popis(n, {QStringLiteral("(%1").arg(pocet), QStringLiteral("x) ") + profil, QStringLiteral("-"), dlzka,
                  QString(), poz});
    }

    // Saves the sheet under `cesta` and returns the path.
    QString uloz(const QString& cesta) {
        v.uloz(cesta);
        return cesta;
    }

private:
    int dalsi_ = 0;
    dxf::entities::BaseLayout& novy(const QString& predpona, int n) {
        const QString meno = predpona + QString::number(++dalsi_);
        auto& b = v.blok(meno);
        v.vloz(part(n), meno);
        return b;
    }
};

}  // namespace drawing::testsupport
