#pragma once
// A test-only builder of Tekla view records: solid, hidden and axis lines,
// outlines with breaks (gap-end verticals and teeth, as the export draws
// them), arcs, hole groups (circles, crosses, edge-on hole edges, ovals),
// horizontal and vertical dimensions, hole and countersink marks, and the
// real view model (`Pohlad11`) over the record. Coordinates are drawn sheet
// units; a view drawn at 1:n has real mm = drawn × n.
//
//   auto v = StavbaPohladu("1").obrys(0, 0, 300, 16, {{140, 141}}).diera(20, 8, 9).kota_x(0, 300, 3000, -5).ptr();
//   Pohlad11 p = model(v, 10);

#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"

namespace tekla::testy {

inline const QString SKRYTA = QStringLiteral("DASHED");
// Tekla writes centre lines as DASHDOT3 / CENTER; plain DASHDOT is no axis.
inline const QString OS = QStringLiteral("DASHDOT3");

using Bod2 = std::pair<double, double>;

class StavbaPohladu {
public:
    explicit StavbaPohladu(QString vid = QStringLiteral("1")) { v_.vid = std::move(vid); }

    // --- lines -------------------------------------------------------------
    StavbaPohladu& ciara(double x1, double y1, double x2, double y2, const QString& lt = {}) {
        v_.segs.push_back({x1, y1, x2, y2, lt});
        return *this;
    }
    StavbaPohladu& skryta(double x1, double y1, double x2, double y2) { return ciara(x1, y1, x2, y2, SKRYTA); }
    StavbaPohladu& os(double x1, double y1, double x2, double y2) { return ciara(x1, y1, x2, y2, OS); }
    // Consecutive lines through the points; closed back to the first one
    // when `zavreta`.
    StavbaPohladu& lomena(std::initializer_list<Bod2> body, bool zavreta = false, const QString& lt = {}) {
        return lomena(std::vector<Bod2>(body), zavreta, lt);
    }
    StavbaPohladu& lomena(const std::vector<Bod2>& body, bool zavreta = false, const QString& lt = {}) {
        for (std::size_t i = 0; i + 1 < body.size(); ++i)
            ciara(body[i].first, body[i].second, body[i + 1].first, body[i + 1].second, lt);
        if (zavreta && body.size() > 2) ciara(body.back().first, body.back().second, body[0].first, body[0].second, lt);
        return *this;
    }
    // A rectangle: bottom, right, top, left edge.
    StavbaPohladu& obdlznik(double x0, double y0, double x1, double y1, const QString& lt = {}) {
        return lomena({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, lt);
    }
    // A part outline x0..x1 × y0..y1 whose bottom and top edges are broken at
    // each gap (left, right). A gap up to 12 drawn units wide gets the
    // export's break symbol: gap-end verticals reaching 2 units beyond the
    // outline and zig-zag teeth growing from their ends (the view model
    // removes the teeth); a wider gap is left bare.
    StavbaPohladu& obrys(double x0, double y0, double x1, double y1, const std::vector<Bod2>& zlomy = {}) {
        for (double y : {y0, y1}) {
            double x = x0;
            for (const auto& [a, b] : zlomy) {
                ciara(x, y, a, y);
                x = b;
            }
            ciara(x, y, x1, y);
        }
        ciara(x0, y0, x0, y1);
        ciara(x1, y0, x1, y1);
        for (const auto& [a, b] : zlomy)
            if (b - a <= 12.0) znak_zlomu(a, b, y0, y1);
        return *this;
    }
    // The break symbol of a narrow gap a..b over heights y0..y1 alone.
    StavbaPohladu& znak_zlomu(double a, double b, double y0, double y1) {
        const double w = b - a;
        ciara(a, y0 - 2, a, y1 + 2);
        ciara(b, y0 - 2, b, y1 + 2);
        ciara(a, y1 + 2, a - w, y1 + 3);
        ciara(a - w, y1 + 3, b + w, y1 + 4);
        ciara(b, y0 - 2, b + w, y0 - 3);
        ciara(b + w, y0 - 3, a - w, y0 - 4);
        return *this;
    }

    // --- arcs --------------------------------------------------------------
    // Degrees, counter-clockwise a0 -> a1.
    StavbaPohladu& obluk(double cx, double cy, double r, double a0, double a1) {
        v_.arcs.push_back({cx, cy, r, a0, a1});
        return *this;
    }

    // --- hole groups ---------------------------------------------------------
    // Groups get ids 1, 2, ... in the order they are added unless given one.
    StavbaPohladu& skupina(Bolt b) {
        if (!b.id) b.id = ++id_;
        v_.bolty.push_back(std::move(b));
        return *this;
    }
    // A round hole of diameter d seen face-on (one circle of its own group).
    StavbaPohladu& diera(double cx, double cy, double d, const QString& lt = {}) {
        Bolt b;
        b.kruhy.push_back({cx, cy, d / 2, lt});
        return skupina(std::move(b));
    }
    // Several equal holes in one group.
    StavbaPohladu& diery(const std::vector<Bod2>& stredy, double d, const QString& lt = {}) {
        Bolt b;
        for (const auto& [x, y] : stredy) b.kruhy.push_back({x, y, d / 2, lt});
        return skupina(std::move(b));
    }
    // A hole seen edge-on: its two edges at x ± d/2 from ya to yb.
    StavbaPohladu& diera_z_boku(double x, double d, double ya, double yb) {
        Bolt b;
        b.ciary.push_back({x - d / 2, ya, x - d / 2, yb});
        b.ciary.push_back({x + d / 2, ya, x + d / 2, yb});
        return skupina(std::move(b));
    }
    // A bolt-axis line only (a group without circles), from (x1, y1) to (x2, y2).
    StavbaPohladu& os_skrutky(double x1, double y1, double x2, double y2) {
        Bolt b;
        b.ciary.push_back({x1, y1, x2, y2});
        return skupina(std::move(b));
    }
    // A hole drawn as a cross: four arms from `od` to `po` out from the centre.
    StavbaPohladu& kriz(double cx, double cy, double od, double po) {
        Bolt b;
        b.ciary = {{cx, cy - po, cx, cy - od}, {cx, cy + od, cx, cy + po}, {cx - po, cy, cx - od, cy},
                   {cx + od, cy, cx + po, cy}};
        return skupina(std::move(b));
    }
    // A slot: two half arcs of radius d/2 at centres (x1, y) and (x2, y)
    // joined by straight edges, in one group.
    StavbaPohladu& oval(double x1, double x2, double y, double d) {
        Bolt b;
        const double r = d / 2;
        b.ciary = {{x1, y - r, x2, y - r}, {x1, y + r, x2, y + r}};
        b.oblukyg = {{x1, y, r}, {x2, y, r}};
        b.obluky = 2;
        return skupina(std::move(b));
    }

    // --- dimensions ------------------------------------------------------------
    // A horizontal dimension between drawn x a and b, its line at height y.
    StavbaPohladu& kota_x(double a, double b, double hodnota, double y = -5) {
        Kota k;
        k.hodnota = hodnota;
        k.a = {std::min(a, b), 0.0};
        k.b = {std::max(a, b), 0.0};
        k.vodorovna = true;
        k.ciara = y;
        v_.koty.push_back(k);
        return *this;
    }
    // A vertical dimension between drawn y a and b, its line at x.
    StavbaPohladu& kota_y(double a, double b, double hodnota, double x = -5) {
        Kota k;
        k.hodnota = hodnota;
        k.a = {0.0, std::min(a, b)};
        k.b = {0.0, std::max(a, b)};
        k.vodorovna = false;
        k.ciara = x;
        v_.koty.push_back(k);
        return *this;
    }
    // A chain of horizontal dimensions through the drawn x, values at scale s.
    StavbaPohladu& retaz_x(const std::vector<double>& xs, double s, double y = -5) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) kota_x(xs[i], xs[i + 1], std::round((xs[i + 1] - xs[i]) * s), y);
        return *this;
    }

    // --- texts and the rest ---------------------------------------------------
    StavbaPohladu& znacka_diery(const QString& text) {
        v_.znacky_dier.push_back(text);
        return *this;
    }
    StavbaPohladu& znacka_diery(const QString& text, double x, double y) {
        v_.znacky_dier.push_back(text);
        v_.znacky_dier_geo.push_back({text, x, y});
        return *this;
    }
    StavbaPohladu& zahlbenie(std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia> z) {
        v_.zahlbenia.push_back(std::move(z));
        return *this;
    }
    StavbaPohladu& diel(const QString& pozicia, const QString& profil, double dlzka = 0.0) {
        v_.pozicia = pozicia;
        v_.profil = profil;
        v_.dlzka = dlzka;
        return *this;
    }
    StavbaPohladu& blok(const QString& meno) {
        v_.bloky.push_back(meno);
        return *this;
    }
    StavbaPohladu& elipsa(double x0, double y0, double x1, double y1) {
        if (!v_.elipsy) v_.elipsy.emplace();
        v_.elipsy->push_back({x0, y0, x1, y1});
        return *this;
    }
    // Direct access for what the methods above do not cover.
    TPohlad& zaznam() { return v_; }

    // The record (a copy; the builder can go on).
    TPohlad pohlad() const { return v_; }
    // The record as the views travel: a shared pointer of its own.
    TPohladPtr ptr() const { return std::make_shared<TPohlad>(v_); }

private:
    TPohlad v_;
    int id_ = 0;
};

// The real view model over a shared view at scale s (real mm per drawn unit);
// it keeps the view alive and removes break teeth from its lines.
inline Pohlad11 model(const TPohladPtr& v, double s) { return Pohlad11(v, s); }
inline std::shared_ptr<Pohlad11> model_ptr(const TPohladPtr& v, double s) { return std::make_shared<Pohlad11>(v, s); }

// The view and its model together.
struct PohladSModelom {
    TPohladPtr tv;
    std::shared_ptr<Pohlad11> p;
};
inline PohladSModelom s_modelom(const StavbaPohladu& b, double s) {
    TPohladPtr v = b.ptr();
    return {v, model_ptr(v, s)};
}

}  // namespace tekla::testy
