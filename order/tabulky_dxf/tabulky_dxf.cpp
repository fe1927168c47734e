/*
 * Gathers the part rows that a drawing carries and hands them back as one merged, placed list.
 * riadky_tabuliek reads the text records once, runs nine source readers in a fixed order, merges
 * their rows with _zluc and last lets _miesta put the place words on the result. The order of the
 * readers matters, because the first row of a mark is kept and later ones just fill its gaps or
 * add notes. The cell functions serve the table readers: _rola turns a column heading into a role,
 * and _riadok_z_bunky turns the cells gathered by role into a row. The tables and patterns they
 * share are built once and not changed afterwards.
 */
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"

#include <cmath>
#include <exception>
#include <limits>
#include <unordered_map>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/texty.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"

namespace order::tabulky_dxf {

namespace py = base::py;
using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Row record and merging

QString kluc(const RiadokTabulky& r) { return order::kontrola_zakazky::kanon(r.znacka); }

QString cs(std::optional<double> x) {
    if (!x) return {};
    QString t = py::qfmt_f(*x, 2);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        // The zeros are dropped just when there is a point, and trimming stops at it, so whole
        // digits are kept: "1320.00" becomes "1320." and then "1320", not "132".
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// A count or length of 0 is left out like an absent one, so a row with nothing but its mark prints
// as the mark alone, without stray separators.
QString popis(const RiadokTabulky& r) {
    QStringList casti;
    auto pridaj = [&](const QString& s) {
        if (!s.isEmpty()) casti << s;
    };
    pridaj(r.znacka);
    pridaj(r.profil);
    if (r.pocet && *r.pocet != 0) pridaj(QString::number(*r.pocet) + QChar(0x00D7));
    pridaj(r.akost);
    if (r.dlzka && *r.dlzka != 0) pridaj(cs(r.dlzka) + QStringLiteral(" mm"));
    // The place appears just in brackets behind a source; a row without a source shows no place
    // either.
    if (!r.zdroj.isEmpty() && !r.miesto.isEmpty())
        pridaj(r.zdroj + QStringLiteral(" (") + r.miesto + QStringLiteral(")"));
    else
        pridaj(r.zdroj);
    return casti.join(QString::fromUtf8(" · "));
}

namespace {

bool prazdne(const QString& s) { return s.isEmpty(); }
// For numbers a stored 0 counts as empty, so a count of 0 in the kept row is filled from a later
// row. A box or an anchor is empty only when absent, even if its coordinates are 0.
template <class T>
bool prazdne(const std::optional<T>& v) {
    if (!v) return true;
    if constexpr (std::is_arithmetic_v<T>) return *v == 0;
    return false;
}

}  // namespace

// d is the first row of the key and r a later one. The gaps are filled before the values are
// compared, so a value just taken over from r equals itself and raises no note. The mark is not
// touched: the spelling of the first row stays.
std::vector<RiadokTabulky> _zluc(std::vector<RiadokTabulky> rows) {
    return _zluc_podla_kluca(std::move(rows), [](RiadokTabulky& d, const RiadokTabulky& r) {
        auto dopln = [](auto& kept, const auto& later) {
            if (prazdne(kept) && !prazdne(later)) kept = later;
        };
        dopln(d.profil, r.profil);
        dopln(d.akost, r.akost);
        dopln(d.pocet, r.pocet);
        dopln(d.dlzka, r.dlzka);
        dopln(d.hmotnost, r.hmotnost);
        dopln(d.mierka, r.mierka);
        dopln(d.bbox, r.bbox);
        dopln(d.kotva, r.kotva);
        // The test is strict: 1320 against 1321 differs by exactly TOL_DLZKA and agrees, 1321.5 is
        // noted. The kept length stays 1320 in both cases.
        if (d.dlzka && *d.dlzka != 0 && r.dlzka && *r.dlzka != 0 && std::fabs(*d.dlzka - *r.dlzka) > TOL_DLZKA)
            d.poznamky << QString::fromUtf8("dĺžka ") + cs(d.dlzka) + QStringLiteral(" (") + d.zdroj +
                              QString::fromUtf8(") ≠ ") + cs(r.dlzka) + QStringLiteral(" (") + r.zdroj +
                              QStringLiteral(")");
        if (d.pocet && *d.pocet != 0 && r.pocet && *r.pocet != 0 && *d.pocet != *r.pocet)
            d.poznamky << QString::fromUtf8("počet ") + QString::number(*d.pocet) + QStringLiteral(" (") + d.zdroj +
                              QString::fromUtf8(") ≠ ") + QString::number(*r.pocet) + QStringLiteral(" (") + r.zdroj +
                              QStringLiteral(")");
        // The copy is taken after the notes on disagreement and before those of r are added. Notes
        // of r are therefore checked against what d held, and a note that r itself carries twice
        // is added twice.
        const QStringList mal = d.poznamky;
        for (const QString& p : r.poznamky)
            if (!mal.contains(p)) d.poznamky << p;
        // The sources are joined last, because the notes above name d.zdroj as it was before r
        // came in.
        d.zdroj = d.zdroj + QStringLiteral(" + ") + r.zdroj;
    });
}

// ---------------------------------------------------------------------------
// Table cells and column roles

// The heads of a weight, which no part list of a sheet reads (the part's
// captions are tekla::tekla_dxf::rola_stlpca's).
const base::OrderedMap<QString, QString>& _EXTRA() {
    static const base::OrderedMap<QString, QString> m = {
        {QStringLiteral("MASSE"), HMOTNOST},    {QStringLiteral("WEIGHT"), HMOTNOST},
        {QStringLiteral("HM./KS"), HMOTNOST},   {QString::fromUtf8("HMOTNOSŤ"), HMOTNOST},
        {QStringLiteral("HMOTNOST"), HMOTNOST}, {QStringLiteral("GEWICHT"), HMOTNOST}};
    return m;
}

const base::OrderedMap<QString, QString>& _ROLA() {
    static const base::OrderedMap<QString, QString> m = {{QStringLiteral("MARK"), ZNACKA},
                                                         {QStringLiteral("PROFILE"), PROFIL},
                                                         {QStringLiteral("MATERIAL"), AKOST},
                                                         {QStringLiteral("QUANTITY"), POCET},
                                                         {QStringLiteral("LENGTH"), DLZKA}};
    return m;
}

const base::OrderedMap<QString, QString>& _HM() {
    static const base::OrderedMap<QString, QString> m = {
        {QStringLiteral("part"), ZNACKA},   {QStringLiteral("profile"), PROFIL},  {QStringLiteral("count"), POCET},
        {QStringLiteral("length"), DLZKA},  {QStringLiteral("material"), AKOST}, {QStringLiteral("weight"), HMOTNOST}};
    return m;
}

// Goes from the exact lookups to the loose one: the weight headings, the same without accents, the
// Tekla column names, then the general matcher. A name that a step finds but its role table lacks
// does not end the search; the next step is tried.
std::optional<QString> _rola(const QString& t) {
    const QString k = tekla::tekla_dxf::stlpec(t);
    if (const QString* r = _EXTRA().get(k)) return *r;
    // The French heads written with their accents ("DÉSIGNATION", "MATIÈRE").
    if (const QString* r = _EXTRA().get(py::upper(base::figury::bez_diakritiky(k)))) return *r;
    if (const QString meno = tekla::tekla_dxf::rola_stlpca(t); !meno.isEmpty())
        if (const QString* r = _ROLA().get(meno)) return *r;
    const auto [meno, skore] = order::kusovnik_parser::match_header(t);
    // A match below 0.95 is dropped, so that a heading made of two captions gets no role: "Pos.
    // Länge" scores 0.9 and names none.
    if (meno && skore >= 0.95)
        if (const QString* r = _HM().get(*meno)) return *r;
    return std::nullopt;
}

namespace {

const py::Re& TABULKY_CISLICA() {
    static const py::Re re(QStringLiteral(R"(\d)"));
    return re;
}

// Meant for a match of the whole cell: "HEA160 - 5950" gives "HEA160" and "5950". The length needs
// three to five digits before its decimals, so "HEA160 - 95" does not split.
const py::Re& PROFIL_S_DLZKOU() {
    static const py::Re re(QStringLiteral(R"((.+?)\s*-\s*(\d{3,5}(?:[.,]\d+)?))"));
    return re;
}

const py::Re& AKOST_S() {
    static const py::Re re(QStringLiteral(R"(S\d{3})"), py::RE_I);
    return re;
}

QString zbal(const QString& s) { return py::split(s).join(QLatin1Char(' ')); }

std::optional<double> cislo_z(QString s) {
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(s);
}

// A known section: the section lookup finds it or the name rules give it a
// code (a lookup that fails counts as not known).
bool znamy(const QString& p_bodkou, const QString& p_ako_je) {
    try {
        if (drawing::diery::prierez(p_bodkou)) return true;
        // Reached when the section lookup finds nothing. The name rules get the text as written,
        // decimal comma included, and a code "?" means that no rule fits.
        return drawing::diery::dstv_name(p_ako_je).kod != QLatin1String("?");
    } catch (const std::exception&) {
        return false;
    }
}

// The value of the role, or none when the role is missing or holds none.
std::optional<QString> bunka(const Zaznam& zaz, const QString& rola) {
    // A role that is missing and a role present without a value come out the same, so callers need
    // one check.
    const std::optional<QString>* v = zaz.get(rola);
    return v ? *v : std::nullopt;
}

}  // namespace

std::optional<double> _cislo(const std::optional<QString>& s) {
    // The whole cell, its unit (mm, kg) after it: never its first digits.
    if (!s || !TABULKY_CISLICA().hladaj(*s)) return std::nullopt;
    // Passed along so that a weight with its unit, "12,5 kg", reads as 12.5.
    static const base::figury::Slova KG{{}, {u"kg"_s}};
    const base::figury::Figura f = base::figury::rozmer(*s, KG);
    if (!f.ok()) return std::nullopt;
    return f.cislo;
}

double _sirka(const QString& t, std::optional<double> h) {
    const double v = (h && *h != 0) ? *h : 2.5;
    return 0.6 * v * double(py::cp_len(t));
}

QString _profil_z_bunky(const std::optional<QString>& text) {
    const QString t = zbal(text.value_or(QString()));
    const QRegularExpressionMatch m = flat::plochy::PROFIL_RE().search(t);
    if (!m.hasMatch()) return t;
    QString p = m.captured(0);
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    // What the pattern finds is returned, with a decimal point, only if it is a known section;
    // otherwise the whole cell text stays, so an unknown designation is not cut down.
    return znamy(p, p) ? p : t;
}

RiadokTabulky _riadok_z_bunky(const Zaznam& zaz, const Bbox& bb) {
    // The mark cell read as a mark: its caption written in the cell
    // ("Pos. 905", "Item 7") is no part of the mark.
    QString znacka = py::strip(bunka(zaz, ZNACKA).value_or(QString()));
    // The lookahead refuses a letter right after the caption word, so a longer word that merely
    // begins like a caption is left alone. A dot, a colon or number sign and blanks after the
    // caption go with it.
    static const py::Re POPIS(
        u"^(?:"_s + base::figury::vzor(base::figury::Slovnik::znacka_pred) + u")(?![^\\W\\d_])\\.?\\s*[:#]?\\s*"_s,
        py::RE_I);
    // The caption is cut off only if something follows it and that rest reads as a mark. Otherwise
    // the cell text stays whole as the mark.
    if (const QRegularExpressionMatch m = POPIS.match(znacka); m.hasMatch() && m.capturedEnd(0) < znacka.size())
        if (const base::figury::Figura f = base::figury::znacka(znacka.mid(m.capturedEnd(0))); f.ok())
            znacka = f.znacka;
    RiadokTabulky r{znacka};
    r.profil = _profil_z_bunky(bunka(zaz, PROFIL));
    r.zdroj = ZDROJ_TABULKA;
    r.bbox = bb;
    // The count read whole ("2", "2x", "2 Stk."); a cell that is no count
    // of pieces ("1O", "2,5", "0") gives none and is noted.
    // (A cell without a digit, "-", states none.)
    if (const QString q = py::strip(bunka(zaz, POCET).value_or(QString())); TABULKY_CISLICA().hladaj(q)) {
        const base::figury::Figura f = base::figury::pocet(q);
        if (f.ok()) r.pocet = int(f.pocet);
        else
            r.poznamky << u"počet "_s + f.vyhrada();
    }
    const QString g = py::strip(bunka(zaz, AKOST).value_or(QString()));
    if (!g.isEmpty()) {
        // A grade from the vocabulary, or a text starting with S and three digits in either case,
        // is kept as written. Anything else leaves the grade empty, so that _zluc can still fill
        // it from another source.
        if (drawing::slovnik::je_akost(g) || AKOST_S().zaciatok(g))
            r.akost = g;
        else
            r.poznamky << QString::fromUtf8("materiál „") + g + QString::fromUtf8("“ nie je akosť ocele");
    }
    // The length read whole ("340", "340 mm"); one that is none is noted.
    if (const QString l = py::strip(bunka(zaz, DLZKA).value_or(QString())); TABULKY_CISLICA().hladaj(l)) {
        const base::figury::Figura f = base::figury::rozmer(l);
        if (f.ok()) r.dlzka = f.cislo;
        else
            r.poznamky << u"dĺžka "_s + f.vyhrada();
    }
    // A length read from its own column wins; the split of the profile cell is a fallback. It
    // changes profile and length together, and only when the front part is a known section and the
    // number parses.
    if (!r.dlzka) {
        const QString t = zbal(bunka(zaz, PROFIL).value_or(QString()));
        if (const QRegularExpressionMatch m = PROFIL_S_DLZKOU().fullmatch(t); m.hasMatch()) {
            const QString ozn = m.captured(1);
            QString s_bodkou = ozn;
            s_bodkou.replace(QLatin1Char(','), QLatin1Char('.'));
            if (znamy(s_bodkou, ozn))
                if (const std::optional<double> d = cislo_z(m.captured(2))) {
                    r.profil = py::strip(ozn);
                    r.dlzka = d;
                }
        }
    }
    // A weight that cannot be read stays absent without a note, unlike the count, grade and
    // length.
    r.hmotnost = _cislo(bunka(zaz, HMOTNOST));
    return r;
}

// ---------------------------------------------------------------------------
// Place words

void _miesta(std::vector<RiadokTabulky>& rows, const Texty& tx) {
    if (rows.empty()) return;
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    bool ma = false;
    auto bod = [&](double x, double y) {
        // One infinite or undefined coordinate would spoil the extent for the whole sheet, so such
        // a point is passed over.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
        ma = true;
    };
    for (const TextovyZaznam& t : tx) bod(t.x, t.y);
    for (const RiadokTabulky& r : rows) {
        if (!r.rozlozenie.isEmpty()) continue;  // on its layout's paper: named by its layout
        if (r.bbox) bod((r.bbox->x0 + r.bbox->x1) / 2.0, (r.bbox->y0 + r.bbox->y1) / 2.0);
        if (r.kotva) bod(r.kotva->x, r.kotva->y);
    }
    // Without a point, or with all of them on one horizontal or vertical line, the fractions below
    // would divide by about zero. The rows then keep the place they had.
    if (!ma || x1 - x0 < 1e-6 || y1 - y0 < 1e-6) return;
    for (RiadokTabulky& r : rows) {
        // The coordinates of such a row are measured on its layout's paper and have no meaning
        // within this extent.
        if (!r.rozlozenie.isEmpty()) continue;
        double px, py_;
        if (r.bbox) {
            px = (r.bbox->x0 + r.bbox->x1) / 2.0;
            py_ = (r.bbox->y0 + r.bbox->y1) / 2.0;
        } else if (r.kotva) {
            px = r.kotva->x;
            py_ = r.kotva->y;
        } else {
            // A row with neither box nor anchor keeps its earlier place text.
            continue;
        }
        // Position within the extent, from 0 to 1. In an extent of 300 by 210 a box centred at
        // (290, 200) gives 0.97 and 0.95, thus "vpravo hore"; a point at exactly 2/3 still counts
        // as the middle.
        const double fx = (px - x0) / (x1 - x0), fy = (py_ - y0) / (y1 - y0);
        QString v, h;
        if (fy > 2.0 / 3.0) v = QStringLiteral("hore");
        else if (fy < 1.0 / 3.0) v = QStringLiteral("dole");
        if (fx > 2.0 / 3.0) h = QStringLiteral("vpravo");
        else if (fx < 1.0 / 3.0) h = QString::fromUtf8("vľavo");
        // With one of the two words empty the trimming removes the spare blank; with both empty
        // the row lies in the middle third both ways.
        const QString m = (h + QLatin1Char(' ') + v).trimmed();
        r.miesto = m.isEmpty() ? QStringLiteral("v strede") : m;
    }
}

// ---------------------------------------------------------------------------
// Part rows of a drawing

std::vector<RiadokTabulky> riadky_tabuliek(dxf::entities::Document& doc, const QString& path) {
    // A survey of every row the drawing carries: the figures it reads on the
    // way are no text a reading took (the sheet's account would take an
    // orphan label or count for read).
    const base::figury::BezZapisu prehlad;
    const Texty texts = flat::plochy::zaznamy_textov(doc);
    std::vector<RiadokTabulky> vsetky;
    auto zdroj = [&](auto&& f) {
        // The rows of a source are collected apart first, so one that throws halfway leaves no
        // partial rows behind.
        std::vector<RiadokTabulky> z;
        try {
            z = f();
        } catch (const drawing::ChybaZlozitosti&) {
            throw;  // a drawing too complex to expand stops the caller, not only this source
        } catch (const std::exception&) {
            return;  // a source that fails contributes nothing
        }
        for (RiadokTabulky& r : z) vsetky.push_back(std::move(r));
    };
    // The order of these calls is the order of trust: in _zluc the row that comes first for a mark
    // keeps its values. Moving a call changes which source wins.
    zdroj([&] { return _z_mriezok(doc); });
    // A parts table in a paper-space layout states the parts of the sheet
    // as one in the model space does.
    zdroj([&] { return _z_mriezok_rozlozeni(doc); });
    zdroj([&] { return _zo_stitkov(texts); });
    zdroj([&] { return _z_advance(texts); });
    zdroj([&] { return _z_nadpisov(doc, texts); });
    zdroj([&] { return _z_tekla_zoznamu(doc); });
    zdroj([&] { return _z_tekla_balonov(doc); });
    zdroj([&] { return _z_kusovnika(doc); });
    zdroj([&] { return _z_popiskov(doc, path, texts); });
    std::vector<RiadokTabulky> out = _zluc(std::move(vsetky));
    // Runs on the merged rows, since a box or anchor may have been filled in from another source
    // during the merge.
    _miesta(out, texts);
    return out;
}

}  // namespace order::tabulky_dxf
