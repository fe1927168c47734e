#pragma once
// The flame-cut part builder: one outer outline of a 1:1 flame-cutting file
// into one part record, in seventeen stages over one working context: the
// description and drawn size, the tube, the plate offset from the DXF
// origin, the order context, the record and the part kind (stages 1–7); the
// plate width check, the contours, slots, circles and drilling marks (8–12);
// the hole layers, leftover circles, final scale checks, bend risk and the
// face move (13–17). Every doubt becomes a sentence in `kontrola`,
// `varovania` or `info`; nothing is guessed silently.

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/rezy.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"
#include "order/vypalky_dxf/popis.hpp"
#include "order/vypalky_dxf/spracuj.hpp"

namespace drawing::prevod {
struct DiagnozaSluzby;
}

namespace order::vypalky_dxf::diel {

// What the order context adds to a part without profile and thickness.
struct KontextVypalku {
    QStringList info{}, varovania{}, kontrola{};
    // Hole diameters the part's sheet lists; absent when no sheet was read.
    std::optional<std::set<double>> popisy_dier{};
};
// The order context of a part: fills thickness, count and grade into the
// description where it finds them. Unset, it finds nothing.
using ZKontextu = std::function<KontextVypalku(const QString& path, const QString& stem, const QString& poradie,
                                               const Slucka& obrys, const std::vector<Slucka>& vnutri, PopisDielu& p)>;

// An accepted oval slot: its loop, the centres of its half circles, radius.
struct OvalDielu {
    const Slucka* s = nullptr;
    std::pair<double, double> c1{}, c2{};
    double rr = 0.0;
};

// The working values of one call, carried from stage to stage.
struct PracaDielu {
    const VstupDielu& v;
    const Slucka& obrys;
    ZKontextu z_kontextu;

    QString stem{};
    PopisDielu p{};
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, L = 0.0, W = 0.0;
    std::optional<drawing::diery::Rez> ro{};
    std::array<double, 4> uhly_rury{0.0, 0.0, 0.0, 0.0};
    bool odsadenie = false;
    double px = 0.0, py = 0.0;
    KontextVypalku kont{};
    std::optional<drawing::diery::Vysledok> r{};
    std::optional<double> t{};
    std::optional<std::pair<drawing::rezy::Rez, drawing::rezy::Rez>> sikme{};
    QString plocha_v = QStringLiteral("v");
    bool sirka_z_kresby = false;
    // Stages 8–12.
    std::optional<double> w{};
    double tol = 0.0;
    bool z_kotuca = false;
    QString mierka{};
    std::vector<OvalDielu> ovaly{};
    QStringList vrstvy_dier{};
    size_t n_kreslene = 0;
    int znacky_bodov = 0;
    std::vector<size_t> m8_diery{};  // indices into r->diery
};

// stages 1–7
// stages 8–12
// stages 13–17

// The driver's services with this builder and the given order context (by
// default the order around the file, through the project's own readers).
SluzbyVypalku sluzby_vypalkov(ZKontextu z_kontextu = {});

// Connects the flame-cut reader to the drawing converter's diagnosis.
void pripoj(drawing::prevod::DiagnozaSluzby& s, ZKontextu z_kontextu = {});

}  // namespace order::vypalky_dxf::diel
