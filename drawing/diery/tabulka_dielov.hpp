#pragma once
// A row of a parts table held against the part record it states: the one
// comparison of every reader that holds a drawn or listed row against its
// part (the sheet's account over any reader's records, Tekla's single-part
// list), each difference naming both figures.

#include <optional>

#include <QString>
#include <QStringList>

#include "drawing/diery/vysledok.hpp"

namespace drawing::diery {

// What a row's cells state of its part; a cell that states nothing is empty.
struct RiadokDielov {
    QString znacka{};
    QString profil{};
    std::optional<int> pocet{};
    std::optional<double> dlzka{};
    QString akost{};
    // The reader's notes on cells that state no figure ("… neudáva …").
    QStringList poznamky{};
};

// Two statements of one length (a plate's thickness or width alike): each
// rounds the one length to its last digit, so they agree within the coarser
// rounding (`neistota_koty`: a whole figure half a millimetre, "300.5" a
// twentieth), never farther.
bool dlzky_sedia(double a, double b);

// The row against the part: its count, section, a plate's thickness, width
// and length (a plate's width and length may stand either way round), any
// other section's length, and its grade (spellings of one steel agree; a
// side that states none is not held). Each difference as "počet 7 ks, diel
// má 3 ks", "dĺžka 301 mm, diel má 300 mm"; the row's notes of cells that
// state no figure first. Empty: the row states its part.
QStringList rozdiely_riadku(const RiadokDielov& t, const Vysledok& r);

// A part of a sheet whose own parts table lists its mark in none of its
// rows: the two statements of the sheet disagree on its parts, the record's
// error quoting the marks the table lists (`znacky`, as written). Every
// reader that holds a table against its parts names it in these words, so
// that `mimo_tabulky_pomenovany` finds it named already.
QString mimo_tabulky(const QString& pozicia, const QStringList& znacky);
bool mimo_tabulky_pomenovany(const Vysledok& r);

}  // namespace drawing::diery
