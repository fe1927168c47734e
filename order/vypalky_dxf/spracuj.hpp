#pragma once
// The flame-cut reader's entry: every outer outline of a 1:1 flame-cutting
// file with its captions is one part; a drawing that is not such a file
// gives no parts. The driver builds the containment tree of the closed
// loops, merges identical outlines, gives every text to a part, hands each
// part to the part builder and adds the doubts that concern the whole file.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diery/natocenie.hpp"
#include "drawing/diery/vysledok.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"
#include "order/vypalky_dxf/povodny.hpp"
#include "order/vypalky_dxf/povodny_detail.hpp"

namespace dxf::entities {
class Document;
}

namespace order::vypalky_dxf {

// What the part builder gets for one outer outline.
struct VstupDielu {
    QString path;
    const Slucka* obrys = nullptr;
    std::vector<Slucka> vnutri{};  // loops directly inside the outline
    std::vector<BodVypalku> body{};
    std::vector<BodVypalku> kriziky{};
    std::vector<TextVypalku> texty{};
    QString poradie{};  // "-1", "-2", … with several outlines, else ""
    std::vector<double> priemery{};
    double pismo = 0.0;
    QStringList prazdne{};
    // A plate drawn turned against the axes, given turned back into its own
    // frame (its outline, inner loops and points): its turn, and the region
    // it was drawn in.
    std::optional<drawing::diery::NatocenieObrysu> natocenie{};
    std::array<double, 4> oblast{};
};

// The services the driver calls; tests put fakes in. An unset `diel` is
// refused (base::Error) when a part is to be built.
struct SluzbyVypalku {
    std::function<drawing::diery::Vysledok(const VstupDielu&)> diel;
    std::function<QString(const QString& path, const Slucka& obrys, int n_vnutri, PamatSurodencov* pamat)> povodny =
        [](const QString& p, const Slucka& o, int n, PamatSurodencov* m) { return _povodny_export(p, o, n, m); };
    std::function<std::optional<RozborVypalku>(const dxf::entities::Document&, bool, QStringList*, QStringList*)>
        rozbor = [](const dxf::entities::Document& d, bool h, QStringList* n, QStringList* i) {
            return order::vypalky_dxf::rozbor(d, h, n, i);
        };
};

// The part records of the file, or [] when it is no flame-cutting file.
// Without a document the file is read through the per-run cache. Errors of
// reading and of the services pass.
std::vector<drawing::diery::Vysledok> spracuj(const QString& path, const dxf::entities::Document* doc,
                                              const SluzbyVypalku& sluzby);

// Outline signature: segment count, |area| to whole mm², width and height
// to 0.1 mm, the sorted |areas| of the direct children.
struct Podpis {
    int useky = 0;
    double plocha = 0.0, sirka = 0.0, vyska = 0.0;
    std::vector<double> deti{};
    friend bool operator==(const Podpis&, const Podpis&) = default;
};

}  // namespace order::vypalky_dxf
