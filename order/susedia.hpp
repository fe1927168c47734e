#pragma once
// The services of other readers that the drawing part tables, the order
// context and the manual cut-outs call (sheet labels and fields, label
// sheets, the flat reader's pipeline, projection and units, the Bocad test,
// Tekla drawings saved through DWG): one table of functions. A service that
// is not connected answers "nothing found" (no value, an empty list, false,
// no change), so a caller then goes on as if the drawing carried nothing of
// that kind. The engine's assembly (order::uplne_citacky) installs the
// table with every service connected; tests set one for one test with
// `ZmenaSusedov`.
//
// Services that the flat reader's own table already holds (the Advance
// Steel header of a one-part sheet, the Advance Steel profile notation, the
// views of a drawing and their extents) are taken from that table
// (flat/plochy/susedia.hpp), not declared twice.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/hook_table.hpp"
#include "drawing/diery/natocenie.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace order {

// One label of a plate or profile label sheet: the label's text and
// insertion point, its character height, the mark written beside it (""
// when none), the count and grade, and either the section and length of a
// profile label or the thickness and the two sides of a plate label; the
// scale of its field when a scale line stands under it.
struct Stitok {
    QString t;
    double x = 0.0, y = 0.0;
    double hgt = 3.0;
    QString poz{};
    int n = 0;
    QString akost{};
    QString profil{};
    double L = 0.0;
    double hr = 0.0, a = 0.0, b = 0.0;
    std::optional<double> mierka{};
    friend bool operator==(const Stitok&, const Stitok&) = default;
};

// One part field anchor of a sheet (a field heading, a position circle or
// an Advance Steel header): its kind ("diel", "zvarok", "ine"), the mark,
// the anchor point, the index of its description among the texts (absent
// when there is none), and for Advance Steel headers the profile text,
// count, grade and scale.
struct KotvaPola {
    QString druh;
    QString poz;
    double x = 0.0, y = 0.0;
    std::optional<int> popis{};
    QString profil{};
    int n = 0;
    QString akost{};
    double mierka = 0.0;
    friend bool operator==(const KotvaPola&, const KotvaPola&) = default;
};

// The closed plate outline of one view, straight from its lines and arcs:
// points (x, y, r) in mm counter-clockwise with the least x and y at 0, its
// width and height, and its holes (x, y, diameter).
struct ObrysPlechu {
    drawing::diery::Obrys body;
    double sirka = 0.0, vyska = 0.0;
    std::vector<std::array<double, 3>> diery{};
    // Drawn turned against the axes (sirka and vyska are the box round it).
    std::optional<drawing::diery::NatocenieObrysu> natocenie{};
};

// The line-weight facts of a whole sheet as the sheet-fields reading judges
// them.
struct FaktyListu {
    std::optional<int> hrana_lw{};
    std::optional<std::map<QString, int>> hrany_vrstiev{};
    flat::plochy::BezHrubok bez_hrubok{};
};

struct Susedia {
    // --- label sheets of plates and profiles --------------------------------
    std::function<std::vector<Stitok>(const flat::plochy::Texty&)> stitky_plechov;
    // (errors, warnings) of a reading, lower is better. Unconnected: 1000
    // errors for every record with an error, nothing else.
    std::function<std::pair<int, int>(const std::vector<drawing::diery::Vysledok>&)> skore_dielov;
    std::function<std::optional<ObrysPlechu>(const flat::plochy::Prvky&, double mierka)> obrys_z_prvkov;

    // --- multi-part sheet labels ---------------------------------------------
    // The Advance Steel field headers of a sheet; none when fewer than
    // `min_diely` of them are of kind "diel".
    std::function<std::optional<std::vector<KotvaPola>>(const flat::plochy::Texty&, int min_diely)> hlavicky_advance;
    std::function<std::vector<KotvaPola>(const flat::plochy::Texty&)> nadpisy_listu;
    std::function<std::vector<KotvaPola>(dxf::entities::Document&, const flat::plochy::Texty&)> kruzky_listu;

    // --- sheet fields ----------------------------------------------------------
    // The reference point of an entity (texts: the insertion point;
    // dimensions: the middle of their measured points; others: the centre of
    // their box). The guard's ChybaZlozitosti passes.
    std::function<std::optional<flat::plochy::Bod>(const dxf::entities::Entity&)> bod_entity;
    // The line-weight facts of a sheet split into part fields; none on any
    // other sheet.
    std::function<std::optional<FaktyListu>(const QString& path, dxf::entities::Document&, const flat::plochy::Jedn&)>
        polia_listu;
    // Brings the drawing to 1 : 1 by its dimensions; the scale found (1:
    // nothing changed).
    std::function<double(dxf::entities::Document&)> do_mierky_1_1;

    // --- the flat reader's pipeline --------------------------------------------
    // The part records of a flat drawing (a drawing drawn upright is turned
    // first); errors of the reading pass.
    std::function<std::vector<drawing::diery::Vysledok>(const QString& path, dxf::entities::Document&,
                                                        const flat::plochy::Jedn&, bool len_eur)>
        spracuj_otoc;
    // Turns the drawing back when its dimensions share a small rotation; the
    // angle (0: nothing turned).
    std::function<double(dxf::entities::Document&)> narovnaj;
    // Turns a part drawn upright by -90°.
    std::function<void(dxf::entities::Document&, double jednotka)> otoc_zvisly;

    // --- projection and drawing units ------------------------------------------
    // How many of the section's height and width a view shows at the scale of
    // the dimensions (0 to 2); none when the dimensions give no scale.
    std::function<std::optional<int>(dxf::entities::Document&, const drawing::diery::Rez&, double jednotka)>
        prierez_sedi;

    // --- the kind of a sheet ---------------------------------------------------
    // The kind of sheet the driver's dispatch reads the drawing at `path` as
    // (drawing::prevod::CitackaVykresu::druh of the entry that reads it:
    // "bocad", "tekla", "hicad", "plochy", "ine"); empty where it cannot say.
    std::function<QString(const QString& path)> druh_listu;
};

// Every hook of the table by name, in the order of the definition above,
// and whether it is set. A hook added to the table is named here too (the
// build checks the count), so the engine's assembly test sees it.
std::vector<std::pair<const char*, bool>> haky(const Susedia& s);

// The table in force (a caller holds it for the length of its call): a
// test's `ZmenaSusedov` while one lives, else the installed table.
std::shared_ptr<const Susedia> susedia();
// Installs the table of the process (the engine's assembly).
void nastav_susedov(Susedia s);

// Sets a table for as long as it lives and restores the one in force
// before; a table installed meanwhile stays installed underneath.
class ZmenaSusedov : public base::HookTable<Susedia>::ScopedSwap {
public:
    explicit ZmenaSusedov(Susedia s);
};

}  // namespace order
