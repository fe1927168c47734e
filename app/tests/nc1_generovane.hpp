#pragma once
// Generated NC1 plates for the NC1-to-STEP program, from a seed: sound ones
// over the space its reading takes (a header of 24 rows or without its four
// free text rows, every figure in each form a header takes whole, a metric
// or an inch designation with its fractions, an outline or none, round
// holes, block lines with blanks around them or a comment before them),
// each with its volume by hand; and their twins with one item damaged: the
// length written as no figure, or the line of the outline's or the holes'
// block written otherwise (letter case, blanks, punctuation, letters of
// another script, full-width letters, invisible characters, a zero for the
// O, a combining mark, missing), each with the lines whose loss its record
// must name.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include <QByteArray>
#include <QString>

namespace nc1_generovane {

// A sound plate: its file's name and text, its volume in mm3.
struct Diel {
    QString meno;
    QByteArray text;
    double objem = 0.0;
};

// A twin with one item damaged: its file's name and text, what was damaged,
// and what its record must name: for the length, the header's sentence
// (`veta`); for a block line, one of the lines `riadky` (the damaged line
// and the first of the rows it heads).
struct Dvojca {
    QString meno;
    QByteArray text;
    QString co;
    QString veta;
    std::vector<int> riadky;
};

struct Sada {
    std::vector<Diel> zdrave;
    std::vector<Dvojca> poskodene;
};

// The forms a block line is written otherwise; "%1" is the line's first
// letter, "%2" its second. Empty: the line is missing.
struct Forma {
    const char* meno;
    const char* vzor;
};
inline const std::vector<Forma>& formy() {
    static const std::vector<Forma> f = {
        {"missing", ""},
        {"small", "\\l1\\l2"},
        {"first-small", "%1\\l2"},
        {"second-small", "\\l1%2"},
        {"blank", "%1 %2"},
        {"two-blanks", "%1  %2"},
        {"tab", "%1\t%2"},
        {"full-stop", "%1%2."},
        {"inner-stop", "%1.%2"},
        {"colon", "%1%2:"},
        {"hyphen", "%1-%2"},
        {"underscore", "%1_%2"},
        {"quoted", "'%1%2'"},
        {"cyrillic", "\\c1\\c2"},
        {"cyrillic-second", "%1\\c2"},
        {"greek", "\\g1\\g2"},
        {"full-width", "\\w1\\w2"},
        {"bom", "\xEF\xBB\xBF%1%2"},
        {"zero-width-space", "%1\xE2\x80\x8B%2"},
        {"zero-width-joiner", "%1%2\xE2\x80\x8D"},
        {"word-joiner", "\xE2\x81\xA0%1%2"},
        {"soft-hyphen", "%1\xC2\xAD%2"},
        {"left-to-right-mark", "\xE2\x80\x8E%1%2"},
        {"combining-mark", "%1\xCC\x81%2"},
        {"zero-for-o", "%10"},
    };
    return f;
}

namespace detail {

// A letter of a block head in another script or width, UTF-8.
inline QByteArray pismeno(char c, char kde) {
    const QByteArray latin(1, c);
    if (kde == 'l') return latin.toLower();
    // Cyrillic, Greek and full-width letters that look like A, K, B, O.
    struct P {
        char c;
        const char *cyr, *gr, *w;
    };
    static const P t[] = {{'A', "\xD0\x90", "\xCE\x91", "\xEF\xBC\xA1"},
                          {'K', "\xD0\x9A", "\xCE\x9A", "\xEF\xBC\xAB"},
                          {'B', "\xD0\x92", "\xCE\x92", "\xEF\xBC\xA2"},
                          {'O', "\xD0\x9E", "\xCE\x9F", "\xEF\xBC\xAF"}};
    for (const P& p : t)
        if (p.c == c) return kde == 'c' ? p.cyr : kde == 'g' ? p.gr : p.w;
    return latin;
}

// The head ("AK", "BO") written in the form.
inline QByteArray hlavicka(const Forma& f, const char* head) {
    QByteArray out;
    for (const char* p = f.vzor; *p; ++p) {
        if (*p == '%' && (p[1] == '1' || p[1] == '2')) {
            out += head[p[1] - '1'];
            ++p;
        } else if (*p == '\\' && p[1] && (p[2] == '1' || p[2] == '2')) {
            out += pismeno(head[p[2] - '1'], p[1]);
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace detail

// `dosky` plates from `seed`, each sound and with its twins: its length
// damaged, and its outline's or holes' block line in every form (the
// missing line only where the block is the first, whose rows then stand
// outside any block; behind another block they would be that block's).
inline Sada sada(std::uint64_t seed, int dosky) {
    constexpr double PI = std::numbers::pi;
    std::mt19937_64 rnd(seed);
    const auto ktory = [&](std::uint64_t n) { return rnd() % n; };
    // A figure in one of the forms a header takes whole.
    const auto forma = [&](double v) -> QByteArray {
        const bool cele = v == std::round(v);
        switch (ktory(6)) {
            case 0: return cele ? QByteArray::number(v, 'f', 0) : QByteArray::number(v, 'g', 12);
            case 1: return cele ? QByteArray::number(v, 'f', 0) + "." : QByteArray::number(v, 'f', 3);
            case 2: return "+" + QByteArray::number(v, 'g', 12);
            case 3: return QByteArray::number(v, 'f', 3);
            case 4: return QByteArray::number(v / 100, 'g', 12) + "e2";
            default: return " " + QByteArray::number(v, 'g', 12) + " ";
        }
    };
    // Metric and inch designations: the name and the thickness in mm.
    struct Plech {
        const char* meno;
        double t;
    };
    static const Plech plechy[] = {
        {"PL%1", 0},         {"BL%1", 0},        {"PL1/4", 6.35}, {"PL 3/8\"", 9.525}, {"PL1/2", 12.7},
        {"FL5/8X6", 15.875}, {"PL3/4\"", 19.05}, {"PL1", 25.4},   {"PL1-1/4", 31.75},  {"PL 1 1/2\"", 38.1},
    };
    Sada out;
    const std::vector<Forma>& fs = formy();
    for (int i = 0; i < dosky; ++i) {
        const double L = 200 + 10 * double(ktory(60)), h = 100 + 10 * double(ktory(30));
        const Plech& pl = plechy[ktory(std::size(plechy))];
        const double t = pl.t > 0 ? pl.t : 6 + 2 * double(ktory(8));
        const QByteArray meno = QByteArray(pl.meno).replace("%1", QByteArray::number(t));
        const bool plna = ktory(2) == 0;   // the full header, or without its free text rows
        const bool obrys = ktory(3) != 0;  // an outline, or the header's rectangle alone
        QByteArray bo;
        double diery = 0;
        const int n = 1 + int(ktory(5));
        for (int k = 0; k < n; ++k) {
            const double d = 10 + 2 * double(ktory(6)), x = 40 + (L - 80) * k / n, y = h / 2;
            bo += "  v " + QByteArray::number(x, 'f', 2) + " " + QByteArray::number(y, 'f', 2) + " " +
                  QByteArray::number(d, 'f', 2) + "\n";
            diery += PI * d * d / 4 * t;
        }
        const QByteArray hlava = "ST\n  Z1\n  V1\n  F1\n  G" + QByteArray::number(i) + "\n  S235JR\n  " +
                                 QByteArray::number(1 + ktory(9)) + "\n  " + meno + "\n  B\n  ";
        QByteArray chvost = "\n  " + forma(h) + "\n  " + forma(t) + "\n  " + forma(t) + "\n  " + forma(t) +
                            "\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n";
        if (plna) chvost += "  -\n  -\n  -\n  -\n";
        const int za_hlavickou = plna ? 26 : 22;  // the first line after the header
        const QByteArray ak = "  v 0.00 0.00 0.00\n  v " + QByteArray::number(L) + " 0.00 0.00\n  v " +
                              QByteArray::number(L) + " " + QByteArray::number(h) + " 0.00\n  v 0.00 " +
                              QByteArray::number(h) + " 0.00\n  v 0.00 0.00 0.00\n";
        // Sound block lines: blanks around them, a comment before one.
        const QByteArray okolo[] = {"", "  ", "\t", " \xC2\xA0"};
        const auto riadok = [&](const char* head) {
            return okolo[ktory(4)] + QByteArray(head) + okolo[ktory(4)] + "\n";
        };
        const QByteArray komentar = ktory(3) == 0 ? QByteArray("** the holes\n") : QByteArray();
        const QByteArray bloky = (obrys ? riadok("AK") + ak : QByteArray()) + komentar + riadok("BO") + bo;
        const QString stem = QStringLiteral("g%1").arg(i);
        out.zdrave.push_back({stem + ".nc1", hlava + forma(L) + chvost + bloky + "EN\n", L * h * t - diery});

        // The length written so that it is no figure.
        const QByteArray zle[] = {QByteArray::number(L).replace('0', 'O'), QByteArray::number(L, 'f', 2) + "u",
                                  "1." + QByteArray::number(L).rightJustified(3, '0').right(3) + ",5"};
        const QByteArray zly = zle[ktory(3)];
        out.poskodene.push_back({stem + "_dlzka.nc1",
                                 hlava + zly + chvost + bloky + "EN\n",
                                 QStringLiteral("length"),
                                 "Hlavicka: necitatelne cislo '" + QString::fromLatin1(zly) + "' v riadku 9 (dlzka)",
                                 {}});
        // A block line written otherwise: the outline's or the holes'.
        for (const Forma& f : fs) {
            const bool na_ak = obrys && ktory(2) == 0;
            const bool prvy = na_ak || !obrys;
            if (QByteArray(f.vzor).isEmpty() && !prvy) continue;
            const QByteArray zlom =
                QByteArray(f.vzor).isEmpty() ? QByteArray() : detail::hlavicka(f, na_ak ? "AK" : "BO") + "\n";
            const QByteArray b = na_ak ? zlom + ak + komentar + riadok("BO") + bo
                                       : (obrys ? riadok("AK") + ak : QByteArray()) + komentar + zlom + bo;
            // The damaged line's number, and its first row's.
            const int pred = na_ak ? 0 : (obrys ? 6 : 0) + (komentar.isEmpty() ? 0 : 1);
            const int line = za_hlavickou + pred;
            out.poskodene.push_back({QStringLiteral("%1_%2_%3.nc1").arg(stem, na_ak ? "ak" : "bo", f.meno),
                                     hlava + forma(L) + chvost + b + "EN\n",
                                     QStringLiteral("%1 line %2").arg(na_ak ? "AK" : "BO", f.meno),
                                     QString(),
                                     {line, line + 1}});
        }
    }
    return out;
}

}  // namespace nc1_generovane
