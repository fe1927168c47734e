#pragma once
// Random flat sheets with known answers, for the generated test of the
// drawing converter's command and its benchmark: sheets of headed plates,
// label sheets, Advance Steel cells, a framed plate with its title block in
// any corner, flame-cut files, headings and labels asking for mirrored
// pieces, a plate read from its stored cut-out, flame-cut files whose name
// states their figures, HiCAD sheets; headed plates side by side as high as
// a long one (where an end view of it would stand); sizes, holes, counts and marks (some
// with a separator, "4-02") drawn at random, each part in model space or in
// a block (nested or not); on label and Advance sheets a text in a part's
// view stating one of its figures as the sheet does (its count, its
// thickness, its grade). Each sheet knows the parts it states; its damaged
// twin writes one figure of one part (a count, a thickness, a length, a
// mark) as a value no reader may take a number from, or that text in the
// view stating another figure, and knows that value. The check
// of a run reads the report and the NC1 files the command wrote: a sound
// sheet is every part written exactly and nothing else, a damaged one a row
// naming the value and every other part written exactly.
//
// The generator takes its own draws from the seed (no standard distribution,
// so a seed gives the same sheets with every standard library).

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "base/csv.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/testsupport/hicad_list.hpp"
#include "nc1/parser.hpp"
#include "order/tests/listy_plochych.hpp"

namespace listy::generator {

using Diera = std::array<double, 3>;  // x, y, Ø of the part
using DielPravdy = listy::Diel;

// One sheet: the file's name without its extension, its kind, the drawing,
// the parts it writes as stated, and the damaged value it writes (none for a
// sound sheet).
struct Harok {
    QString meno;
    QString druh;
    List list;
    std::vector<DielPravdy> diely;
    std::optional<QString> poskodene{};
    // The file's name when it is not the sheet's (a flame-cut file's name
    // states figures), and what stands beside the file (a stored cut-out),
    // written after it.
    QString subor{};
    std::function<void(const QString& cesta)> po{};
    // A HiCAD sheet is drawn here instead of in `list`.
    std::shared_ptr<drawing::testsupport::HicadList> hicad{};
};

// The values a damaged figure is written as: none of them is a count, and
// none but "2,5" a thickness.
inline const QStringList& POSKODENE() {
    static const QStringList l{QStringLiteral("1O"),    QStringLiteral("1 0"), QStringLiteral("8/10"),
                               QStringLiteral("10-12"), QStringLiteral("-10"), QStringLiteral("1e3"),
                               QString::fromUtf8("½"),  QStringLiteral("2,5"), QStringLiteral("zwei"),
                               QStringLiteral("3 x 2")};
    return l;
}

class Generator {
public:
    // The generator of the sheet numbered `cislo` of a run (its file's name
    // and its parts' marks are the run's own).
    Generator(std::uint64_t seed, int cislo) : g_(seed), t_(seed ^ 0x9e3779b97f4a7c15ULL), cislo_(cislo) {}

    int cislo(int a, int b) { return a + int(g_() % std::uint64_t(b - a + 1)); }
    bool mince(int percent) { return cislo(1, 100) <= percent; }
    template <class T>
    const T& jeden(const std::vector<T>& v) {
        return v[size_t(cislo(0, int(v.size()) - 1))];
    }
    // A new mark, unique in the run: four digits, or two groups joined by a
    // separator.
    QString znacka(bool oddelovac) {
        const int n = cislo_ * 8 + ++znacky_;
        if (!oddelovac) return QString::number(1000 + n);
        return QString::number(1 + n / 100) + QLatin1Char(jeden(std::vector<char>{'-', '.', '/'})) +
               QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
    }
    QString meno(const QString& druh) { return druh + QString::number(cislo_); }

    // The sheet of a kind (0 headed plates, 1 labels, 2 Advance Steel cells,
    // 3 a framed plate, 4 a flame-cut file, 5 headings or labels asking for
    // mirrored pieces, 6 a plate read from its stored cut-out, 7 a flame-cut
    // file whose name states its figures, 8 a HiCAD sheet); `poskodit`
    // damages one figure.
    Harok harok(int druh, bool poskodit) {
        switch (druh % DRUHOV) {
            case 0: return nadpisy(poskodit);
            case 1: return stitky(poskodit);
            case 2: return advance(poskodit);
            case 3: return ramik(poskodit);
            case 4: return vypalok(poskodit);
            case 5: return zrkadla(poskodit);
            case 6: return vykroj(poskodit);
            case 7: return meno_vypalku(poskodit);
            default: return hicad(poskodit);
        }
    }
    static constexpr int DRUHOV = 9;

private:
    std::mt19937_64 g_;
    // The draws of the figure texts in the views: a stream of their own, so
    // that the sheets a seed draws stay as they were without them.
    std::mt19937_64 t_;
    int cislo_ = 0, znacky_ = 0;

    int t_cislo(int a, int b) { return a + int(t_() % std::uint64_t(b - a + 1)); }
    bool t_mince(int percent) { return t_cislo(1, 100) <= percent; }
    // A text in a part's view stating one of its figures as the sheet does:
    // its count, its plate's thickness or its grade (where the sheet gives
    // one), in one of the forms the readers take; `zmen`: the same text
    // stating another figure. Sound and damaged sheets draw alike.
    QString text_v_pohlade(int ks, double t, const QString& akost, bool zmen) {
        const int druh = t_cislo(0, akost.isEmpty() ? 1 : 2), forma = t_cislo(0, 2), o = t_cislo(1, 4);
        if (druh == 0) {
            const QString n = QString::number(zmen ? ks + o : ks);
            return forma == 0   ? n + QLatin1Char('x')
                   : forma == 1 ? n + QStringLiteral(" Stk.")
                                : QStringLiteral("Qty: ") + n;
        }
        if (druh == 1) {
            const QString h = g(zmen ? t + o : t);
            return forma == 0   ? QStringLiteral("t=") + h
                   : forma == 1 ? QStringLiteral("Blech t=") + h
                                : QStringLiteral("Thickness: ") + h;
        }
        if (!zmen) return akost;
        return akost == QStringLiteral("S235JR") ? QStringLiteral("S355J2") : QStringLiteral("S235JR");
    }

    static QString g(double v) { return base::py::qfmt_g(v); }
    const QString& poskodene() { return POSKODENE()[size_t(cislo(0, int(POSKODENE().size()) - 1))]; }
    // The part whose figure a damaged sheet writes (a sound sheet draws it
    // too, so that a sheet and its damaged twin draw alike).
    int zvol(bool poskodit, int n) {
        const int i = cislo(0, n - 1);
        return poskodit ? i : -1;
    }
    // A damaged thickness: any damaged value but one that is a thickness
    // (and, written inside a section, "3 x 2" and "8/10", which make a
    // section of more figures there).
    QString poskodena_hrubka(bool v_profile = false) {
        QString v;
        do v = poskodene();
        while (v == QStringLiteral("2,5") ||
               (v_profile && (v == QStringLiteral("3 x 2") || v == QStringLiteral("8/10"))));
        return v;
    }

    // Holes of a part w × h (mm) on a grid of `krok`, at least `okraj` from
    // its edges and twice their diameter apart.
    std::vector<Diera> diery(double w, double h, int n, double okraj, double krok) {
        std::vector<Diera> out;
        for (int pokus = 0; pokus < 50 && int(out.size()) < n; ++pokus) {
            const double d = jeden(std::vector<double>{14, 18, 22});
            const int nx = int((w - 2 * okraj) / krok), ny = int((h - 2 * okraj) / krok);
            if (nx < 0 || ny < 0) break;
            const double x = okraj + krok * cislo(0, nx), y = okraj + krok * cislo(0, ny);
            bool volno = true;
            for (const Diera& o : out) volno = volno && std::hypot(o[0] - x, o[1] - y) >= 2 * std::max(d, o[2]);
            if (volno) out.push_back({x, y, d});
        }
        return out;
    }

    // Draws into a block (nested or not) when the dice say so.
    template <class F>
    void mozno_v_bloku(List& l, const QString& meno, F&& kresli) {
        if (!mince(30)) {
            kresli();
            return;
        }
        if (mince(50)) {
            const DoBloku vonku(l, meno + QStringLiteral("_O"));
            const DoBloku dnu(l, meno);
            kresli();
        } else {
            const DoBloku dnu(l, meno);
            kresli();
        }
    }

    Harok nadpisy(bool poskodit) {
        Harok h{meno(QStringLiteral("nadpisy")), QStringLiteral("nadpisy"), List{}, {}};
        const int n = cislo(2, 3);
        const int chybny = zvol(poskodit, n);
        const int pole = cislo(0, 2);  // the figure damaged: count, thickness, mark
        const QString zly_pocet = poskodene(), zla_hrubka = poskodena_hrubka();
        // The first two plates in a row: a long one, and beside it one as
        // high and as near as an end view of it would stand.
        const bool v_rade = mince(40);
        double v_prvej = 0;
        for (int i = 0; i < n; ++i) {
            const double x = 700.0 * i;
            double w = 10.0 * cislo(20, 50), v = 10.0 * cislo(10, std::min(22, int(w / 10) - 2));
            if (v_rade && i == 0) w = 10.0 * cislo(47, 50), v = v_prvej = 10.0 * cislo(10, 15);
            if (v_rade && i == 1) v = v_prvej, w = 10.0 * cislo(20, int(2 * v / 10));
            const double t = jeden(std::vector<double>{6, 8, 10, 12, 15, 20});
            const int ks = cislo(1, 40);
            QString z = znacka(mince(40));
            const std::vector<Diera> d = diery(w, v, cislo(1, 3), 30, 10);
            QString pocet = QString::number(ks) + QLatin1Char('x'), hrubka = g(t);
            const QString zla_znacka = QString::number(1 + i) + QStringLiteral(" 0") + QString::number(cislo(1, 9));
            if (i == chybny) {
                if (pole == 0) h.poskodene = zly_pocet, pocet = zly_pocet + QLatin1Char('x');
                else if (pole == 1)
                    h.poskodene = hrubka = zla_hrubka;
                else
                    h.poskodene = z = zla_znacka;
            }
            mozno_v_bloku(h.list, h.meno + QStringLiteral("_%1").arg(i), [&] {
                h.list.text(QStringLiteral("Pos. ") + z + QStringLiteral(" Blech t=") + hrubka +
                                QStringLiteral(" ... ") + pocet,
                            x, 30, 3.5);
                const double y0 = -20 - v;
                h.list.obdlznik(x, y0, x + w, y0 + v);
                for (const Diera& o : d) h.list.kruh(x + o[0], y0 + o[1], o[2] / 2);
                h.list.v.kota(h.list.m(), {x + w / 2, y0 - 30, 0}, {x, y0, 0}, {x + w, y0, 0});
                h.list.v.kota(h.list.m(), {x - 30, y0 + v / 2, 0}, {x, y0, 0}, {x, y0 + v, 0}, 90.0);
            });
            if (i != chybny) h.diely.push_back({h.meno + QLatin1Char('-') + z, ks, w, v, t, d});
        }
        return h;
    }

    Harok stitky(bool poskodit) {
        Harok h{meno(QStringLiteral("stitky")), QStringLiteral("stitky"), List{}, {}};
        const int n = cislo(3, 5);
        const int chybny = zvol(poskodit, n);
        const bool pocet_chybny = mince(50);
        const QString zly_pocet = poskodene(), zla_hrubka = poskodena_hrubka(true);
        const bool text_zmeneny = t_mince(30) && poskodit;
        for (int i = 0; i < n; ++i) {
            const double x = 100.0 * i;
            // A plate b long and a wide ("P t x a - b", b > a) drawn upright at
            // 1:10 (the view a/10 × b/10) with one hole at (cx, cy) of the view.
            // Written along its label's length, the view turned a quarter
            // clockwise: the hole at (10 cy, a − 10 cx) of a plate b × a.
            const double a = 10.0 * cislo(12, 30), b = a + 10.0 * cislo(5, 15);
            const double t = jeden(std::vector<double>{6, 8, 10, 12, 15});
            const int ks = cislo(1, 30);
            const QString z = znacka(false);
            const double d = jeden(std::vector<double>{14, 18, 22});
            const double cx = 0.5 * cislo(6, int(a / 5) - 6), cy = 0.5 * cislo(6, int(b / 5) - 6);
            QString pocet = QString::number(ks), hrubka = g(t);
            const bool v_pohlade = t_mince(35), zmeneny = i == chybny && text_zmeneny;
            const QString vt = text_v_pohlade(ks, t, QStringLiteral("S235JR"), zmeneny);
            if (zmeneny) {
                h.poskodene = vt;
            } else if (i == chybny) {
                if (pocet_chybny) h.poskodene = pocet = zly_pocet;
                else
                    h.poskodene = hrubka = zla_hrubka;
            }
            mozno_v_bloku(h.list, h.meno + QStringLiteral("_%1").arg(i), [&] {
                h.list.stitok(
                    x, 0, pocet + QStringLiteral("x P") + hrubka + QLatin1Char('x') + g(a) + QLatin1Char('-') + g(b),
                    z);
                const double y0 = -14 - b / 10;
                h.list.obdlznik(x, y0, x + a / 10, y0 + b / 10);
                h.list.kruh(x + cx, y0 + cy, d / 20);
            });
            if (v_pohlade || zmeneny) h.list.text(vt, x + a / 20, -14 - b / 20, 1.0);
            if (i != chybny) h.diely.push_back({z, ks, b, a, t, {{cy * 10, a - cx * 10, d}}});
        }
        return h;
    }

    Harok advance(bool poskodit) {
        Harok h{meno(QStringLiteral("ADV")), QStringLiteral("advance"), List{}, {}};
        const int n = cislo(2, 3);
        const int chybny = zvol(poskodit, n);
        const bool pocet_chybny = mince(50);
        const QString zly_pocet = poskodene(), zla_hrubka = poskodena_hrubka(true);
        const bool text_zmeneny = t_mince(30) && poskodit;
        for (int i = 0; i < n; ++i) {
            const double x = 320.0 * i;
            // A plate L × v at 1:10 in its cell, one hole.
            const double L = 100.0 * cislo(5, 20), v = 10.0 * cislo(6, 20);
            const double t = jeden(std::vector<double>{6, 8, 10, 12, 15});
            const int ks = cislo(1, 40);
            const QString z = znacka(false);
            const double y1 = -50.0 - cislo(0, 60), y0 = y1 - v / 10;
            const double d = jeden(std::vector<double>{14, 18, 22});
            const double hx = 0.5 * cislo(10, int(L / 5) - 10), hy = v / 20;
            QString pocet = QString::number(ks), hrubka = g(t);
            const bool v_pohlade = t_mince(35), zmeneny = i == chybny && text_zmeneny;
            const QString vt = text_v_pohlade(ks, t, QStringLiteral("S355J2"), zmeneny);
            if (zmeneny) {
                h.poskodene = vt;
            } else if (i == chybny) {
                if (pocet_chybny) h.poskodene = pocet = zly_pocet;
                else
                    h.poskodene = hrubka = zla_hrubka;
            }
            const std::string pc = (pocet + QLatin1Char('x')).toStdString(), zn = z.toStdString();
            const std::string pr =
                (QStringLiteral("PL ") + hrubka + QLatin1Char('x') + g(v) + QLatin1Char('x') + g(L)).toStdString();
            mozno_v_bloku(h.list, h.meno + QStringLiteral("_%1").arg(i), [&] {
                listy::advance_bunka(h.list, x, pc.c_str(), zn.c_str(), pr.c_str(),
                                     flat::plochy::Rozsah{20, y0, 20 + L / 10, y1});
                h.list.kruh(x + 20 + hx, y0 + hy, d / 20);
            });
            if (v_pohlade || zmeneny) h.list.text(vt, x + 20 + L / 20, y0 + v / 20, 1.0);
            if (i != chybny) h.diely.push_back({z, ks, L, v, t, {{hx * 10, hy * 10, d}}});
        }
        return h;
    }

    Harok ramik(bool poskodit) {
        Harok h{meno(QStringLiteral("ramik")), QStringLiteral("ramik"), List{}, {}};
        // A plate w × v at 1:10 with its holes, dimensioned by DIMENSION
        // entities, a frame around it and the title block in a corner.
        const double w = 10.0 * cislo(20, 40), v = 10.0 * cislo(10, std::min(25, int(w / 10) - 2));
        const double t = jeden(std::vector<double>{6, 8, 10, 12, 15});
        const int ks = cislo(1, 30);
        QString z = znacka(mince(40));
        const std::vector<Diera> d = diery(w, v, cislo(1, 3), 30, 10);
        QString pocet = QString::number(ks), hrubka = g(t);
        const int pole = cislo(0, 2);
        const QString zly_pocet = poskodene(), zla_hrubka = poskodena_hrubka(true);
        const QString zla_znacka = QStringLiteral("7 0") + QString::number(cislo(1, 9));
        if (poskodit) {
            if (pole == 0) h.poskodene = pocet = zly_pocet;
            else if (pole == 1)
                h.poskodene = hrubka = zla_hrubka;
            else
                h.poskodene = z = zla_znacka;
        }
        const std::array<std::pair<double, double>, 4> rohy{{{200, -60}, {200, 240}, {-90, 240}, {-90, -40}}};
        const auto roh = rohy[size_t(cislo(0, 3))];
        const double bx = roh.first, by = roh.second;
        auto kresli = [&] {
            List& l = h.list;
            l.obdlznik(-100, -100, 390, 250);
            l.obdlznik(0, 0, w / 10, v / 10);
            for (const Diera& o : d) l.kruh(o[0] / 10, o[1] / 10, o[2] / 20);
            l.v.kota(l.m(), {w / 20, -10, 0}, {0, 0, 0}, {w / 10, 0, 0}, 0.0, QStringLiteral("<>"),
                     {{"dimlfac", dxf::tags::Value(10.0)}});
            l.v.kota(l.m(), {-10, v / 20, 0}, {0, 0, 0}, {0, v / 10, 0}, 90.0, QStringLiteral("<>"),
                     {{"dimlfac", dxf::tags::Value(10.0)}});
            const QString blok[] = {QStringLiteral("Pos. ") + z,
                                    QStringLiteral("PL") + hrubka + QLatin1Char('*') + g(v), QStringLiteral("1:10"),
                                    QStringLiteral("QTY: ") + pocet};
            for (size_t i = 0; i < 4; ++i) l.text(blok[i], bx, by - 10 * double(i), 3.5);
        };
        if (mince(20)) {
            const DoBloku b(h.list, h.meno + QStringLiteral("_LIST"));
            kresli();
        } else {
            kresli();
        }
        if (!poskodit) h.diely.push_back({z, ks, w, v, t, d});
        return h;
    }

    Harok vypalok(bool poskodit) {
        Harok h{meno(QStringLiteral("V")), QStringLiteral("vypalok"), List{}, {}};
        // A plate W × v drawn 1:1 with its holes and captions.
        const double W = 10.0 * cislo(10, 40), v = 10.0 * cislo(6, std::min(30, int(W / 10) - 2));
        const double t = jeden(std::vector<double>{6, 8, 10, 12, 15});
        const int ks = cislo(1, 30);
        const std::vector<Diera> d = diery(W, v, cislo(1, 4), 20, 10);
        List& l = h.list;
        l.v.lwpoly(l.m(), {{0, 0}, {W, 0}, {W, v}, {0, v}}, true,
                   drawing::testsupport::PeroVykresu{QStringLiteral("0")});
        for (const Diera& o : d) l.v.kruh(l.m(), o[0], o[1], o[2] / 2);
        QString pocet = QString::number(ks), hrubka = g(t);
        const int forma = cislo(0, 3);  // how the count is written
        const bool pocet_chybny = mince(50), profil = mince(50);
        const QString zly_pocet = poskodene(), zla_hrubka = poskodena_hrubka(profil);
        if (poskodit) {
            if (pocet_chybny || forma == 3) h.poskodene = pocet = zly_pocet;
            else
                h.poskodene = hrubka = zla_hrubka;
        }
        QStringList texty;
        switch (forma) {
            case 0: texty << QStringLiteral("Qty: ") + pocet; break;
            // A word written as a count stands apart from its sign: "zwei x".
            case 1:
                texty << pocet + (pocet.contains(QRegularExpression(QStringLiteral("\\d"))) ? QStringLiteral("x")
                                                                                            : QStringLiteral(" x"));
                break;
            case 2: texty << pocet + QStringLiteral(" pcs"); break;
            default: texty << pocet + QStringLiteral(" + PL") + g(t) + QStringLiteral(" + S235JR"); break;
        }
        if (forma != 3)
            texty << (profil ? QStringLiteral("Profil: PL") + hrubka : QStringLiteral("Thickness: ") + hrubka);
        double y = std::min(40.0, v / 2);
        for (const QString& s : texty) l.v.text_na(l.m(), s, W / 4, y), y += 6;
        if (!poskodit) h.diely.push_back({h.meno, ks, W, v, t, d});
        return h;
    }

    // ---------------------------------------------------------------------
    // Mirror requests, stored cut-outs and flame-cut names

    // A request for m mirrored pieces after a count n, in a word and a unit
    // of the one list ("+ 3x spiegelbildlich", "(3 Stk. gespiegelt)", "3 off
    // opp. hand"); "und" only joins its own count (m = n). A plate's mirror
    // image is the plate turned over: its pieces join the part's count.
    QString ziadost(const QString& m, bool rovnaky) {
        const QString slovo = jeden(std::vector<QString>{
            QStringLiteral("spiegelbildlich"), QStringLiteral("gespiegelt"), QStringLiteral("mirrored"),
            QStringLiteral("zrkadlovo"), QStringLiteral("gegengleich"), QStringLiteral("opp. hand")});
        if (rovnaky && mince(20)) return QStringLiteral("und ") + slovo;
        const QString pocet =
            m + jeden(std::vector<QString>{QStringLiteral("x"), QStringLiteral(" Stk."), QStringLiteral(" off"),
                                           QStringLiteral(" pcs"), QStringLiteral(" ks")});
        return mince(25) ? QStringLiteral("(") + pocet + QLatin1Char(' ') + slovo + QLatin1Char(')')
                         : QStringLiteral("+ ") + pocet + QLatin1Char(' ') + slovo;
    }

    // Headings (as `nadpisy`) or labels (as `stitky`), one part asking for
    // mirrored pieces; the damaged twin writes the mirrored count damaged.
    Harok zrkadla(bool poskodit) {
        const bool nadpisy_listu = mince(50);
        Harok h{meno(QStringLiteral("zrk")), QStringLiteral("zrkadla"), List{}, {}};
        const int n = nadpisy_listu ? cislo(2, 3) : cislo(3, 4);
        const int ktory = cislo(0, n - 1);
        const QString zly = poskodene();
        for (int i = 0; i < n; ++i) {
            const int ks = cislo(1, 20), m = cislo(1, 20);
            const QString z = znacka(false);
            const double t = jeden(std::vector<double>{6, 8, 10, 12, 15});
            QString pripona;
            int spolu = ks;
            if (i == ktory) {
                if (poskodit) {
                    h.poskodene = zly;
                    pripona = QStringLiteral("+ ") + zly + QStringLiteral("x spiegelbildlich");
                } else {
                    const bool rovnaky = mince(30);
                    pripona = ziadost(QString::number(rovnaky ? ks : m), rovnaky);
                    spolu = ks + (rovnaky ? ks : m);
                }
            }
            if (nadpisy_listu) {
                const double x = 700.0 * i;
                const double w = 10.0 * cislo(20, 50), v = 10.0 * cislo(10, std::min(22, int(w / 10) - 2));
                const std::vector<Diera> d = diery(w, v, cislo(1, 3), 30, 10);
                h.list.text(QStringLiteral("Pos. ") + z + QStringLiteral(" Blech t=") + g(t) + QStringLiteral(" ... ") +
                                QString::number(ks) + QStringLiteral("x ") + pripona,
                            x, 30, 3.5);
                const double y0 = -20 - v;
                h.list.obdlznik(x, y0, x + w, y0 + v);
                for (const Diera& o : d) h.list.kruh(x + o[0], y0 + o[1], o[2] / 2);
                h.list.v.kota(h.list.m(), {x + w / 2, y0 - 30, 0}, {x, y0, 0}, {x + w, y0, 0});
                h.list.v.kota(h.list.m(), {x - 30, y0 + v / 2, 0}, {x, y0, 0}, {x, y0 + v, 0}, 90.0);
                if (!(poskodit && i == ktory)) h.diely.push_back({h.meno + QLatin1Char('-') + z, spolu, w, v, t, d});
            } else {
                const double x = 100.0 * i;
                const double a = 10.0 * cislo(12, 30), b = a + 10.0 * cislo(5, 15);
                const double dd = jeden(std::vector<double>{14, 18, 22});
                const double cx = 0.5 * cislo(6, int(a / 5) - 6), cy = 0.5 * cislo(6, int(b / 5) - 6);
                h.list.stitok(x, 0,
                              QString::number(ks) + QStringLiteral("x P") + g(t) + QLatin1Char('x') + g(a) +
                                  QLatin1Char('-') + g(b) +
                                  (pripona.isEmpty() ? QString() : QLatin1Char(' ') + pripona),
                              z);
                const double y0 = -14 - b / 10;
                h.list.obdlznik(x, y0, x + a / 10, y0 + b / 10);
                h.list.kruh(x + cx, y0 + cy, dd / 20);
                // Drawn upright as in `stitky`, written along the label's length.
                if (!(poskodit && i == ktory)) h.diely.push_back({z, spolu, b, a, t, {{cy * 10, a - cx * 10, dd}}});
            }
        }
        return h;
    }

    // A plate W × v drawn 1:1 with its holes and no description, read from
    // the user's stored cut-out around it: its header (mark, PL t * v, the
    // count in one form, grade, length, scale, thickness). The damaged twin
    // writes the header's count damaged.
    Harok vykroj(bool poskodit) {
        Harok h{meno(QStringLiteral("vyk")), QStringLiteral("vykroj"), List{}, {}};
        const double W = 10.0 * cislo(10, 40), v = 10.0 * cislo(6, std::min(30, int(W / 10) - 2));
        const double t = jeden(std::vector<double>{6, 8, 10, 12, 15});
        const int ks = cislo(1, 30);
        const QString z = znacka(false);
        const std::vector<Diera> d = diery(W, v, cislo(1, 3), 20, 10);
        h.list.obdlznik(0, 0, W, v);
        for (const Diera& o : d) h.list.kruh(o[0], o[1], o[2] / 2);
        QString pocet = jeden(std::vector<QString>{QStringLiteral("%1"), QStringLiteral("\"%1\""),
                                                   QStringLiteral("\"%1x\""), QStringLiteral("\"%1 Stk.\"")})
                            .arg(ks);
        if (poskodit) {
            h.poskodene = poskodene();
            pocet = QLatin1Char('"') + *h.poskodene + QLatin1Char('"');
        }
        const QString hlavicka =
            QStringLiteral(R"({"pozicia": "%1", "profil": "PL%2*%3", "pocet": %4, "akost": "S235JR", "dlzka": %5, )"
                           R"("mierka": 1, "plech_t": %2})")
                .arg(z, g(t), g(v), pocet, g(W));
        const QString obdlznik = QStringLiteral("[-5, -5, %1, %2]").arg(g(W + 5), g(v + 5));
        h.po = [hlavicka, obdlznik](const QString& cesta) {
            QFile dxf(cesta);
            if (!dxf.open(QIODevice::ReadOnly)) return;
            const QString sha1 =
                QString::fromLatin1(QCryptographicHash::hash(dxf.readAll(), QCryptographicHash::Sha1).toHex());
            QFile j(cesta + QStringLiteral(".vykroje.json"));
            if (!j.open(QIODevice::WriteOnly)) return;
            j.write(QStringLiteral(R"({"v": 1, "zdroj": {"sha1": "%1", "nazov": "%2"}, "diely": [{"id": "V1", )"
                                   R"("obdlzniky": [%3], "priradenie": "uzivatel", "hlavicka": %4}]})")
                        .arg(sha1, QFileInfo(cesta).fileName(), obdlznik, hlavicka)
                        .toUtf8());
        };
        if (!poskodit) h.diely.push_back({z, ks, W, v, t, d});
        return h;
    }

    // A flame-cut plate W × v drawn 1:1 whose file's name states its
    // thickness and count ("PL10-4ks", "PL10_4pcs", "PL10-4x", "10-plech-k4"),
    // beside texts that state some of them too, alike. The damaged twin
    // writes the name's count damaged, or a text's count that differs from
    // the name's.
    Harok meno_vypalku(bool poskodit) {
        Harok h{meno(QStringLiteral("mv")), QStringLiteral("meno výpalku"), List{}, {}};
        const double W = 10.0 * cislo(10, 40), v = 10.0 * cislo(6, std::min(30, int(W / 10) - 2));
        const double t = jeden(std::vector<double>{5, 6, 8, 10, 12, 15});
        const int ks = cislo(1, 30);
        const std::vector<Diera> d = diery(W, v, cislo(1, 4), 20, 10);
        List& l = h.list;
        l.v.lwpoly(l.m(), {{0, 0}, {W, 0}, {W, v}, {0, v}}, true,
                   drawing::testsupport::PeroVykresu{QStringLiteral("0")});
        for (const Diera& o : d) l.v.kruh(l.m(), o[0], o[1], o[2] / 2);
        // The name's count, damaged in a form a file's name can hold.
        QString n = QString::number(ks);
        const int pole = cislo(0, 1);  // damaged: the name's count, or a text's
        if (poskodit && pole == 0) {
            h.poskodene = jeden(std::vector<QString>{QStringLiteral("1O"), QStringLiteral("1e3"), QStringLiteral("½"),
                                                     QStringLiteral("2,5")});
            n = *h.poskodene;
        }
        const int forma = cislo(0, 3);
        const QString cislo_mena = QString::number(h.meno.mid(2).toInt());
        switch (forma) {
            case 0:
                h.subor = QStringLiteral("PL") + g(t) + QLatin1Char('-') + cislo_mena + QLatin1Char('-') + n +
                          QStringLiteral("ks");
                break;
            case 1: h.subor = QStringLiteral("PL") + g(t) + QLatin1Char('_') + n + QStringLiteral("pcs"); break;
            case 2:
                h.subor = QStringLiteral("BL") + g(t) + QLatin1Char('-') + cislo_mena + QLatin1Char('-') + n +
                          QLatin1Char('x');
                break;
            default:
                h.subor = QStringLiteral("%1-plech%2-k").arg(int(t), 2, 10, QLatin1Char('0')).arg(cislo_mena) + n;
                break;
        }
        if (forma == 1) h.subor += QLatin1Char('_') + cislo_mena;
        // The texts: the thickness, the count, both or none (a damaged name
        // keeps a text, so that the file is read as a flame-cut file).
        const int texty = poskodit ? cislo(1, 3) : cislo(0, 3);
        QStringList tx;
        if (texty & 1) tx << (mince(50) ? QStringLiteral("Thickness: ") + g(t) : QStringLiteral("Profil: PL") + g(t));
        if (texty & 2) {
            int k = ks;
            if (poskodit && pole == 1) {
                k = ks + cislo(1, 5);
                h.poskodene = QStringLiteral("Qty: ") + QString::number(k);
            }
            tx << QStringLiteral("Qty: ") + QString::number(k);
        } else if (poskodit && pole == 1) {
            h.poskodene = QStringLiteral("Qty: ") + QString::number(ks + 1);
            tx << *h.poskodene;
        }
        double y = std::min(40.0, v / 2);
        for (const QString& s : tx) l.v.text_na(l.m(), s, W / 4, y), y += 6;
        if (!poskodit) h.diely.push_back({h.subor, ks, W, v, t, d});
        return h;
    }

    // A HiCAD sheet of one to three flat bars, each drawn 1:1 as HiCAD draws
    // its views: the face view L × W with its holes (circles, polylines of
    // two half circles or lightweight polylines of four quarters, their
    // places dimensioned, or off the whole millimetre and measured from the
    // drawing), labelled itself or drawn under, above or far
    // below its labelled edge view L × t; the description written in any
    // form the reader takes. A damaged twin writes the count or the length
    // of one description as a value that is none.
    Harok hicad(bool poskodit) {
        using drawing::testsupport::HicadList;
        Harok h{meno(QStringLiteral("hicad")), QStringLiteral("hicad"), List{}, {}};
        h.hicad = std::make_shared<HicadList>();
        HicadList& l = *h.hicad;
        const int n = cislo(1, 3);
        const int chybny = zvol(poskodit, n);
        const bool pocet_chybny = mince(50);
        QString zly_pocet = poskodene(), zla_dlzka;
        do zla_dlzka = poskodene();
        while (zla_dlzka == QStringLiteral("2,5"));
        int pohlad = 0;
        for (int i = 0; i < n; ++i) {
            const double x0 = 3000.0 * i;
            const double L = 10.0 * cislo(30, 120), W = 10.0 * cislo(6, 20);
            const double t = jeden(std::vector<double>{6, 8, 10, 12, 15});
            const int ks = cislo(1, 40);
            const QString z = znacka(mince(40));
            std::vector<Diera> d = diery(L, W, cislo(1, 4), 25, 5);
            // Some holes stand half a millimetre off the whole millimetre
            // with no dimension at their place (so measured from the drawing),
            // where no other hole stands in their column.
            std::set<size_t> bez_koty;
            for (size_t k = 0; k < d.size(); ++k) {
                if (!mince(30)) continue;
                bool sama = true;
                for (size_t j = 0; j < d.size(); ++j) sama = sama && (j == k || std::fabs(d[j][0] - d[k][0]) >= 1.0);
                if (!sama) continue;
                d[k][0] += 0.5, d[k][1] += 0.5;
                bez_koty.insert(k);
            }
            QString pocet = QString::number(ks), dlzka = g(L);
            if (i == chybny) {
                if (pocet_chybny) h.poskodene = pocet = zly_pocet;
                else
                    h.poskodene = dlzka = zla_dlzka;
            }
            // The face view: its bottom at y0.
            const int tvar = cislo(0, 4);  // 0 labelled itself; under, above, 450 and 1200 below an edge view
            const int lic = ++pohlad;
            int popisany = lic;
            double y0 = 1000;
            if (tvar > 0) {
                popisany = ++pohlad;
                const double hy = 1000;  // the edge view's bottom
                l.obdlznik(popisany, x0, hy, x0 + L, hy + t);
                l.kota_h(popisany, g(L), x0, x0 + L, hy + t + 10, hy + t + 5);
                const double posun = std::vector<double>{100, -100, 450, 1200}[size_t(tvar - 1)];
                y0 = posun >= 0 ? hy - posun - W : hy + t - posun;
            }
            l.obdlznik(lic, x0, y0, x0 + L, y0 + W);
            for (const Diera& o : d) {
                const double cx = x0 + o[0], cy = y0 + o[1], r = o[2] / 2;
                switch (cislo(0, 2)) {
                    case 0: l.kruh(lic, cx, cy, r); break;
                    case 1: l.kruh_lomenou(lic, cx, cy, r, false); break;
                    default: l.kruh_lomenou(lic, cx, cy, r, true); break;
                }
            }
            // The overall length and the holes' places along it, the height
            // and the holes' heights.
            l.kota_h(lic, g(L), x0, x0 + L, y0 - 25, y0 - 5);
            std::set<double> xs{0.0}, ys{0.0};
            for (size_t k = 0; k < d.size(); ++k)
                if (!bez_koty.count(k)) xs.insert(d[k][0]), ys.insert(d[k][1]);
            for (auto a = xs.begin(), b = std::next(a); b != xs.end(); ++a, ++b)
                l.kota_h(lic, g(*b - *a), x0 + *a, x0 + *b, y0 - 15, y0 - 5);
            l.kota_v(lic, g(W), y0, y0 + W, x0 - 25, x0 - 5);
            for (auto a = ys.begin(), b = std::next(a); b != ys.end(); ++a, ++b)
                l.kota_v(lic, g(*b - *a), y0 + *a, y0 + *b, x0 - 15, x0 - 5);
            const QString profil = QStringLiteral("Fl ") + g(W) + QLatin1Char('x') + g(t);
            // The description's forms ("%1" the count, "%2" the section, "%3"
            // the length, "%4" the mark): in text pieces, one text, an MTEXT.
            static const std::vector<const char*> FORMY{
                "(%1x) %2 - %3 %4", "(%1X) %2 - %3 %4",     "( %1x %2 - %3 %4", "%1x %2 - %3 %4",
                "(%1×) %2 - %3 %4", "(%1 Stk.) %2 - %3 %4", "(%1x) %2 – %3 %4", "(%1x) %2 - %3 %4 S235JR"};
            const int forma = cislo(0, int(FORMY.size()) + 1);
            const auto text = [&](size_t k) { return QString::fromUtf8(FORMY[k]).arg(pocet, profil, dlzka, z); };
            if (forma == 0)
                l.popis(popisany, {QStringLiteral("(") + pocet, QStringLiteral("x) ") + profil, QStringLiteral("-"),
                                   dlzka, QString(), z});
            else if (forma <= int(FORMY.size()))
                l.popis(popisany, {text(size_t(forma - 1))});
            else
                l.popis_mtext(popisany, text(0));
            if (i != chybny) h.diely.push_back({z, ks, L, W, t, d});
        }
        return h;
    }
};

// The sheets of a seed: `na_druh` of each kind, sound or each with one
// figure damaged (the same sheets either way).
inline std::vector<Harok> harky_druhu(std::uint64_t seed, int druh, int n, bool poskodit);
inline std::vector<Harok> harky(std::uint64_t seed, int na_druh, bool poskodit) {
    std::vector<Harok> out;
    for (int druh = 0; druh < Generator::DRUHOV; ++druh)
        for (Harok& h : harky_druhu(seed, druh, na_druh, poskodit)) out.push_back(std::move(h));
    return out;
}

// `n` sheets of one kind of a seed, sound or each with one figure damaged.
inline std::vector<Harok> harky_druhu(std::uint64_t seed, int druh, int n, bool poskodit) {
    std::vector<Harok> out;
    for (int j = 0; j < n; ++j) {
        const int cislo = druh * n + j;
        Generator g(seed * 1000 + std::uint64_t(cislo), cislo);
        out.push_back(g.harok(druh, poskodit));
    }
    return out;
}

// The sheets written into `koren`, each in a folder of its own, so that no
// order context of another stands beside it.
inline void zapis(const std::vector<Harok>& hs, const QString& koren) {
    for (const Harok& h : hs) {
        const QString d = QDir(koren).filePath(h.meno);
        QDir().mkpath(d);
        const QString cesta = QDir(d).filePath((h.subor.isEmpty() ? h.meno : h.subor) + QStringLiteral(".dxf"));
        if (h.hicad) h.hicad->uloz(cesta);
        else
            h.list.uloz(cesta);
        if (h.po) h.po(cesta);
    }
}

// ---------------------------------------------------------------------------
// The check of a run

// The report a run wrote, its rows by the stem of their file.
inline std::map<QString, std::vector<std::map<QString, QString>>> riadky_podla_suboru(const QString& out) {
    std::map<QString, std::vector<std::map<QString, QString>>> m;
    QFile f(QDir(out).filePath(QStringLiteral("report.csv")));
    if (!f.open(QIODevice::ReadOnly)) return m;
    const std::vector<QStringList> z = base::csv::read_rows(QString::fromUtf8(f.readAll()));
    if (z.empty()) return m;
    for (size_t i = 1; i < z.size(); ++i) {
        std::map<QString, QString> r;
        for (qsizetype k = 0; k < z.front().size() && k < z[i].size(); ++k) r[z.front()[k]] = z[i][k];
        // By the sheet's folder (its file may be named otherwise).
        const QString subor = r[QStringLiteral("file")];
        const qsizetype lom = subor.lastIndexOf(QLatin1Char('/'));
        const QString priecinok = subor.left(lom);
        m[priecinok.mid(priecinok.lastIndexOf(QLatin1Char('/')) + 1)].push_back(std::move(r));
    }
    return m;
}

// What is wrong with the sheet's rows of a run into `out`: empty when every
// part the sheet states is written exactly, as the only NC1 files of the
// sheet, and (on a damaged sheet) a row names the damaged value.
inline QString chyby_harku(const Harok& h, const std::vector<std::map<QString, QString>>& riadky, const QString& out) {
    QStringList chyby;
    auto riadok = [](const std::map<QString, QString>& r) {
        return r.at(QStringLiteral("position")) + QStringLiteral(" [") + r.at(QStringLiteral("count")) +
               QStringLiteral("] ") + r.at(QStringLiteral("kontrola"));
    };
    std::set<QString> zapisane;
    for (const auto& r : riadky)
        if (!r.at(QStringLiteral("nc1")).isEmpty()) zapisane.insert(r.at(QStringLiteral("position")));
    for (const DielPravdy& d : h.diely) {
        const std::map<QString, QString>* r = nullptr;
        for (const auto& x : riadky)
            if (x.at(QStringLiteral("position")) == d.poz) r = &x;
        if (!r) {
            chyby << QStringLiteral("diel ") + d.poz + QStringLiteral(" nemá riadok");
            continue;
        }
        if (!r->at(QStringLiteral("kontrola")).isEmpty() || r->at(QStringLiteral("nc1")).isEmpty()) {
            chyby << QStringLiteral("diel ") + d.poz + QStringLiteral(" nezapísaný: ") + riadok(*r);
            continue;
        }
        QFile f(QDir(out).filePath(r->at(QStringLiteral("nc1"))));
        if (!f.open(QIODevice::ReadOnly)) {
            chyby << QStringLiteral("diel ") + d.poz + QStringLiteral(": NC1 sa nedá čítať");
            continue;
        }
        const nc1::Part p = nc1::parse_text(QString::fromUtf8(f.readAll()));
        std::multiset<std::tuple<double, double, double>> diery, ocak;
        for (const auto& o : p.holes) diery.insert({o.x, o.y, o.diameter});
        for (const auto& [x, y, dd] : d.diery) ocak.insert({x, y, dd});
        if (p.header.quantity != d.pocet || p.header.length != d.L || p.header.height != d.H ||
            p.header.web_thickness != d.t || diery != ocak)
            chyby << QStringLiteral("diel ") + d.poz +
                         QStringLiteral(": NC1 %1 ks %2 × %3 t %4, %5 dier; čaká sa %6 ks %7 × %8 t %9, %10 dier")
                             .arg(p.header.quantity)
                             .arg(p.header.length)
                             .arg(p.header.height)
                             .arg(p.header.web_thickness)
                             .arg(p.holes.size())
                             .arg(d.pocet)
                             .arg(d.L)
                             .arg(d.H)
                             .arg(d.t)
                             .arg(d.diery.size());
        zapisane.erase(d.poz);
    }
    for (const QString& z : zapisane) chyby << QStringLiteral("zapísaný diel navyše: ") + z;
    if (h.poskodene) {
        bool menuje = false;
        for (const auto& r : riadky) menuje = menuje || r.at(QStringLiteral("kontrola")).contains(*h.poskodene);
        if (!menuje) chyby << QStringLiteral("žiadny riadok nemenuje „") + *h.poskodene + QStringLiteral("“");
    } else if (riadky.size() != h.diely.size()) {
        QStringList vsetky;
        for (const auto& r : riadky) vsetky << riadok(r);
        chyby << QStringLiteral("riadkov %1, dielov %2: ").arg(riadky.size()).arg(h.diely.size()) +
                     vsetky.join(QStringLiteral(" | "));
    }
    return chyby.join(QStringLiteral("; "));
}

}  // namespace listy::generator
