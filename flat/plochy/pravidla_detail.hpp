#pragma once
// The internal helpers of flat/plochy/ behind pravidla.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/pravidla.hpp"

namespace flat::plochy {

// Whether the texts hold a title block's designation head (hlava_nazvu:
// "DESIGNATION", or another designation caption of the one list beside a
// count column's head): a title block that keeps the sheet in one piece.
bool _nadpis_designation(const Texty& texty);
// The distinct positions of the captions, in the order of their first one.
QStringList _rozne_pozicie(const std::vector<Popiska>& popisky);
// "diely " + the positions of the parts without a profile (in the order of
// `casti`) + " bez popisu profilu".
QString _dovod_bez_profilu(const std::vector<CastListu>& casti, const QStringList& s_profilom);

// The drawn width of the widest view (max x1 - x0); `rozsahy` must not be empty.
double _najsirsi(const std::vector<Rozsah>& rozsahy);
// Whether any scale departs from k0 by more than TOL_REL (exactly 0.5 % agrees).
bool _nesuhlasia(const std::vector<double>& ks, double k0);
// The middle value (the mean of the two middle ones for an even count); 0
// for none.
double _median(std::vector<double> hodnoty);
// The descriptions joined with "; ".
QString _popisy_merani(const std::vector<Meranie>& merania);
// Whether the length measurement "C" is among them.
bool _ma_c(const std::vector<Meranie>& merania);

// The assembly mark written beside the stamp: the first trimmed text on the
// stamp's line (|dy| < 3.0) right of it that is one to three ASCII letters
// and one to four digits; "" when none.
QString _znacka_pri_peciatke(const Texty& tx, const TextovyZaznam& peciatka);
// The mark in the stamp's own text (group 1 of "ASSEMBLY\s*:?\s*(\S+)?").
std::optional<QString> _znacka_v_peciatke(const QString& text_peciatky);
// The texts of the parts-table band below the heading, in the order of `tx`:
// -9 h < y - hy < -0.5 h and x >= heading x - 3 h (h = the heading's height,
// 2.5 when 0).
Texty _pas_tabulky(const Texty& tx, const TextovyZaznam& hlavicka_part);
// The band's rows, top first: sorted by y descending (stable), a record joins
// the last row when it lies within 0.6 h of that row's first record's y;
// each row's records sorted by x ascending.
std::vector<Texty> _riadky_tabulky(const Texty& pas, double h);
// Whether a cell after a row's first one names a known section ("," read as ".").
bool _ma_bunku_profilu(const Texty& riadok);
// The marks of the part rows, top first; a row whose mark begins "TOTAL"
// ends the table.
QStringList _znacky_dielov(const std::vector<Texty>& riadky);
// The number of assemblies: the first digits-only text (1 to 4 digits) on
// the stamp's line right of it, else 1. The count written in the stamp's own
// text ("MATERIAL LIST FOR 3 ASSEMBLY: K14") comes first.
int _pocet_pri_peciatke(const Texty& tx, const TextovyZaznam& peciatka);

// Whether one extent, grown by 2 on every side, holds both measured points.
bool _vlastna_kota(const Kota& k, const std::vector<Rozsah>& rz_c);
// The counts as plain numbers joined with ", ".
QString _texty_poctov(const std::vector<int>& pocty);
// The first designation PROFIL_RE finds in the texts, or "".
QString _prve_oznacenie(const Texty& texty);
// The non-zero heights, ascending.
std::vector<double> _vysky_pisma(const Texty& texty);
// The least reach for assigning dimensions to views that the drawing's
// typical lettering asks for: with q = the middle height (index n / 2) ÷ 2.5,
// 80 × q ÷ mierka when q ÷ mierka > 1.5; none otherwise.
std::optional<double> _dosah_podla_pisma(const Texty& texty, double mierka);
// The projection signs, "description → európske / americké", joined "; ".
QString _texty_znakov(const std::vector<std::pair<QString, QString>>& znaky_p);
// The names of the faces no view shows, for the profile code, joined " ani ".
QString _nazvy_plocha(const QStringList& neurc, const QString& code);
int _pocet_oblukov(const Prvky& pohlad);
int _pocet_vodorovnych(const std::vector<Kota>& koty);
bool _ma_kruh(const Prvky& pohlad);
// The length tolerance of the main view: 0.1 + 0.05 n_k mm, n_k = 1 with an
// overall dimension, else max(1, horizontal dimensions of the main view).
double _tol_dlzky(bool ma_celkovu, const std::vector<Kota>& koty_hlavneho);
// Whether view i shows the section in the one orientation (w against b, v
// against h, within 1.0 mm) with enough arcs (4 for "I", 2 otherwise).
bool _prierez_pohlad(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, int i, double mierka, double b,
                     double h, const QString& code);
// The end views of an I or U part (other than the main view, no circle, the
// section in either orientation within 1.0 mm, enough arcs), ascending.
std::vector<int> _koncove_pohlady(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, int hlavny,
                                  double mierka, double b, double h, const QString& code);
// The views in reading order: the main view, then the others but the end
// views by decreasing drawn width (stable).
std::vector<int> _poradie(int n, int hlavny, const std::vector<int>& prierezy, const std::vector<Rozsah>& rozsahy);

// The count warnings of a part description: the several counts none of which
// belongs to the part, else (a count read from a loose text) the other
// counts beside the one written.
void _varovania_poctov(const Hlavicka& hl, int pocet, QStringList& varovania);

}  // namespace flat::plochy
