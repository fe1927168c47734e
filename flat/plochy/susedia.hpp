#pragma once
// The flat-drawing reader's neighbours that live in other units or above
// this folder (sheet labels and Advance Steel headers, scale from a
// cross-section, drawing part tables): one table of functions.
// A neighbour that is not connected answers "nothing found" (no value, an
// empty list, false), so the reader then goes on as if the drawing carried
// nothing of that kind. The table starts with the neighbours of this
// library connected (sheet labels, projection and units, sheet fields); the
// engine's assembly (order::uplne_citacky) installs it with those above it;
// tests set a table for one test with `ZmenaSusedov`.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/hook_table.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}
namespace tekla {
struct TPohlad;
}

namespace flat::plochy {

// The scale module's tolerances: independent measurements of one drawing's
// scale agree within TOL_REL of their median; a measured scale within
// TOL_SNAP of a standard scale is that scale.
inline constexpr double TOL_REL = 0.005;
inline constexpr double TOL_SNAP = 0.002;
// The beginning of the method text of a scale taken from the drawn section
// (the reader tells it from the scale taken from the views' heights).
inline const QString PREDPONA_Z_PRIEREZU = QStringLiteral("mierka z prierezu");

// The agreement of a drawn cross-section with a catalogue section: the
// scale factor (real size over drawn size), whether it is a standard scale,
// the measurements that agreed (name, drawn value, factor), the deviation
// and a description.
struct ZhodaPrierezu {
    double k = 0.0;
    bool bezna = false;
    std::vector<std::tuple<QString, double, double>> merania{};
    double odchylka = 0.0;
    QString popis{};
};

struct Susedia {
    // --- sheet labels and Advance Steel headers -----------------------------
    // Whether the drawing is a flame-cutting file whatever its lines'
    // weights (no dimension, no scale but 1:1, every line closed into the
    // plate's loops, its texts a cutting file's captions): no flat drawing.
    std::function<bool(const dxf::entities::Document&)> vypalok_kazdej_hrubky;
    // The position balloons of a multi-part sheet: (anchors, number of balloons).
    std::function<std::pair<std::vector<KotvaListu>, int>(dxf::entities::Document&, const Texty&)> kruzky_listu;
    // The single Advance Steel part header of a one-part sheet (none when
    // there is none or more than one).
    std::function<std::optional<AdvanceHlavicka>(const Texty&)> hlavicka_advance_detail;
    // Whether the texts hold at least `min_diely` Advance Steel part headers.
    std::function<bool(const Texty&, int min_diely)> hlavicky_advance;
    // The sheet's Advance Steel bill: (the assembly's own row, the part rows).
    std::function<std::pair<std::optional<RiadokTabulky>, std::vector<RiadokTabulky>>(
        dxf::entities::Document&, const QString& path, const AdvanceHlavicka&)>
        kusovnik_advance;
    // An Advance Steel profile text in the converter's notation.
    std::function<QString(const QString&)> profil_advance;
    // The split of a sheet by its position descriptions, or an error text.
    std::function<std::variant<std::vector<CastListu>, QString>(dxf::entities::Document&, const Texty&,
                                                                const std::vector<std::pair<QString, Bod>>&, double)>
        casti_listu;

    // --- view detection -----------------------------------------------------
    // Replacements of the view detection of flat/kresba/pohlady (tests give a part
    // its views without drawing them); empty: the real one.
    std::function<std::vector<Prvky>(dxf::entities::Document&, const std::vector<Kota>&)> pohlady;
    std::function<std::optional<Rozsah>(const Prvky&)> rozsah;

    // --- scale from a cross-section -----------------------------------------
    // (scale, is standard): a standard scale when within TOL_SNAP of one.
    std::function<std::pair<double, bool>(double)> zaokruhli_mierku;
    // The scale from the drawn cross-section / from the main views' heights;
    // none when the drawing does not show it.
    std::function<std::optional<double>(const std::vector<Prvky>&, const drawing::diery::Rez&, const std::vector<Rozsah>&)>
        mierka_z_prierezu;
    std::function<std::optional<double>(const std::vector<Prvky>&, const std::vector<Rozsah>&, const drawing::diery::Rez&)>
        mierka_z_pohladov;
    // The single EN 10056-1 thickness of an a x a angle at which every
    // measurement of the drawn section agrees (a given scale must agree
    // too): (thickness, match, reason of a failure).
    std::function<std::tuple<std::optional<double>, std::optional<ZhodaPrierezu>, QString>(
        const std::vector<Prvky>&, double a, std::optional<double> mierka, const std::vector<Rozsah>&)>
        hrubka_uholnika_z_prierezu;

    // --- drawing part tables --------------------------------------------------
    // Every part row the drawing itself carries (grid tables give `zdroj`
    // "tabuľka"); may raise on a damaged drawing.
    std::function<std::vector<RiadokTabulky>(dxf::entities::Document&, const QString& path)> riadky_tabuliek;
    // The sheet's own parts table held against the records its headings gave
    // (their positions `predpona` and the row's mark).
    std::function<void(std::vector<drawing::diery::Vysledok>&, const std::vector<RiadokTabulky>&,
                       const QString& predpona)>
        proti_tabulke_nadpisov;

    // --- the flat pipeline's further neighbours ------------------------------
    // Subsystems 61 to 67, 72 and 74 and the part interpreter. An empty member
    // answers "nothing found"; one that changes views leaves them as they are.

    // Advance Steel assembly and grating sheets: one record saying why no NC1
    // is made; empty for any other drawing.
    std::function<std::vector<drawing::diery::Vysledok>(const QString& path, dxf::entities::Document&)> advance_zostava;
    // Drawing units: (millimetres per drawing unit, note, the document to
    // read: a copy in millimetres for a drawing in other units).
    std::function<std::tuple<double, QString, drawing::diely::Dokument>(const drawing::diely::Dokument&,
                                                                           const QString& path, const QString& profil)>
        jednotka;
    // Text far larger than paper size: (the document to read, a note).
    std::function<std::pair<drawing::diely::Dokument, QString>(const drawing::diely::Dokument&, const QString& path)>
        velke_pismo;
    // Sheets of balloons, position headings or several Advance Steel headers,
    // each field read on its own; none when the drawing is no such sheet.
    std::function<std::optional<std::vector<drawing::diery::Vysledok>>(const QString& path, dxf::entities::Document&,
                                                                       const Jedn&, bool len_eur)>
        list_dielov;
    // The part labels of a plate or profile label sheet (records the label
    // reader alone reads) and that reader.
    std::function<std::vector<std::any>(const Texty&)> stitky_plechov;
    std::function<std::vector<drawing::diery::Vysledok>(const QString& path, dxf::entities::Document&, const Texty&,
                                                        const std::vector<std::any>& stitky, const Jedn&, bool len_eur)>
        list_plechov;
    // A part whose description is an Advance Steel part header.
    std::function<std::vector<drawing::diery::Vysledok>(const QString& path, dxf::entities::Document&, const Texty&,
                                                        const std::optional<std::vector<Prvky>>& cast, const Jedn&,
                                                        bool len_eur, const Hlavicka&, const AdvanceHlavicka&)>
        diel_advance;
    // The rows of the drawing's grid part tables (may raise), and the rows of
    // its parts lists headed "Poz. / Ks / …" (each its cell texts).
    std::function<std::vector<RiadokTabulky>(dxf::entities::Document&)> tabulka_dielov;
    std::function<std::vector<QStringList>(dxf::entities::Document&)> kusovnik_riadky;

    // Fillets: sharp corners where oblique cuts meet root fillets or rounded
    // corners; flange ends inside the length; split oblique edges joined.
    std::function<Prvky(const Prvky&, const QString& code, double h, double b, double tw, double tf, double r,
                        double mierka, QStringList& info)>
        ostre_rohy;
    std::function<Prvky(const Prvky&, const QString& code, double h, double tf, double r, double mierka,
                        QStringList& info)>
        konce_zaoblenia;
    std::function<Prvky(const Prvky&, double mierka)> zluc_sikme;

    // Views: a plate drawn without a part table (index of the face view,
    // thickness, width in mm); dimensions given to views within a reach; the
    // length of a dimension chain across the part; the view record.
    std::function<std::optional<std::tuple<int, double, double>>(const std::vector<Rozsah>&, double mierka)> plech;
    std::function<std::vector<std::vector<Kota>>(const std::vector<Kota>&, const std::vector<Rozsah>&, double dosah)>
        prirad_koty;
    std::function<std::optional<double>(const std::vector<Kota>&, double x0, double x1, double mierka)> dlzka_z_retaze;
    std::function<std::shared_ptr<tekla::TPohlad>(const QString& vid, const Prvky&, const std::vector<Kota>&,
                                                  const QStringList& znacky)>
        tpohlad;

    // Projection and units: an angle described without its thickness; the
    // scale of a drawing without dimensions; the projection (its letter, the
    // signs found in order, the front view); the front view of a column of
    // views; views moved to European positions; faces no view shows.
    std::function<std::optional<std::pair<QString, QString>>(const Texty&, const std::vector<Prvky>&,
                                                             const std::vector<Rozsah>&, double mierka)>
        uholnik_bez_hrubky;
    std::function<std::pair<std::optional<double>, QString>(const std::vector<Rozsah>&, double L, const QString& code,
                                                            double h, double b)>
        mierka_z_kresby;
    std::function<std::tuple<std::optional<QString>, std::vector<std::pair<QString, QString>>, std::optional<int>>(
        const std::vector<Prvky>&, const std::vector<Rozsah>&, const QString& code, double h, double b, double tw,
        double tf, double mierka)>
        premietanie;
    std::function<std::optional<int>(const std::vector<Rozsah>&, double h, double mierka)> celny_v_stlpci;
    std::function<std::pair<std::vector<Prvky>, std::vector<std::vector<Kota>>>(
        const std::vector<Prvky>&, const std::vector<std::vector<Kota>>&, const std::vector<Rozsah>&,
        std::optional<int> celny)>
        na_europske;
    std::function<QStringList(const std::vector<Prvky>&, const std::vector<Rozsah>&, const QString& code, double h,
                              double b, double tw, double tf, double mierka)>
        neurcene_plochy;

    // Scale: the scale as text ("1:10", "2:1"); the scale from the drawn
    // section (its method text begins with PREDPONA_Z_PRIEREZU) or the
    // main views' heights, refused when the drawn length does not fit a
    // given length: (scale, method text, reason of a failure).
    std::function<QString(double)> text_mierky;
    std::function<std::tuple<std::optional<double>, QString, QString>(const std::vector<Prvky>&,
                                                                      const std::vector<Rozsah>&, const drawing::diery::Rez&,
                                                                      std::optional<double> dlzka)>
        mierka_z_profilu;

    // The part drawing interpreter (empty: this build's interpreter).
    std::function<void(drawing::diery::Vysledok&, const std::vector<std::shared_ptr<tekla::TPohlad>>&,
                       std::optional<double> mierka, int desatinne)>
        spracuj_diel;
};

// Every hook of the table by name, in the order of the definition above,
// and whether it is set. A hook added to the table is named here too (the
// build checks the count), so the engine's assembly test sees it.
std::vector<std::pair<const char*, bool>> haky(const Susedia& s);

// The table with the neighbours that live in this library connected; the
// assembly of the engine adds those above it.
Susedia vlastne_susedia();

// The table in force (a reader holds it for the length of its call, so a
// replacement meanwhile does not change it under its feet): a test's
// `ZmenaSusedov` while one lives, else the installed table.
std::shared_ptr<const Susedia> susedia();
// Installs the table of the process (the engine's assembly).
void nastav_susedov(Susedia s);

// Sets a table for as long as it lives and restores the one in force
// before; a table installed meanwhile stays installed underneath.
class ZmenaSusedov : public base::HookTable<Susedia>::ScopedSwap {
public:
    explicit ZmenaSusedov(Susedia s);
};

}  // namespace flat::plochy
