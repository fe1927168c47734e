#pragma once
// The small rules that the flat-drawing reader's driver, its check of
// dimension objects against the drawing, its QUENSAR assembly test and its
// single-part reader apply inside their loops, with the messages they write.
// Each is one pass over data the caller holds; none keeps or changes
// anything.

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

// ---------------------------------------------------------------------------
// The driver of a sheet.

// A part-position caption: the position written after a position word and
// the insertion point of its text.
struct Popiska {
    QString pozicia;
    double x = 0.0, y = 0.0;
    friend bool operator==(const Popiska&, const Popiska&) = default;
};

// The refusal of a split that cannot be made: "na liste je N dielov (first
// six positions) — rozdelenie pohľadov nejednoznačné (reason), ručne".
QString text_rozdelenie_nejednoznacne(const QStringList& poz, const QString& dovod);

// ---------------------------------------------------------------------------
// The check of dimension objects against the drawing.

// One measurement of the drawing scale: its label ("A" section, "B" view
// heights, "C" length), the scale and its description.
struct Meranie {
    QString znacka;
    double mierka = 0.0;
    QString popis;
    friend bool operator==(const Meranie&, const Meranie&) = default;
};

// The three descriptions.
QString popis_prierezu(const QString& profil);
QString popis_pohladov(const QString& profil);
QString popis_dlzky(double dlzka_kreslena, double L);

// ---------------------------------------------------------------------------
// The QUENSAR assembly test. `peciatka` is the first stamp text ("MATERIAL
// LIST FOR ..."), `hlavicka_part` the first "PART" heading.

// Whether a text is the stamp / the PART heading (trimmed, upper case).
bool je_peciatka_quensar(const QString& t);
bool je_hlavicka_part(const QString& t);
// The check message of an assembly sheet.
QString text_zostava_quensar(const QString& znacka, const QStringList& polozky);

// ---------------------------------------------------------------------------
// The single-part reader.

// The messages.
QString text_viac_poctov(const std::vector<int>& pocet_nejasny);
QString text_ine_pocty(const std::vector<int>& pocet_ine, int pocet);
QString text_profil_mimo_tabulky(const QString& oznacenie);
QString text_premietanie(const std::vector<std::pair<QString, QString>>& znaky_p);
QString text_neurcene_plochy(const QStringList& neurc, const QString& code);
extern const QString INFO_KONCOVY_POHLAD;

}  // namespace flat::plochy
