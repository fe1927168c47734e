#include "viewer/nc1_kreslenie/nc1_text.hpp"

#include <cmath>
#include <optional>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "viewer/nc1_kreslenie/format.hpp"

namespace viewer::nc1_kreslenie {

namespace {

bool is_block_name(const QString& line) {
    return line.size() == 2 && line[0] >= QLatin1Char('A') && line[0] <= QLatin1Char('Z') &&
           line[1] >= QLatin1Char('A') && line[1] <= QLatin1Char('Z');
}

bool is_face(const QString& token) {
    return token == QLatin1String("v") || token == QLatin1String("o") || token == QLatin1String("u") ||
           token == QLatin1String("h");
}

std::optional<double> warning_number(const QString& text) {
    auto v = base::py::parse_finite(text.toStdString());
    return v;
}

}  // namespace

Varovania filtruj_varovania(const Part& part) {
    static const QRegularExpression pattern(
        QStringLiteral("AK (\\w+): y_(max|min) (-?[\\d.]+) presahuje ocakavany rozmer (-?[\\d.]+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    Varovania out;
    for (const QString& w : part.warnings) {
        const auto m = pattern.match(w, 0, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) {
            out.chyby.append(w);
            continue;
        }
        const QString face = m.captured(1);
        const auto value = warning_number(m.captured(3));
        const auto expected = warning_number(m.captured(4));
        if (!value || !expected) {  // a number the reader never writes: keep it as an error
            out.chyby.append(w);
            continue;
        }
        const double presah = m.captured(2) == QLatin1String("max") ? *value - *expected : -*value;
        double r = 0.0;
        for (const Contour& c : part.contours) {
            if (c.face != face) continue;
            for (const ContourPoint& p : c.points)
                if ((p.y_suffix == QLatin1String("t") || p.y_suffix == QLatin1String("w")) && p.radius != 0.0)
                    r = std::max(r, std::fabs(p.radius));
        }
        if (r != 0.0 && presah <= r + 0.01) {
            out.info.append(vypln(preloz(QString::fromUtf8("odľahčenie rohu R{r} (plocha {face}) prechádza cez "
                                                           "hranu profilu o {presah} mm — v poriadku")),
                                  {{"r", g6(r)}, {"face", face}, {"presah", g6(presah)}}));
        } else {
            out.chyby.append(w);
        }
    }
    return out;
}

PoznamkyOprav poznamky_oprav(const Part& part) {
    PoznamkyOprav out;
    if (const int n = part.header_lines_added.value_or(0); n > 0)
        out.info.append(
            vypln(preloz(QString::fromUtf8("hlavičke chýbali identifikačné riadky ({n}) — doplnené prázdne, "
                                           "profil, typ a rozmery sú čítané zo správnych riadkov")),
                  {{"n", QString::number(n)}}));
    if (const int n = part.glued_rows.value_or(0); n > 0)
        out.info.append(vypln(preloz(QString::fromUtf8("riadky s písmenom plochy prilepeným k číslu ({n}, napr. "
                                                       "„v10800.00o“) — oddelené medzerou")),
                              {{"n", QString::number(n)}}));
    if (const auto [e, b] = part.inclined_skipped.value_or(std::make_pair(0, 0)); e > 0 || b > 0)
        out.chyby.append(
            vypln(preloz(QString::fromUtf8("šikmé roviny (bloky E0…/B0…) vynechané: {e} rovín, {b} riadkov "
                                           "dier — nie sú nakreslené")),
                  {{"e", QString::number(e)}, {"b", QString::number(b)}}));
    return out;
}

std::vector<Ohyb> ohyby_z_textu(const QString& text) {
    std::vector<Ohyb> out;
    QString block;
    QString face = QStringLiteral("v");
    int skip = 0;
    for (const QString& raw : base::py::splitlines(text)) {
        const QString line = base::py::strip(raw);
        if (line.startsWith(QLatin1String("**"))) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        if (line.isEmpty()) continue;
        if (line == QLatin1String("ST")) {
            skip = 24;
            continue;
        }
        if (line == QLatin1String("EN")) break;
        if (is_block_name(line)) {
            block = line;
            face = QStringLiteral("v");
            continue;
        }
        if (block != QLatin1String("KA")) continue;
        QStringList tokens = base::py::split(line);
        if (!tokens.isEmpty() && is_face(tokens.front())) face = tokens.takeFirst();
        std::vector<double> numbers;
        for (QString t : tokens) {
            while (!t.isEmpty() && t.back() >= QLatin1Char('a') && t.back() <= QLatin1Char('z')) t.chop(1);
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            const auto v = cislo(t);
            if (!v) break;
            numbers.push_back(*v);
        }
        if (numbers.size() < 5) continue;
        out.push_back(Ohyb{face, numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                           numbers.size() >= 6 ? numbers[5] : 0.0});
    }
    return out;
}

std::vector<PuCiara> pu_z_textu(const QString& text) {
    std::vector<PuCiara> out;
    QString block;
    QString face = QStringLiteral("v");
    bool open = false;  // rows go to the last line of `out`
    for (const QString& raw : base::py::splitlines(text)) {
        const QString line = base::py::strip(raw);
        if (line.isEmpty() || line.startsWith(QLatin1String("**"))) continue;
        if (is_block_name(line)) {
            block = line;
            open = false;
            continue;
        }
        if (block != QLatin1String("PU")) continue;
        QStringList tokens = base::py::split(line);
        if (!tokens.isEmpty() && is_face(tokens.front())) {
            face = tokens.takeFirst();
            open = false;
        }
        if (tokens.size() < 2) continue;
        QString xs = tokens[0];
        while (!xs.isEmpty() && QStringLiteral("suow").contains(xs.back())) xs.chop(1);
        const auto x = cislo(xs);
        const auto y = cislo(tokens[1]);
        if (!x || !y) continue;
        if (!open) {
            out.push_back(PuCiara{face, {}});
            open = true;
        }
        out.back().body.emplace_back(*x, *y);
    }
    return out;
}

}  // namespace viewer::nc1_kreslenie
