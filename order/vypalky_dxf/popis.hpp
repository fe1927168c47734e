#pragma once
// The description of one flame-cut part as its captions state it: the
// classified text lines beside the outline folded into position, count,
// profile, grade, thickness and the bare marks. The first line that gives a
// field wins; later ones never overwrite it (a count that is no count of
// pieces is kept as its line and gives no count).

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "order/vypalky_dxf/vypalky_dxf.hpp"

namespace order::vypalky_dxf {

// Every field is present only when some line gave it.
struct PopisDielu {
    std::optional<QString> poz = std::nullopt;
    std::optional<int> pocet = std::nullopt;
    std::optional<QString> profil = std::nullopt;
    std::optional<QString> akost = std::nullopt;
    std::optional<double> hrubka = std::nullopt;
    std::optional<QStringList> znacky = std::nullopt;
    // The bare marks the mark's reading did not take ("10mm" beside "Pos:
    // 12", or several of them): texts that state nothing read of the part.
    QStringList nevzate{};
    // The title block's fields that state nothing of the part (the drawer,
    // the date, the sheet), each as "TAG: value".
    QStringList polia{};
    // The line of the first count that is no count of pieces (0, no number,
    // beyond any count); `pocet` is then absent.
    std::optional<QString> pocet_text = std::nullopt;
    // The line of a thickness that cannot be read ("Thickness: 1O"); `hrubka`
    // is then absent.
    std::optional<QString> hrubka_text = std::nullopt;
    // The line of a position caption whose mark is no mark ("Pos: 4 02");
    // `poz` is then absent.
    std::optional<QString> poz_text = std::nullopt;
    // The plate's length a length line states ("L=300", "Length: 300 mm"),
    // in millimetres, with its line and its figure as written; the line of
    // one that states no length (`dlzka` then absent); the lines of the first
    // length and of every later one that differs.
    std::optional<double> dlzka = std::nullopt;
    QString dlzka_riadok{}, dlzka_zapis{};
    std::optional<QString> dlzka_text = std::nullopt;
    QStringList ine_dlzky{};
    // The lines of the first count and of every later one that differs
    // from it, when one does: the count is then unclear.
    QStringList ine_pocty{};
    // Likewise for the thickness, stated by a thickness line or by a plate
    // designation.
    QStringList ine_hrubky{};
    // Why the grade is unclear, when the texts state grades that are not one
    // ("uvádza rôzne akosti (…)"); empty otherwise.
    QString ine_akosti{};
    // The mirrored pieces a count line asks for after its count ("Qty: 2 +
    // 2 Stk. spiegelbildlich"), or the line with the reason when the
    // request's count is none ("+ zwei Stk. spiegelbildlich").
    std::optional<int> zrkadlo = std::nullopt;
    std::optional<QString> zrkadlo_chyba = std::nullopt;
    bool zrkadlo_z_poctu = false;  // the mirrored pieces are a share of the count ("Qty: 4, davon 2x …")
    friend bool operator==(const PopisDielu&, const PopisDielu&) = default;
};

}  // namespace order::vypalky_dxf
