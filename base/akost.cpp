#include "base/akost.hpp"

#include <QHash>
#include <QStringList>

#include "base/py/medzery.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"

namespace base::akost {

namespace py = base::py;

namespace {

// The steel numbers of EN 10027-2 as the product standards give them (EN
// 10025-2 to -4: 2004, EN 10210-1 and EN 10219-1: 2006, EN 10088-1: 2014),
// with the numbers of the withdrawn EN 10025: 1993 and DIN 17100 grades
// their successors took over (1.0036 and 1.0037 St 37-2, 1.0116 S235J2G3,
// 1.0144 S275J2G3, 1.0570 S355J2G3, 1.0595 S355K2G3).
const QHash<QString, Akost>& CISLA() {
    static const QHash<QString, Akost> t{
        {"1.0035", {"S185", ""}},   {"1.0036", {"S235", "JR"}}, {"1.0037", {"S235", "JR"}}, {"1.0038", {"S235", "JR"}},
        {"1.0114", {"S235", "J0"}}, {"1.0116", {"S235", "J2"}}, {"1.0117", {"S235", "J2"}}, {"1.0044", {"S275", "JR"}},
        {"1.0143", {"S275", "J0"}}, {"1.0144", {"S275", "J2"}}, {"1.0145", {"S275", "J2"}}, {"1.0045", {"S355", "JR"}},
        {"1.0553", {"S355", "J0"}}, {"1.0570", {"S355", "J2"}}, {"1.0577", {"S355", "J2"}}, {"1.0595", {"S355", "K2"}},
        {"1.0596", {"S355", "K2"}}, {"1.0590", {"S450", "J0"}}, {"1.0050", {"E295", ""}},   {"1.0060", {"E335", ""}},
        {"1.0070", {"E360", ""}},   {"1.0490", {"S275", "N"}},  {"1.0491", {"S275", "NL"}}, {"1.0545", {"S355", "N"}},
        {"1.0546", {"S355", "NL"}}, {"1.8902", {"S420", "N"}},  {"1.8912", {"S420", "NL"}}, {"1.8901", {"S460", "N"}},
        {"1.8903", {"S460", "NL"}}, {"1.8818", {"S275", "M"}},  {"1.8819", {"S275", "ML"}}, {"1.8823", {"S355", "M"}},
        {"1.8834", {"S355", "ML"}}, {"1.8825", {"S420", "M"}},  {"1.8836", {"S420", "ML"}}, {"1.8827", {"S460", "M"}},
        {"1.8838", {"S460", "ML"}}, {"1.0039", {"S235", "JR"}}, {"1.0149", {"S275", "J0"}}, {"1.0138", {"S275", "J2"}},
        {"1.0547", {"S355", "J0"}}, {"1.0576", {"S355", "J2"}}, {"1.0512", {"S355", "K2"}},
    };
    return t;
}

// Stainless steels of EN 10088-1 by name and by their AISI numbers, as their steel number.
const QHash<QString, QString>& NEHRDZAVEJUCE() {
    static const QHash<QString, QString> t{
        {"X5CRNI18-10", "1.4301"},
        {"304", "1.4301"},
        {"X2CRNI18-9", "1.4307"},
        {"304L", "1.4307"},
        {"X5CRNIMO17-12-2", "1.4401"},
        {"316", "1.4401"},
        {"X2CRNIMO17-12-2", "1.4404"},
        {"316L", "1.4404"},
        {"X6CRNIMOTI17-12-2", "1.4571"},
        {"316TI", "1.4571"},
        {"X6CRNITI18-10", "1.4541"},
        {"321", "1.4541"},
        {"X6CR17", "1.4016"},
        {"430", "1.4016"},
    };
    return t;
}

// The strength of a DIN 17100 grade by its tensile figure (St 37 is S235).
QString pevnost_din(const QString& cislo) {
    static const QHash<QString, QString> t{{"33", "S185"}, {"37", "S235"}, {"44", "S275"}, {"52", "S355"},
                                           {"50", "E295"}, {"60", "E335"}, {"70", "E360"}};
    return t.value(cislo);
}

// EN 10025: S355J2, S355J2G3 (1993), S355J2H (hollow sections), S355J2W, S460QL1, E295; a
// dash before the quality ("S355-J2") is the same designation.
const py::Re& EN_RE() {
    static const py::Re re(QStringLiteral(
        R"(^([SE])(\d{3})(?:[-‐‑–]?(JR|J[0O]|J2|J4|J5|K2|K4|K5|NL|N|ML|M|QL1|QL|Q))?(?:G[1-4])?(WP|W|C)?(?:G[1-4])?H?$)"));
    return re;
}

// One designation written without blanks and without its delivery condition.
std::optional<Akost> jedno_oznacenie(const QString& t) {
    if (const QRegularExpressionMatch m = EN_RE().fullmatch(t); m.hasMatch()) {
        QString kvalita = m.captured(3) + m.captured(4);
        kvalita.replace(QStringLiteral("JO"), QStringLiteral("J0"));
        return Akost{m.captured(1) + m.captured(2), kvalita};
    }
    // A steel number: "1.0577", "1,0577".
    static const py::Re CISLO(QStringLiteral(R"(^1[.,](\d{4})$)"));
    if (const QRegularExpressionMatch m = CISLO.fullmatch(t); m.hasMatch()) {
        const QString k = QStringLiteral("1.") + m.captured(1);
        if (const auto it = CISLA().constFind(k); it != CISLA().constEnd()) return *it;
        if (k.startsWith(QStringLiteral("1.4"))) return Akost{k, {}};  // a stainless steel by its number
        return std::nullopt;
    }
    // DIN 17100: St 37-2, RSt 37-2, St 52-3 N, St 52-3 U, St 52 (the -3 without N or U: J0 or J2).
    static const py::Re DIN(QStringLiteral(R"(^(?:U|R|Q)?ST(\d{2})(?:-?([23]))?(N|U)?$)"));
    if (const QRegularExpressionMatch m = DIN.fullmatch(t); m.hasMatch()) {
        const QString p = pevnost_din(m.captured(1));
        if (p.isEmpty()) return std::nullopt;
        if (p.startsWith(QLatin1Char('E')) || p == QLatin1String("S185")) return Akost{p, {}};
        QString kvalita;
        if (m.captured(2) == QLatin1String("2")) kvalita = QStringLiteral("JR");
        else if (m.captured(2) == QLatin1String("3") && m.captured(3) == QLatin1String("U"))
            kvalita = QStringLiteral("J0");
        else if (m.captured(2) == QLatin1String("3") && m.captured(3) == QLatin1String("N"))
            kvalita = QStringLiteral("J2");
        return Akost{p, kvalita};
    }
    // EN 10025: 1990: Fe 360 B is S235JR, Fe 510 D S355J2, Fe 510 DD S355K2.
    static const py::Re FE(QStringLiteral(R"(^FE(310|360|430|510)(B|C|DD1|DD2|DD|D1|D2|D)?(?:FN|FU|FF)?$)"));
    if (const QRegularExpressionMatch m = FE.fullmatch(t); m.hasMatch()) {
        static const QHash<QString, QString> p{{"310", "S185"}, {"360", "S235"}, {"430", "S275"}, {"510", "S355"}};
        const QString q = m.captured(2);
        const QString kvalita = q.isEmpty()                         ? QString()
                                : q == QLatin1String("B")           ? QStringLiteral("JR")
                                : q == QLatin1String("C")           ? QStringLiteral("J0")
                                : q.startsWith(QLatin1String("DD")) ? QStringLiteral("K2")
                                                                    : QStringLiteral("J2");
        return Akost{p.value(m.captured(1)), m.captured(1) == QLatin1String("310") ? QString() : kvalita};
    }
    static const py::Re AISI(QStringLiteral(R"(^(?:AISI)?(304L?|316L?|316TI|321|430)$)"));
    QString n = t;
    if (const QRegularExpressionMatch m = AISI.fullmatch(t); m.hasMatch()) n = m.captured(1);
    if (const auto it = NEHRDZAVEJUCE().constFind(n); it != NEHRDZAVEJUCE().constEnd()) return Akost{*it, {}};
    return std::nullopt;
}

// The text in capitals, the standards it names set aside ("EN 10025-2",
// "DIN EN 10219-1:2006"), split at brackets, slashes, commas and
// semicolons into the designations it writes, each without blanks and
// without its delivery condition (from "+" on).
QStringList oznacenia(const QString& text) {
    static const py::Re NORMA(QString::fromUtf8(
        R"((?:\b(?:DIN|ČSN|CSN|STN|ÖNORM|BS|NF|UNI|SN)\s*)?\b(?:EN|DIN|ISO|ASTM|ČSN|CSN|STN)\s*(?:EN\s*)?(?:ISO\s*)?\d{2,5}(?:\s*-\s*\d+)*(?:\s*:\s*\d{4})?)"));
    const QString s = py::spaces_as_blank(py::upper(text));
    QString bez;
    qsizetype od = 0;
    for (QRegularExpressionMatchIterator it = NORMA.finditer(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bez += s.mid(od, m.capturedStart(0) - od) + QLatin1Char(' ');
        od = m.capturedEnd(0);
    }
    bez += s.mid(od);
    static const py::Re SLOVA(QStringLiteral(R"(\b(?:ASTM|GRADE)\b)"));
    bez.replace(SLOVA.qre(), QStringLiteral(" "));
    QStringList out;
    static const py::Re DELENIE(QStringLiteral(R"([()\[\]/,;]+)"));
    for (QString kus : bez.split(DELENIE.qre())) {
        if (const qsizetype plus = kus.indexOf(QLatin1Char('+')); plus >= 0) kus.truncate(plus);
        QString k;
        for (const QChar c : kus)
            if (c.isSurrogate() || !py::is_space(c.unicode())) k += c;
        if (!k.isEmpty()) out << k;
    }
    return out;
}

bool ma_cislicu(const QString& t) {
    for (const QChar c : t)
        if (c.isDigit()) return true;
    return false;
}

}  // namespace

std::optional<Akost> citaj(const QString& text) {
    for (const QString& o : oznacenia(text))
        if (std::optional<Akost> a = jedno_oznacenie(o)) return a;
    return std::nullopt;
}

std::optional<bool> rovnaka(const QString& a, const QString& b) {
    if (!ma_cislicu(a) || !ma_cislicu(b)) return std::nullopt;
    const std::optional<Akost> x = citaj(a), y = citaj(b);
    if (x && y) {
        if (x->pevnost != y->pevnost) return false;
        return x->kvalita.isEmpty() || y->kvalita.isEmpty() || x->kvalita == y->kvalita;
    }
    // A designation the tables do not know: its own spelling alone.
    return oznacenia(a).join(QLatin1Char('/')) == oznacenia(b).join(QLatin1Char('/'));
}

QString zapis(const QString& text) {
    const QString t = py::split(text).join(QLatin1Char(' '));
    const QStringList o = oznacenia(t);
    if (o.size() != 1 || !EN_RE().fullmatch(o.front()).hasMatch()) return t;
    // The whole text must be that designation and at most its delivery
    // conditions: a standard or a word beside it keeps the text as given.
    QString s;
    for (const QChar c : py::upper(t))
        if (c.isSurrogate() || !py::is_space(c.unicode())) s += c;
    static const py::Re STAV(QStringLiteral(R"((?:\+[A-Z]{1,3})*)"));
    if (!s.startsWith(o.front()) || !STAV.fullmatch(s.mid(o.front().size())).hasMatch()) return t;
    return s;
}

bool nazov_legovanej(const QString& text) {
    static const py::Re NAZOV(
        QStringLiteral(R"(\s*[Xx]\s*[0-9]{1,3}\s*(?:[A-Z][a-z]?){1,5}\s*[0-9]+(?:\s*-\s*[0-9]+){0,4}\s*)"));
    return NAZOV.fullmatch(text).hasMatch();
}

}  // namespace base::akost
