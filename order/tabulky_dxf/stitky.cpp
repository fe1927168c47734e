// Row sources that read a part's description from texts beside or above
// its views (labels, Advance Steel headers, field headings and circles),
// from Tekla's own tables and balloons, from parts-list tables and from free
// descriptions that begin with a position word.

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/slovnik.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/susedia.hpp"
#include "order/riadky_kusovnika/riadky_kusovnika_detail.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace order::tabulky_dxf {

namespace py = base::py;

namespace {

// Builds RiadokTabulky rows from the texts and entities of a drawing, with one function for each
// kind of source. The functions share no rows and do not call one another; each fills in what its
// source offers and leaves the other fields as they were created. Each row carries its source in
// zdroj, whose prefix navrhni_riadky tests, and some sources add an anchor or a box that it
// compares with the cut-out. Several readers come through the susedia() tables of callables, which
// are checked before the call, so an absent one means no rows or a simpler reading.
std::optional<double> realne(QString s) {
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(s);
}

const py::Re& TABULKY_STITKY_CISLICA() {
    static const py::Re re(QStringLiteral(R"(\d)"));
    return re;
}

const py::Re& SLOVNY_ZNAK() {
    static const py::Re re(QStringLiteral(R"(\w)"));
    return re;
}

const py::Re& DLZKA_L() {
    // Matched against the whole text, this accepts "L1234" and "L1234.5" but not "L100x10", where
    // more follows the number. Only a dot is known as the decimal sign, so commas must be replaced
    // beforehand.
    static const py::Re re(QStringLiteral(R"(L\d+(\.\d+)?)"));
    return re;
}

}  // namespace

// ---------------------------------------------------------------------------
// Labels, Advance Steel headers, field headings and circles

std::vector<RiadokTabulky> _zo_stitkov(const Texty& texts) {
    std::vector<RiadokTabulky> out;
    const auto s = order::susedia();
    if (!s->stitky_plechov) return out;
    for (const order::Stitok& l : s->stitky_plechov(texts)) {
        const double h = l.hgt;
        // The width is estimated at 0.6 of the text height per character, with the position and
        // two more characters added when there is one. For h 2.5, a text of 10 characters and
        // position "12", that is 0.6 * 2.5 * 14 = 21.
        const qsizetype k = l.poz.isEmpty() ? 0 : py::cp_len(l.poz) + 2;
        const double w = 0.6 * h * double(py::cp_len(l.t) + k);
        RiadokTabulky r{QString()};
        if (!l.profil.isEmpty()) {
            r.profil = l.profil;
            r.dlzka = l.L;
            r.znacka = l.poz.isEmpty() ? py::strip(l.t) : l.poz;
        } else {
            // A plate has no section of its own, so one is made from thickness and shorter side,
            // and the longer side becomes the length. Thickness 10 with sides 300 and 200 gives
            // "PL10*200" and length 300. The substitute mark "P10-300x200" keeps the sides in the
            // order of the label.
            const double kratsia = std::min(l.a, l.b), dlhsia = std::max(l.a, l.b);
            r.profil = QStringLiteral("PL") + py::qfmt_g(l.hr) + QLatin1Char('*') + py::qfmt_g(kratsia);
            r.dlzka = dlhsia;
            r.znacka = l.poz.isEmpty() ? QStringLiteral("P") + py::qfmt_g(l.hr) + QLatin1Char('-') + py::qfmt_g(l.a) + QLatin1Char('x') + py::qfmt_g(l.b)
                                       : l.poz;
        }
        r.pocet = l.n;
        r.akost = l.akost;
        r.mierka = l.mierka;
        r.zdroj = ZDROJ_STITOK;
        // The box reaches three text heights below the anchor and one above it, so that further
        // lines of the label fall inside. navrhni_riadky ignores mark texts found there.
        r.bbox = Bbox{l.x - 0.5 * h, l.y - 3.0 * h, l.x + w + h, l.y + h};
        r.kotva = Bod{l.x, l.y};
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RiadokTabulky> _z_advance(const Texty& texts) {
    std::vector<RiadokTabulky> out;
    const auto s = order::susedia();
    if (!s->hlavicky_advance) return out;
    const std::optional<std::vector<order::KotvaPola>> kotvy = s->hlavicky_advance(texts, 2);
    // No result from the reader is treated like a missing reader: this source simply adds no rows.
    if (!kotvy) return out;
    const auto ps = flat::plochy::susedia();
    for (const order::KotvaPola& a : *kotvy) {
        // Anchors of other kinds describe no part and must not become rows.
        if (a.druh != QLatin1String("diel")) continue;
        RiadokTabulky r{a.poz};
        // The section goes through the reader's own conversion if there is one, otherwise it is
        // taken as written.
        r.profil = ps->profil_advance ? ps->profil_advance(a.profil) : a.profil;
        r.pocet = a.n;
        r.akost = a.akost;
        r.mierka = a.mierka;
        r.zdroj = ZDROJ_ADVANCE;
        r.kotva = Bod{a.x, a.y};
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RiadokTabulky> _z_nadpisov(dxf::entities::Document& doc, const Texty& texts) {
    std::vector<RiadokTabulky> out;
    const auto s = order::susedia();
    std::vector<order::KotvaPola> kotvy;
    if (s->nadpisy_listu) kotvy = s->nadpisy_listu(texts);
    const auto dielov = std::count_if(kotvy.begin(), kotvy.end(),
                                      [](const order::KotvaPola& a) { return a.druh == QLatin1String("diel"); });
    // Fewer than two part headings are not trusted as a system of headings. They are then
    // discarded, not merged, and the circles take their place; without a reader for circles the
    // result is empty.
    if (dielov < 2) kotvy = s->kruzky_listu ? s->kruzky_listu(doc, texts) : std::vector<order::KotvaPola>{};
    for (const order::KotvaPola& a : kotvy) {
        if (a.druh != QLatin1String("diel") || !a.popis) continue;
        // popis is an index into texts, so the anchors must have been read from this same list in
        // the same order. An index outside it throws and ends the whole reading.
        if (*a.popis < 0 || size_t(*a.popis) >= texts.size())
            throw base::KeyError(QStringLiteral("popis %1 mimo textov").arg(*a.popis));
        const TextovyZaznam& d = texts[size_t(*a.popis)];
        const QString& t = d.text;
        RiadokTabulky r{a.poz};
        // A section is tried before a plate, so a text that matches both is read as a section.
        if (const QRegularExpressionMatch m = flat::plochy::PROFIL_RE().search(t); m.hasMatch()) {
            QString p = m.captured(0);
            p.replace(QLatin1Char(','), QLatin1Char('.'));
            r.profil = p;
            r.dlzka = flat::kresba::dlzka_za_profilom(t, m);
        } else if (const QRegularExpressionMatch m = drawing::slovnik::PLECH_RE().search(t); m.hasMatch()) {
            const std::optional<double> hr = realne(m.captured(QStringLiteral("t")));
            // The pattern holds the sides either in a and b or in a2 and b2, and the presence of a
            // tells which pair to read. Thickness "10" with sides "300" and "200,5" gives
            // "PL10*200.5" and length 300. If a side is missing, only "Blech s=10" is known and
            // the length stays unset.
            const bool pred = py::grupa(m, QStringLiteral("a")).has_value();
            const std::optional<QString> sa = py::grupa(m, pred ? QStringLiteral("a") : QStringLiteral("a2"));
            const std::optional<QString> sb = py::grupa(m, pred ? QStringLiteral("b") : QStringLiteral("b2"));
            if (!hr) throw base::ValueError(QStringLiteral("hrúbka plechu nie je číslo"));
            if (sa && sb) {
                const std::optional<double> a1 = realne(*sa), b1 = realne(*sb);
                if (!a1 || !b1) throw base::ValueError(QStringLiteral("rozmer plechu nie je číslo"));
                r.profil = QStringLiteral("PL") + py::qfmt_g(*hr) + QLatin1Char('*') + py::qfmt_g(std::min(*a1, *b1));
                r.dlzka = std::max(*a1, *b1);
            } else {
                r.profil = QStringLiteral("Blech s=") + py::qfmt_g(*hr);
            }
        }
        // The general count pattern goes first and the reading by line is the fallback. Both leave
        // the number in group 1. A figure that is not accepted as a count leaves pocet untouched.
        QRegularExpressionMatch mp = flat::plochy::POCET_RE().search(t);
        if (!mp.hasMatch()) mp = flat::plochy::pocet_riadku(t);
        if (mp.hasMatch())
            if (const base::figury::Figura f = base::figury::pocet(mp.captured(1)); f.ok()) r.pocet = int(f.pocet);
        r.akost = drawing::slovnik::akost_s(t);
        if (r.akost.isEmpty()) r.akost = drawing::slovnik::akost_slova(t);
        // The longest line sets the width of the box, counted in characters. With h 2.5 and 20
        // characters, the right edge lies 30 beyond d.x.
        qsizetype L = 0;
        for (const QString& riadok : py::splitlines(t)) L = std::max(L, py::cp_len(riadok));
        const double h = d.h;
        r.bbox = Bbox{d.x - h, d.y - 4.0 * h, d.x + 0.6 * (h != 0 ? h : 2.5) * double(L), d.y + h};
        r.zdroj = ZDROJ_NADPIS;
        // The anchor is the heading or circle itself, while the box above belongs to the
        // description text, so the two may lie apart.
        r.kotva = Bod{a.x, a.y};
        out.push_back(std::move(r));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Tekla assembly lists and balloons, parts lists, free descriptions

std::vector<RiadokTabulky> _z_tekla_zoznamu(const dxf::entities::Document& doc) {
    // Drawings that are not from Tekla give no rows, before any table is read.
    std::vector<RiadokTabulky> out;
    if (!tekla::je_tekla(doc)) return out;
    for (const auto& [znacka, bunky] : tekla::tekla_dxf::kusovnik_zostavy(doc)) {
        // The init capture gives the lambda an ordinary reference, since capturing a structured
        // binding directly is not allowed before C++20. An entry without cells and a missing
        // column both come back as nullopt.
        auto cell = [&bunky = bunky](const char* meno) -> std::optional<QString> {
            if (!bunky) return std::nullopt;
            const QString* v = bunky->get(QString::fromLatin1(meno));
            return v ? std::optional<QString>(*v) : std::nullopt;
        };
        RiadokTabulky r{znacka};
        r.profil = _profil_z_bunky(cell("PROFILE"));
        // The count read whole; one that is no count is noted.
        if (const QString q = base::py::strip(cell("QUANTITY").value_or(QString())); !q.isEmpty()) {
            const base::figury::Figura f = base::figury::pocet(q);
            if (f.ok()) r.pocet = int(f.pocet);
            else
                r.poznamky << QStringLiteral("počet ") + f.vyhrada();
        }
        const QString mat = cell("MATERIAL").value_or(QString());
        // A material text that is not recognised as a grade is left out, so akost stays free of
        // other wording.
        if (drawing::slovnik::je_akost(mat)) r.akost = mat;
        r.dlzka = _cislo(cell("LENGTH"));
        r.zdroj = ZDROJ_TEKLA_ZOZNAM;
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<RiadokTabulky> _z_tekla_balonov(const dxf::entities::Document& doc) {
    std::vector<RiadokTabulky> out;
    if (!tekla::je_tekla(doc)) return out;
    const tekla::Pohlady pohlady = tekla::nacitaj_pohlady(doc, tekla::ZuzenieNaDiel{});
    const tekla::tekla_dxf::Nadpisy pocty = tekla::tekla_dxf::nadpisy_pozicii(doc);
    const tekla::tekla_dxf::Polohy polohy = tekla::tekla_dxf::nadpisy_poloha(doc);
    // Holds positions in out rather than pointers, because push_back may move the rows.
    std::unordered_map<QString, size_t> index;
    for (const tekla::TPohladPtr& v : pohlady) {
        // Views without a position mark, or that draw no part, would give rows that cannot be
        // matched to anything.
        if (!v || v->pozicia.isEmpty() || !tekla::tekla_dxf::kresli_diel(*v)) continue;
        const std::array<double, 4> bb = tekla::tekla_dxf::bbox_pohladu(*v);
        auto it = index.find(v->pozicia);
        if (it == index.end()) {
            RiadokTabulky r{v->pozicia};
            r.profil = v->profil;
            if (const int* n = pocty.get(v->pozicia)) r.pocet = *n;
            // A length of 0 stands for unknown and must not be stored, or the row would claim a
            // length.
            if (v->dlzka != 0) r.dlzka = v->dlzka;
            r.zdroj = ZDROJ_TEKLA_BALON;
            if (const auto* p = polohy.get(v->pozicia)) r.kotva = Bod{p->first, p->second};
            r.bbox = Bbox{bb[0], bb[1], bb[2], bb[3]};
            index.emplace(v->pozicia, out.size());
            out.push_back(std::move(r));
        } else {
            // A further view of the same position only enlarges the box; the other fields stay as
            // the first view set them. Boxes (0, 0, 10, 5) and (20, -2, 30, 4) become (0, -2, 30,
            // 5). The box was set when the row was created, so it can be dereferenced here.
            Bbox& b = *out[it->second].bbox;
            b = Bbox{std::min(b.x0, bb[0]), std::min(b.y0, bb[1]), std::max(b.x1, bb[2]), std::max(b.y1, bb[3])};
        }
    }
    return out;
}

std::vector<RiadokTabulky> _z_kusovnika(const dxf::entities::Document& doc) {
    std::vector<RiadokTabulky> out;
    for (const QStringList& row : order::riadky_kusovnika::kusovnik_riadky(doc)) {
        // A row needs at least two cells and a digit in the first, which drops column headings
        // such as "Pos".
        if (row.size() < 2 || !TABULKY_STITKY_CISLICA().hladaj(row[0])) continue;
        // Section and grade are searched from the third cell on, so digits or letters in the mark
        // and the second cell cannot be mistaken for them. With only two cells the text is empty,
        // but the row is still kept.
        const QString txt = row.mid(2).join(QLatin1Char(' '));
        QString profil;
        if (const QRegularExpressionMatch m = flat::plochy::PROFIL_RE().search(txt); m.hasMatch()) {
            profil = m.captured(0);
            // Must come before the length check, which knows only the dot: "L1234,5" would
            // otherwise pass as a section.
            profil.replace(QLatin1Char(','), QLatin1Char('.'));
            if (DLZKA_L().cely(profil)) profil.clear();  // "L1234" is a length, not an angle
        }
        RiadokTabulky r{py::strip(row[0])};
        r.profil = profil;
        r.pocet = order::riadky_kusovnika::_ks_riadku(row);
        r.akost = drawing::slovnik::akost_s(txt);
        if (r.akost.isEmpty()) r.akost = drawing::slovnik::akost_slova(txt);
        r.hmotnost = order::riadky_kusovnika::_hmotnost_riadku(row);
        r.zdroj = ZDROJ_KUSOVNIK;
        out.push_back(std::move(r));
    }
    return out;
}

// Works in three steps: captions that begin with a position word become anchors, all texts are
// shared out among them, and each group is then read as if it were a title block of its own.
std::vector<RiadokTabulky> _z_popiskov(dxf::entities::Document& doc, const QString& path, const Texty& tx) {
    struct Kotva {
        QString znacka;
        double x, y;
    };
    std::vector<Kotva> kotvy;
    for (const TextovyZaznam& t : tx) {
        const QRegularExpressionMatch m = drawing::slovnik::POZICIA_RE().match(t.text);
        if (!m.hasMatch()) continue;
        // The mark read whole, as the title block reads it: one a blank splits
        // ("Pos. 12 A", "Pos. 12 / 1") is its text as written, no part's mark
        // 12. Its number sign is no part of it ("Pos.: #12" is mark 12).
        const QString cela = drawing::slovnik::znacka_pozicie(t.text, m);
        const base::figury::Figura f = base::figury::znacka(cela);
        const QString zn = f.ok() ? f.znacka : cela;
        // A mark with no letter, digit or underscore, such as a lone dash, names no part and gives
        // no anchor.
        if (SLOVNY_ZNAK().hladaj(zn)) kotvy.push_back({zn, t.x, t.y});
    }
    std::vector<RiadokTabulky> out;
    if (kotvy.empty()) return out;
    std::vector<QString> poradie;
    std::unordered_map<QString, Texty> skupiny;
    std::unordered_map<QString, size_t> prva;
    // Captions that repeat a mark share one group. The first of them fixes the place of the row in
    // the result and later its anchor.
    for (size_t i = 0; i < kotvy.size(); ++i)
        if (!skupiny.count(kotvy[i].znacka)) {
            poradie.push_back(kotvy[i].znacka);
            skupiny.emplace(kotvy[i].znacka, Texty{});
            prva.emplace(kotvy[i].znacka, i);
        }
    // Every text joins its nearest anchor (the first of equally near ones).
    for (const TextovyZaznam& t : tx) {
        // Each caption is also in tx and lies at distance 0 from its own anchor, so it takes part
        // in the reading as well. For anchors at x 0 and 100 on one line, a text at 50 goes to the
        // first, because only a strictly smaller distance replaces it.
        size_t naj = 0;
        double d = std::hypot(t.x - kotvy[0].x, t.y - kotvy[0].y);
        for (size_t i = 1; i < kotvy.size(); ++i) {
            const double e = std::hypot(t.x - kotvy[i].x, t.y - kotvy[i].y);
            if (e < d) {
                d = e;
                naj = i;
            }
        }
        skupiny[kotvy[naj].znacka].push_back(t);
    }
    // The title block is read once per group; the drawing's cells are read
    // once for all of them.
    const flat::plochy::DrzBunky bunky(doc);
    for (const QString& zn : poradie) {
        const flat::plochy::Hlavicka hl = flat::kresba::hlavicka(doc, path, skupiny[zn]);
        const QString profil = hl.profil.value_or(QString());
        const double plech_t = hl.plech_t.value_or(0.0);
        // A caption with neither a section nor a plate thickness nearby is no description of a
        // part and gives no row.
        if (profil.isEmpty() && plech_t == 0) continue;
        const Kotva& k = kotvy[prva[zn]];
        RiadokTabulky r{zn};
        r.profil = !profil.isEmpty() ? profil : QStringLiteral("Blech s=") + py::qfmt_g(plech_t);
        // The count is taken over only when pocet_z confirms it; otherwise the row keeps its
        // initial value.
        if (hl.pocet_z.value_or(false)) r.pocet = hl.pocet;
        const QString mat = hl.material.value_or(QString());
        if (drawing::slovnik::je_akost(mat)) r.akost = mat;
        r.dlzka = hl.dlzka;
        if (hl.mierka) r.mierka = *hl.mierka;
        r.kotva = Bod{k.x, k.y};
        r.zdroj = ZDROJ_POPIS;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace order::tabulky_dxf
