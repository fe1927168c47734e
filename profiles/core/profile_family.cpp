#include "profiles/core/profile_family.hpp"

#include <cmath>
#include <numbers>

#include <QRegularExpression>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "profiles/core/text_util.hpp"

namespace profiles::core {

namespace {

// The patterns, built once from their pieces and matched case-insensitively
// with Unicode letters, digits and white space.
struct Vzory {
    QRegularExpression round, square, thread, tube, tube_d, hollow, plate, flat, grating, fastener, hollow_plate_guard,
        bare_plate;

    Vzory() {
        const QString C = QStringLiteral(R"((\d+(?:[.,]\d+)?))");
        const QString S = QStringLiteral(R"(\s*[x×*/X]\s*)");
        const QString round_prefix = QStringLiteral(
            R"(RUNDSTAHL|RUNDEISEN|GU[ĽL]ATINA|KRUHOV[ÁA]\s*TY[ČC]|TY[ČC]\s*KRUHOV[ÁA]|KRUH|ROUND|ROND|RUND|RND|RD|KR|DIA|FI|D|R|Ø|⌀)");
        const QString square_prefix = QStringLiteral(
            R"(KV|VIERKANT|QUADRAT|[ŠS]TVOREC|VKT|SQUARE\s*BAR|SQUARE|SQ|SB|[ŠS]TVORCOV[ÁAÝY]\s*TY[ČC]|[ŠS]TVORHRAN(?:N[ÁAÝY])?(?:\s*TY[ČC])?|[□▢◻■⬜])");
        const auto opts = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
        auto re = [&](const QString& p) {
            QRegularExpression r(p, opts);
            r.optimize();
            return r;
        };
        round = re(QStringLiteral("^(?:") + round_prefix + QStringLiteral(R"()\s*\.?\s*[Ø⌀]?\s*)") + C +
                   QStringLiteral(R"(\s*(?:MM)?$)"));
        square = re(QStringLiteral("^(?:") + square_prefix + QStringLiteral(R"()\s*\.?\s*)") + C +
                    QStringLiteral(R"((?:\s*(?:MM))?(?:)") + S + C + QStringLiteral(")?$"));
        thread = re(QStringLiteral(
            R"(^(?:TF[-_ ]?M?|RM|M|GEWINDESTANGE\s*M?|Z[ÁA]VITOV[ÁA]\s*TY[ČC]\s*M?)\s*(\d+)$)"));
        tube = re(QStringLiteral(R"(^(?:CFCHS|CHS|TUBE|ROHR|ROBN|RHSO|PIPE|EPD|RO|TR|PD)\s*-?\s*[Ø⌀]?\s*)") + C + S +
                  C);
        tube_d = re(QStringLiteral(R"(^[Ø⌀]\s*)") + C + S + C + QStringLiteral("$"));
        hollow = re(QStringLiteral(
                        R"(^(?:TUBE-[CR]-?|CFSHS|CFRHS|SHS|RHS|HSS|QRO|QR|FRQ|RRRK|RRO|RRW|RRS|RR|MSH|VKR|JAKL|JEKL|TRCTV|TROBD)\s*)") +
                    C + S + C + QStringLiteral("(?:") + S + C + QStringLiteral(")?"));
        plate = re(QStringLiteral(R"(^(?:PLATE|PLECH|BLECH|PLT|TRBL|PL|BL|SHEET|P|B)\s*\.?\s*)") + C +
                   QStringLiteral("(?:") + S + C + QStringLiteral(")?"));
        flat = re(QStringLiteral(R"(^(?:FLACH|FLAT|FLT|FLA|FL|PLO|P[ÁA]SOVINA)\s*\.?\s*)") + C + QStringLiteral("(?:") +
                  S + C + QStringLiteral(")?"));
        grating = re(QStringLiteral(R"(^(?:GRATING|MEISER|RO[ŠS]T|GR)\b|^GR\s*\d)"));
        fastener = re(QStringLiteral(R"(^(?:NUT|WASHER|ANCHOR|BOLT|SCREW|MATICA|PODLO[ŽZ]KA|SKRUTKA|KOTVA)[_\s-]|^_M\d)"));
        hollow_plate_guard = re(QStringLiteral("^(?:BLL|BLU)"));
        bare_plate = re(QStringLiteral(R"(^[PB]\s*\.?\s*\d)"));
    }
};

const Vzory& vzory() {
    static const Vzory v;
    return v;
}

QString normalizuj(const std::optional<QString>& name) { return name ? detail::zluc_medzery(*name) : QString(); }

QString kod(const std::optional<QString>& dstv_code) {
    return dstv_code ? base::py::upper(base::py::strip(*dstv_code)) : QString();
}


// The numbers of a match (groups 1..n that took part), read with f(); a
// number too large to have a value stays in its place as nullopt.
std::vector<std::optional<double>> cisla(const QRegularExpressionMatch& m) {
    std::vector<std::optional<double>> out;
    for (int g = 1; g <= m.lastCapturedIndex(); ++g)
        if (m.capturedStart(g) >= 0) out.push_back(detail::f(m.captured(g)));
    return out;
}

std::optional<QString> rodina_normalizovaneho(const QString& n, const QString& code) {
    if (n.isEmpty()) return std::nullopt;
    const Vzory& v = vzory();
    if (v.fastener.match(n).hasMatch()) return QStringLiteral("FASTENER");
    if (v.grating.match(n).hasMatch()) return QStringLiteral("GRATING");
    if (v.round.match(n).hasMatch()) return QStringLiteral("RD");
    if (strana_stvorca(n)) return QStringLiteral("SQ");
    if (v.thread.match(n).hasMatch() &&
        (code.isEmpty() || code == QLatin1String("RU") || base::py::upper(n).startsWith(QLatin1String("RM"))))
        return QStringLiteral("MR");
    if (v.tube.match(n).hasMatch() || v.tube_d.match(n).hasMatch()) return QStringLiteral("CHS");
    if (const auto m = v.hollow.match(n); m.hasMatch()) {
        // Two sides without a value cannot be shown equal: RHS.
        const auto d = cisla(m);
        if (d.size() == 2 || (d[0] && d[1] && std::abs(*d[0] - *d[1]) < 1e-6)) return QStringLiteral("SHS");
        return QStringLiteral("RHS");
    }
    if (v.hollow_plate_guard.match(n).hasMatch()) return std::nullopt;
    if (v.flat.match(n).hasMatch()) return QStringLiteral("FL");
    if (v.plate.match(n).hasMatch() && (code == QLatin1String("B") || !v.bare_plate.match(n).hasMatch()))
        return QStringLiteral("PL");
    if (code == QLatin1String("RU")) return QStringLiteral("RD");
    return std::nullopt;
}

std::optional<double> kg_m_rodiny(const QString& n, const QString& family) {
    const Vzory& v = vzory();
    const double rho = HUSTOTA_KG_MM2_M;
    if (family == QLatin1String("RD")) {
        const auto d = priemer_gulatiny(n);
        if (!d || *d == 0.0) return std::nullopt;
        return std::numbers::pi / 4 * *d * *d * rho;
    }
    if (family == QLatin1String("SQ")) {
        const auto a = strana_stvorca(n);
        if (!a) return std::nullopt;
        return *a * *a * rho;
    }
    if (family == QLatin1String("MR")) {
        const auto m = v.thread.match(n);
        if (!m.hasMatch()) return std::nullopt;
        const auto d = detail::f(m.captured(1));
        if (!d) return std::nullopt;
        const double ds = 0.9 * *d;
        return std::numbers::pi / 4 * (ds * ds) * rho;
    }
    if (family == QLatin1String("CHS")) {
        auto m = v.tube.match(n);
        if (!m.hasMatch()) m = v.tube_d.match(n);
        if (!m.hasMatch()) return std::nullopt;
        const auto d = detail::f(m.captured(1)), t = detail::f(m.captured(2));
        if (!d || !t || !(*t > 0 && *t < *d / 2)) return std::nullopt;
        return std::numbers::pi * (*d - *t) * *t * rho;
    }
    if (family == QLatin1String("SHS") || family == QLatin1String("RHS")) {
        const auto m = v.hollow.match(n);
        if (!m.hasMatch()) return std::nullopt;
        const auto d = cisla(m);
        for (const auto& x : d)
            if (!x) return std::nullopt;
        const double a = *d[0];
        const double b = d.size() == 3 ? *d[1] : *d[0];
        const double t = d.size() == 3 ? *d[2] : *d[1];
        if (!(t > 0 && t < std::min(a, b) / 2)) return std::nullopt;
        return plocha_jakla_mm2(a, b, t, !zacina_jaklom_za_tepla(n)) * rho;
    }
    if (family == QLatin1String("FL") || family == QLatin1String("PL")) {
        const auto m = (family == QLatin1String("FL") ? v.flat : v.plate).match(n);
        if (!m.hasMatch() || m.capturedStart(2) < 0) return std::nullopt;
        const auto a = detail::f(m.captured(1)), b = detail::f(m.captured(2));
        if (!a || !b) return std::nullopt;
        return *a * *b * rho;
    }
    return std::nullopt;
}

}  // namespace

namespace detail {

std::optional<double> f(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (const auto x = na_cislo(t)) return *x;
    if (je_mimo_rozsahu(t)) return std::nullopt;
    throw base::ValueError(QStringLiteral("could not convert string to float: ") + base::py::repr(s));
}

}  // namespace detail

std::optional<QString> rodina(const std::optional<QString>& name, const std::optional<QString>& dstv_code) {
    return rodina_normalizovaneho(normalizuj(name), kod(dstv_code));
}

std::optional<double> priemer_gulatiny(const std::optional<QString>& name) {
    const auto m = vzory().round.match(normalizuj(name));
    if (!m.hasMatch()) return std::nullopt;
    return detail::f(m.captured(1));
}

std::optional<double> strana_stvorca(const std::optional<QString>& name) {
    const auto m = vzory().square.match(normalizuj(name));
    if (!m.hasMatch()) return std::nullopt;
    const auto a = detail::f(m.captured(1));
    if (!a) return std::nullopt;
    if (m.capturedStart(2) >= 0) {
        const auto b = detail::f(m.captured(2));
        if (!b || std::abs(*b - *a) > 1e-6) return std::nullopt;  // a second side without a value: no square shown
    }
    if (*a > 0) return a;
    return std::nullopt;
}

bool zacina_jaklom_za_tepla(const QString& n) {
    const QString u = base::py::upper(n);
    return u.startsWith(QLatin1String("SHS")) || u.startsWith(QLatin1String("RHS"));
}

double plocha_jakla_mm2(double a, double b, double t, bool za_studena) {
    double ro, ri;
    if (za_studena) {
        ro = t <= 6 ? 2.0 * t : t <= 10 ? 2.5 * t : 3.0 * t;
        ri = ro - t;
    } else {
        ro = 1.5 * t;
        ri = t;
    }
    return 2 * t * (a + b - 2 * t) - (4 - std::numbers::pi) * (ro * ro - ri * ri);
}

std::optional<Vaha> kg_m(const std::optional<QString>& name, const std::optional<QString>& dstv_code) {
    const QString n = normalizuj(name);
    const auto family = rodina_normalizovaneho(n, kod(dstv_code));
    if (!family) return std::nullopt;
    // "HSS6X4X1/4": the slash is a fraction of one figure, not a separator
    // between two; the patterns would weigh a 6 × 4 × 1 section.
    if (detail::ma_palcovy_zlomok(n)) return std::nullopt;
    try {
        if (const auto w = kg_m_rodiny(n, *family)) return Vaha{*w, ZDROJ_VZOREC};
    } catch (const base::Error&) {
    }
    return std::nullopt;
}

std::optional<QString> kanonicky_kluc_stvorca(const std::optional<QString>& name) {
    const auto a = strana_stvorca(name);
    if (!a || *a == 0.0) return std::nullopt;
    return QStringLiteral("SQ|") + base::py::qfmt_g(*a);
}

std::optional<QString> kanonicky_kluc_gulatiny(const std::optional<QString>& name) {
    const auto d = priemer_gulatiny(name);
    if (!d || *d == 0.0) return std::nullopt;
    return QStringLiteral("RD|") + base::py::qfmt_g(*d);
}

bool je_rezatelny(const std::optional<QString>& name, const std::optional<QString>& dstv_code) {
    const auto r = rodina(name, dstv_code);
    return !r || (*r != QLatin1String("GRATING") && *r != QLatin1String("FASTENER"));
}

}  // namespace profiles::core
