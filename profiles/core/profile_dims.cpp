#include "profiles/core/profile_dims.hpp"

#include <QRegularExpression>

#include "base/py/pytext.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/core/text_util.hpp"

namespace profiles::core {

const std::array<RozmeryProfilu, 94> PROFILE_DIMS = {{
    {"HEA100", 96, 100},   {"HEA120", 114, 120},  {"HEA140", 133, 140},  {"HEA160", 152, 160},
    {"HEA180", 171, 180},  {"HEA200", 190, 200},  {"HEA220", 210, 220},  {"HEA240", 230, 240},
    {"HEA260", 250, 260},  {"HEA280", 270, 280},  {"HEA300", 290, 300},  {"HEA320", 310, 300},
    {"HEA340", 330, 300},  {"HEA360", 350, 300},  {"HEA400", 390, 300},  {"HEA450", 440, 300},
    {"HEA500", 490, 300},  {"HEA550", 540, 300},  {"HEA600", 590, 300},
    {"HEB100", 100, 100},  {"HEB120", 120, 120},  {"HEB140", 140, 140},  {"HEB160", 160, 160},
    {"HEB180", 180, 180},  {"HEB200", 200, 200},  {"HEB220", 220, 220},  {"HEB240", 240, 240},
    {"HEB260", 260, 260},  {"HEB280", 280, 280},  {"HEB300", 300, 300},  {"HEB320", 320, 300},
    {"HEB340", 340, 300},  {"HEB360", 360, 300},  {"HEB400", 400, 300},  {"HEB450", 450, 300},
    {"HEB500", 500, 300},  {"HEB550", 550, 300},  {"HEB600", 600, 300},
    {"HEM100", 120, 106},  {"HEM120", 140, 126},  {"HEM140", 160, 146},  {"HEM160", 180, 166},
    {"HEM180", 200, 186},  {"HEM200", 220, 206},  {"HEM220", 240, 226},  {"HEM240", 270, 248},
    {"HEM260", 290, 268},  {"HEM280", 310, 288},  {"HEM300", 340, 310},  {"HEM320", 359, 309},
    {"HEM340", 377, 309},  {"HEM360", 395, 308},  {"HEM400", 432, 307},
    {"IPE80", 80, 46},     {"IPE100", 100, 55},   {"IPE120", 120, 64},   {"IPE140", 140, 73},
    {"IPE160", 160, 82},   {"IPE180", 180, 91},   {"IPE200", 200, 100},  {"IPE220", 220, 110},
    {"IPE240", 240, 120},  {"IPE270", 270, 135},  {"IPE300", 300, 150},  {"IPE330", 330, 160},
    {"IPE360", 360, 170},  {"IPE400", 400, 180},  {"IPE450", 450, 190},  {"IPE500", 500, 200},
    {"IPE550", 550, 210},  {"IPE600", 600, 220},
    {"IPN80", 80, 42},     {"IPN100", 100, 50},   {"IPN120", 120, 58},   {"IPN140", 140, 66},
    {"IPN160", 160, 74},   {"IPN180", 180, 82},   {"IPN200", 200, 90},   {"IPN220", 220, 98},
    {"IPN240", 240, 106},  {"IPN260", 260, 113},  {"IPN280", 280, 119},  {"IPN300", 300, 125},
    {"IPN320", 320, 131},  {"IPN340", 340, 137},  {"IPN360", 360, 143},  {"IPN380", 380, 149},
    {"IPN400", 400, 155},
    {"T50", 50, 55},       {"T60", 60, 64},       {"T70", 70, 73},       {"T80", 80, 82},
    {"T90", 90, 91},       {"T100", 100, 100},
}};

namespace {

bool prazdne(const std::optional<QString>& name) { return !name || name->isEmpty(); }

}  // namespace

QString prepis_oznacenie(const std::optional<QString>& name) {
    if (prazdne(name)) return {};
    const QString s = base::py::strip(base::py::upper(*name));
    static const QRegularExpression he_pripona(QStringLiteral(R"(^HE\s*(\d+)\s*([ABCM])(?![A-Z]))"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    if (const auto m = he_pripona.match(s); m.hasMatch())
        return QStringLiteral("HE") + m.captured(2) + m.captured(1) + s.mid(m.capturedEnd(0));
    static const std::pair<QLatin1String, QLatin1String> stare[] = {
        {QLatin1String("IPBL"), QLatin1String("HEA")},
        {QLatin1String("IPBV"), QLatin1String("HEM")},
        {QLatin1String("IPB"), QLatin1String("HEB")},
        {QLatin1String("UPN"), QLatin1String("UNP")},
    };
    for (const auto& [old, nove] : stare)
        if (s.startsWith(old)) return nove + s.mid(old.size());
    return s;
}

QString normalize_profile_name(const std::optional<QString>& name) {
    if (prazdne(name)) return {};
    QString out;
    for (char32_t c : base::py::upper(*name).toStdU32String())
        if (!detail::je_medzera(c)) out += QString::fromUcs4(&c, 1);
    return out;
}

std::optional<std::pair<double, double>> get_profile_dims_from_name(const std::optional<QString>& profile_name) {
    if (prazdne(profile_name)) return std::nullopt;
    // A known section without its height or width goes on to the built-in table.
    if (const Profil* p = najdi(*profile_name); p && ma_rozmery(p->series) && p->h && p->b)
        return std::pair{*p->h, *p->b};
    const QString key = normalize_profile_name(prepis_oznacenie(profile_name));
    for (const auto& row : PROFILE_DIMS)
        if (key == QLatin1String(row.kluc)) return std::pair{double(row.h), double(row.b)};
    return std::nullopt;
}

std::optional<double> get_profile_height(const std::optional<QString>& profile_name) {
    if (auto d = get_profile_dims_from_name(profile_name)) return d->first;
    return std::nullopt;
}

std::optional<double> estimate_height_from_name(const std::optional<QString>& profile_name) {
    if (prazdne(profile_name)) return std::nullopt;
    const std::u32string s = profile_name->toStdU32String();
    for (size_t i = 0; i < s.size(); ++i) {
        if (!detail::je_cislica(s[i])) continue;
        size_t j = i;
        while (j < s.size() && detail::je_cislica(s[j])) ++j;
        return detail::na_cislo(QString::fromStdU32String(s.substr(i, j - i)));
    }
    return std::nullopt;
}

std::optional<Rez> get_profile_section(const std::optional<QString>& profile_name) {
    if (prazdne(profile_name)) return std::nullopt;
    const Profil* p = najdi(*profile_name);
    if (!p || !p->h || !p->b || !p->tw || *p->tw == 0.0 || !p->tf || *p->tf == 0.0) return std::nullopt;
    return Rez{p->series, p->designation, *p->h, *p->b, *p->tw, *p->tf, p->r1.value_or(0.0), p->r2.value_or(0.0)};
}

}  // namespace profiles::core
