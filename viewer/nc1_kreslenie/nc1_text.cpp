#include "viewer/nc1_kreslenie/nc1_text.hpp"

#include <cmath>
#include <optional>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/parser.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"

namespace viewer::nc1_kreslenie {

namespace {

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

std::vector<Ohyb> ohyby_dielu(const Part& part) {
    std::vector<Ohyb> out;
    for (const nc1::RawBlock& b : part.raw_blocks) {
        if (b.kind != u"KA") continue;
        QString face = QStringLiteral("v");
        for (const QString& row : b.lines) {
            QString lead;
            const std::optional<std::vector<double>> v = nc1::raw_row_figures(u"KA", row, &lead);
            if (!v) continue;
            if (!lead.isEmpty()) face = lead;
            const std::vector<double>& n = *v;
            out.push_back(Ohyb{face, n[0], n[1], n[2], n[3], n[4], n.size() >= 6 ? n[5] : 0.0});
        }
    }
    return out;
}

std::vector<PuCiara> pu_dielu(const Part& part) {
    std::vector<PuCiara> out;
    for (const nc1::RawBlock& b : part.raw_blocks) {
        if (b.kind != u"PU") continue;
        bool open = false;  // rows go to the last line of `out`
        for (const QString& row : b.lines) {
            const QStringList tokens = base::py::split(row);
            if (tokens.size() == 1 && is_face(tokens.front())) {
                open = false;
                continue;
            }
            const std::optional<std::pair<double, double>> xy = bod_znacky(row);
            if (!xy) continue;
            if (!tokens.isEmpty() && is_face(tokens.front())) open = false;
            if (!open) {
                out.push_back(PuCiara{b.face, {}});
                open = true;
            }
            out.back().body.push_back(*xy);
        }
    }
    return out;
}

}  // namespace viewer::nc1_kreslenie
