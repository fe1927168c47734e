// Sheets that show an assembly only (bare position numbers, no part
// description) and sheets made as a whole also mirrored.

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diery/prierez.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"

namespace flat::polia {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

}  // namespace

// Judges a sheet by its texts alone, in two independent checks that keep no state between calls.
// The first gives a sentence naming the sheet as an assembly, or an empty string as soon as there
// are too few position marks or some text describes a profile or a plate. The second looks for a
// note asking for mirrored pieces outside the part descriptions, ties it to a drawing number above
// it, and then looks for the count of pieces as drawn. Contradictions in the notes are handed back
// as an error text in the result.
QString _zostava_bez_kruzkov(const plochy::Texty& texty, const QString& stem) {
    static const py::Re POZICIA(QStringLiteral(R"re(0\d{2})re"));
    static const py::Re ZVAROK(QStringLiteral(R"re((?:SBG|SG)\d{1,2})re"));
    static const py::Re LIST(QStringLiteral(R"re(\d+\s*/\s*\d+)re"));
    static const py::Re LIST_CISLA(QStringLiteral(R"re((\d+)\s*/\s*(\d+))re"));
    static const py::Re KMEN(QStringLiteral(R"re((.+)_(\d+))re"));

    // A mark written several times counts once. All marks have three characters, so code point
    // order is also number order and the ends of the set are the lowest and highest mark. The
    // comparator is a function pointer and must be passed in, since a default one would be null.
    std::set<QString, decltype(&py::cp_less)> pozicie(&py::cp_less);
    for (const plochy::TextovyZaznam& t : texty)
        if (const QString s = py::strip(t.text); POZICIA.cely(s)) pozicie.insert(s);
    if (pozicie.size() < 5) return {};
    for (const plochy::TextovyZaznam& t : texty) {
        // A match is not enough: the sheet is ruled out only if the designation, with its decimal
        // comma turned into a point, yields a cross-section.
        if (const QRegularExpressionMatch m = plochy::PROFIL_RE().search(t.text); m.hasMatch())
            if (drawing::diery::prierez(m.captured(0).replace(QLatin1Char(','), QLatin1Char('.')))) return {};
        if (plochy::_PLECH_RE().hladaj(t.text)) return {};
    }
    // Shorter names come first, so SG2 stands before SG10, which plain text order would reverse.
    auto podla_dlzky = [](const QString& a, const QString& b) {
        if (py::cp_len(a) != py::cp_len(b)) return py::cp_len(a) < py::cp_len(b);
        return py::cp_less(a, b);
    };
    std::set<QString, decltype(podla_dlzky)> zvarky(podla_dlzky);
    std::vector<QString> listy;
    for (const plochy::TextovyZaznam& t : texty) {
        const QString s = py::strip(t.text);
        if (ZVAROK.cely(s)) zvarky.insert(s);
        if (LIST.cely(s)) listy.push_back(s);
    }
    std::sort(listy.begin(), listy.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
    // The sheet number is named only when a single text has this form; even the same one written
    // twice leaves it out.
    const QString cast_listu = listy.size() == 1 ? u"list "_s + listy.front() + u", "_s : QString();
    QString ine;
    if (listy.size() == 1) {
        const QRegularExpressionMatch l = LIST_CISLA.fullmatch(listy.front());
        const QRegularExpressionMatch k = KMEN.fullmatch(stem);
        if (l.hasMatch() && k.hasMatch()) {
            // A number that does not fit counts as more sheets than are listed.
            const std::optional<long long> tento = py::parse_int(l.captured(1)), listov = py::parse_int(l.captured(2));
            const std::optional<long long> index = py::parse_int(k.captured(2));
            // The other sheets are named only if the file's number agrees with the sheet's. For
            // the stem X_2 and the text 2/3, the loop runs from 1 to 3, skips 2 and gives X_1,
            // X_3. The limit of 9 keeps the list short.
            if (tento && listov && index && *index == *tento && *listov <= 9) {
                QStringList mena;
                for (long long i = 1; i <= *listov; ++i)
                    if (i != *tento) mena << k.captured(1) + u"_"_s + QString::number(i);
                ine = mena.join(u", "_s);
            }
        }
    }
    // The count stands beside the span because marks may be missing between its ends: five marks
    // can run from 001 to 020.
    QString out = u"list so zostavou ("_s + cast_listu + QString::number(qulonglong(pozicie.size())) +
                  u" značiek pozícií "_s + *pozicie.begin() + u"–"_s + *pozicie.rbegin();
    if (!zvarky.empty()) out += u", zvarky "_s + QStringList(zvarky.begin(), zvarky.end()).join(u", "_s);
    out += u") — diely bez vlastného detailu na tomto liste; detaily sú na liste dielov"_s;
    if (!ine.isEmpty()) out += u" ("_s + ine + u")"_s;
    return out;
}

// Returns nothing when no note asks for mirrored pieces; a count of pieces as drawn does not make
// a result by itself.
std::optional<ZrkadloListu> _zrkadlo_listu(const plochy::Texty& texty, const plochy::Kotvy& kotvy) {
    // Indices into texty of the part descriptions. Both passes skip them, so that a part's own
    // request is not taken for the whole sheet's.
    std::set<int> popisy;
    for (const plochy::Kotva& k : kotvy)
        if (k->popis) popisy.insert(*k->popis);
    std::optional<ZrkadloListu> out;
    QString prva;  // the first note's request
    for (int i = 0; i < int(texty.size()); ++i) {
        if (popisy.count(i)) continue;
        const plochy::TextovyZaznam& t = texty[size_t(i)];
        // The count read whole: one that is no count is the sheet's error.
        const std::optional<base::figury::Zrkadlo> sp = base::figury::zrkadlo(t.text);
        if (!sp) continue;
        // 0 means that the note gave no readable count.
        const long long pocet = sp->pocet.value_or(0);
        std::optional<int> naj;
        double dy_naj = 0.0;
        for (int j = 0; j < int(texty.size()); ++j) {
            const plochy::TextovyZaznam& c = texty[size_t(j)];
            if (!plochy::_CISLO_VYKRESU_RE().cely(py::strip(c.text))) continue;
            // Distances are measured in the note's own text height. For a note 3 high, the drawing
            // number must lie within 6 to either side and at most 15 above; the nearest one wins.
            if (!(std::fabs(c.x - t.x) <= 2 * t.h)) continue;
            const double dy = c.y - t.y;
            if (!(0 < dy && dy <= 5 * t.h)) continue;
            if (!naj || dy < dy_naj) naj = j, dy_naj = dy;
        }
        // The first error found is kept through all later notes.
        QString chyba = out && !out->chyba.isEmpty() ? out->chyba : sp->chyba;
        // Two notes of different counts leave the mirrored pieces unclear.
        if (out && chyba.isEmpty() && out->pocet != pocet)
            chyba = u"uvádza rôzne počty zrkadlových kusov („"_s + prva + u"“, „"_s + sp->text + u"“)"_s;
        // Quoting the first note in the message above is right, because the counts are compared
        // only while no error is set, when all earlier notes agree with it.
        if (!out) prva = sp->text;
        out = ZrkadloListu{pocet, naj ? py::strip(texty[size_t(*naj)].text) : QString(), 1, chyba};
    }
    if (!out) return out;
    for (int i = 0; i < int(texty.size()); ++i) {
        if (popisy.count(i)) continue;
        const std::optional<base::figury::Zrkadlo> w =
            base::figury::zrkadlo(texty[size_t(i)].text, base::figury::Slovnik::ako_nakreslene);
        // The first note with a count of pieces as drawn decides, and its error is taken over only
        // if the mirrored notes left none.
        if (!w) continue;
        out->pocet_wie = w->pocet.value_or(0);
        if (out->chyba.isEmpty()) out->chyba = w->chyba;
        break;
    }
    return out;
}

}  // namespace flat::polia
