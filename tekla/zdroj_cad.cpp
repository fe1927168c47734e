/*
 * Works out which CAD program wrote a drawing by trying one kind of trace after another and
 * returning at the first that fits, so the order of the steps is part of the result. The names of
 * blocks, layers and registered applications are gathered once at the start, and the steps share
 * them, some as spelled and some folded to one case. The texts of the sheets are walked only when
 * no name has decided. When nothing fits, the answer is an unknown program, with a few layer names
 * and the last saver as the reason. Each answer pairs the program with the trace that led to it.
 */
#include "tekla/zdroj_cad.hpp"
#include "tekla/zdroj_cad_detail.hpp"

#include <algorithm>
#include <exception>

#include <QSet>
#include <QStringList>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla {

namespace {

using namespace Qt::StringLiterals;

// Makes \w, \d and \b go by Unicode properties, so that "obrys\w*" also runs on over accented
// letters.
constexpr auto ZDROJ_CAD_UNI = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto ZDROJ_CAD_CI = QRegularExpression::CaseInsensitiveOption;

// Patterns are read as UTF-8 because some hold accented letters, such as "v[yý]pal". Optimizing at
// once suits them, as each is built once and then matched against many names.
QRegularExpression zdroj_cad_re(const char* vzor, QRegularExpression::PatternOptions o = {}) {
    QRegularExpression r(QString::fromUtf8(vzor), o | ZDROJ_CAD_UNI);
    r.optimize();
    return r;
}

// A match that begins at the start of the text (anything may follow).
bool na_zaciatku(const QRegularExpression& r, const QString& t) {
    // The anchor option ties the match to offset 0, so the patterns need no "^": "Part-12" passes
    // the Tekla pattern, "xPart-12" does not.
    return r.match(t, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
}
// A match of the whole text.
bool zdroj_cad_cely(const QRegularExpression& r, const QString& t) {
    const QRegularExpressionMatch m =
        r.match(t, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    // The end is compared with the text's length since the anchor fixes the start alone: for
    // "am_\d+", "am_12" ends at 5 of 5 and passes, while "am_12x" ends at 5 of 6 and fails.
    return m.hasMatch() && m.capturedEnd(0) == t.size();
}

QString nazov_zaznamu(const dxf::entities::Entity* e) { return e->dxf().get_str("name"); }

// str() of a header value.
QString text_hodnoty(const dxf::tags::Value& v) {
    if (const auto* s = std::get_if<QString>(&v)) return *s;
    if (const auto* i = std::get_if<long long>(&v)) return QString::fromStdString(base::py::int_str(*i));
    if (const auto* d = std::get_if<double>(&v)) return QString::fromStdString(base::py::repr(*d));
    if (const auto* p = std::get_if<dxf::tags::Vec3>(&v))
        return QStringLiteral("(%1, %2, %3)")
            .arg(QString::fromStdString(base::py::repr(p->x)), QString::fromStdString(base::py::repr(p->y)),
                 QString::fromStdString(base::py::repr(p->z)));
    // A value of another kind gives an empty text, which `zdroj` takes as no saver to report.
    return {};
}

// A QSet has no stable order, so the least name is picked to keep the reason the same from run to
// run. `prvy` is needed because the empty start value would sort before every name. An empty set
// gives an empty string.
QString najmensi(const QSet<QString>& s) {
    QString naj;
    bool prvy = true;
    for (const QString& v : s)
        if (prvy || base::py::cp_less(v, naj)) naj = v, prvy = false;
    return naj;
}

}  // namespace

// Built on the first call and kept for the life of the program. The order of rows matters when a
// text names two programs, since the caller stops at the first row that matches. "\s*" takes a
// name written with or without a blank, and "\b" keeps a short one such as "creo" from matching
// inside a longer word.
const std::vector<TextProgramu>& _TEXTY() {
    static const std::vector<TextProgramu> t = [] {
        const std::vector<std::pair<const char*, const char*>> riadky = {
            {"tekla\\s*structures", "Tekla Structures"},
            {"advance\\s*steel", "Autodesk Advance Steel"},
            {"solid\\s*works", "SolidWorks"},
            {"\\binventor\\b", "Autodesk Inventor"},
            {"\\bhicad\\b", "HiCAD"},
            {"\\bbocad\\b", "BOCAD-3D"},
            {"solid\\s*edge", "Solid Edge"},
            {"\\bcreo\\b|pro/?engineer", "PTC Creo"},
            {"\\ballplan\\b", "Allplan"},
            {"prostructures", "ProStructures"},
            {"\\bsds/?2\\b", "SDS/2"},
        };
        std::vector<TextProgramu> out;
        for (const auto& [vzor, program] : riadky) out.push_back({zdroj_cad_re(vzor, ZDROJ_CAD_CI), base::to_q(program)});
        return out;
    }();
    return t;
}

void _texty_peciatky(const dxf::entities::Document& doc, const std::function<bool(const QString&)>& dalej, int limit) {
    int n = 0;
    for (const dxf::entities::Layout* lay : doc.layouts()) {
        // Block inserts are opened on the other layouts only; in model space just the texts
        // standing there directly are read.
        const bool model = lay->name() == QLatin1String("Model");
        for (const dxf::entities::Entity* e : *lay) {
            const auto t = e->dxftype();
            if (t == "TEXT" || t == "MTEXT") {
                if (!dalej(e->dxf().get_str("text"))) return;
            } else if (t == "INSERT" && !model) {
                if (const dxf::entities::BlockLayout* b = doc.blocks().get(e->dxf().get_str("name")))
                    for (const dxf::entities::Entity* be : *b) {
                        const auto bt = be->dxftype();
                        if ((bt == "TEXT" || bt == "MTEXT") && !dalej(be->dxf().get_str("text"))) return;
                    }
            }
            // Counted after the entity is handled, so with a limit of 4000 the 4001st is still
            // read before the walk ends. Entities inside an inserted block do not count.
            if (++n > limit) return;
        }
    }
}

std::pair<QString, QString> zdroj(const dxf::entities::Document* doc, const JeBocad& je_bocad) {
    // 0. The names of blocks, layers and registered applications.
    QStringList bloky, vrstvy;
    QSet<QString> apps, vl;
    try {
        // Thrown into the handler below, so a null document gets the same answer as unreadable
        // tables, and the later steps can dereference `doc`.
        if (!doc) throw std::runtime_error("no document");
        for (const dxf::entities::BlockLayout* b : doc->blocks()) bloky << b->name();
        for (const dxf::entities::Entity* e : doc->layers()) vrstvy << nazov_zaznamu(e);
        for (const dxf::entities::Entity* e : doc->appids()) apps.insert(base::py::upper(nazov_zaznamu(e)));
    } catch (const std::exception&) {
        return {u"neznámy"_s, u"výkres sa nedá prečítať"_s};
    }
    // The lower-case set serves the steps that ignore case, so the literals compared with it must
    // be lower case too. `vrstvy` keeps spelling and order for the steps that need them.
    for (const QString& v : vrstvy) vl.insert(base::py::lower(v));

    // 1. Bocad.
    try {
        if (je_bocad && je_bocad(*doc))
            return {u"BOCAD-3D"_s, u"aplikácia BOCAD_DwgExport, hladiny 3_Teile / 97_Stücklisten"_s};
    } catch (const std::exception&) {
    }

    // 2. The named blocks of Tekla's direct DXF export.
    static const QRegularExpression TEKLA = zdroj_cad_re("(Part|Mark|StraightDimension|Bolt|Connection|WeldMark)-\\d");
    int tekla = 0;
    bool part = false;
    for (const QString& b : bloky)
        if (na_zaciatku(TEKLA, b)) {
            ++tekla;
            part = part || b.startsWith(BLOK_DIELU);
        }
    // One part block and at least one more named block are required: "Part-1" with "Mark-2"
    // decides, "Part-1" alone or "Mark-1" with "Mark-2" does not.
    if (part && tekla >= 2) return {u"Tekla Structures"_s, u"bloky Part-/Mark-/StraightDimension- (DXF export Tekly)"_s};

    // 3. Tekla saved through DWG: the layer vocabulary of its object types.
    QSet<QString> dl, kt;
    bool znacka = false;
    for (const QString& v : vl) {
        const QString typ = tekla::tekla_anonym::VRSTVY().value(v);
        if (typ == QLatin1String("Part")) dl.insert(v);
        if (typ == QLatin1String("StraightDimension")) kt.insert(v);
        if (typ == QLatin1String("Mark")) znacka = true;
    }
    // All three kinds of layer must be present; a part layer alone does not decide.
    if (!dl.isEmpty() && !kt.isEmpty() && znacka)
        return {u"Tekla Structures"_s, u"vrstvy "_s + base::py::repr(najmensi(dl)) + u"/"_s +
                                            base::py::repr(najmensi(kt)) + u" (export Tekly do DWG)"_s};

    // 4. HiCAD.
    const bool hicad_bloky = std::any_of(bloky.begin(), bloky.end(), [](const QString& b) {
        const QString u = base::py::upper(b);
        return u.startsWith(QLatin1String("_ANS")) || u.startsWith(QLatin1String("VIEW_"));
    });
    if (hicad_bloky || (vl.contains(u"le_all"_s) && vl.contains(u"dim49"_s)))
        return {u"HiCAD"_s, u"bloky _ANS/VIEW_, vrstvy LE_*/DIM49"_s};

    // 5. SolidWorks.
    const bool sw = std::any_of(bloky.begin(), bloky.end(),
                                [](const QString& b) { return base::py::upper(b).startsWith(QLatin1String("SW_")); });
    if (sw || apps.contains(u"SOLIDWORKS"_s))
        return {u"SolidWorks"_s, u"bloky SW_NOTE/SW_… (BALLOON, WELDING_SYMBOL)"_s};

    // 6. Inventor: layers tagged with their drafting standard.
    static const QRegularExpression NORMA = zdroj_cad_re("\\((ISO|ANSI|DIN|JIS|GB|BSI)\\)$");
    static const QRegularExpression INVENTOR = zdroj_cad_re("(sketch geometry|center mark|hidden narrow|visible)");
    // Runs over the layer names as spelled because the standard's tag is matched in capitals,
    // while the front part is matched in lower case: "Visible (ISO)" passes, "Visible (iso)" does
    // not.
    for (const QString& v : vrstvy)
        if (NORMA.match(v).hasMatch() && na_zaciatku(INVENTOR, base::py::lower(v)))
            return {u"Autodesk Inventor"_s, u"vrstvy „Sketch Geometry (ISO)“, „Center Mark (ISO)“"_s};

    // 7. AutoCAD Mechanical.
    static const QRegularExpression AM = zdroj_cad_re("am_\\d+");
    for (const QString& v : vl)
        if (zdroj_cad_cely(AM, v)) return {u"AutoCAD Mechanical"_s, u"vrstvy AM_0…AM_12"_s};

    // 8. A PDF converted to DWG, perhaps from PTC Creo.
    if (std::any_of(vl.begin(), vl.end(), [](const QString& v) { return v.startsWith(QLatin1String("pdf_")); })) {
        static const QRegularExpression CREO = zdroj_cad_re("_(prt|drw|asm)_|mdl_small|_axis$");
        // Any "pdf_" layer has already decided for a converted PDF; the Creo traces, searched
        // anywhere in a name, only choose the wording.
        const bool creo = std::any_of(vl.begin(), vl.end(), [](const QString& v) { return CREO.match(v).hasMatch(); });
        return {creo ? u"PDF → DWG (pôvodne PTC Creo)"_s : u"PDF → DWG"_s, u"vrstvy PDF_… (PDFIMPORT v AutoCADe)"_s};
    }

    // 9. A program named in the title block.
    std::pair<QString, QString> z_peciatky;
    _texty_peciatky(*doc, [&](const QString& t) {
        if (t.isEmpty()) return true;
        for (const TextProgramu& r : _TEXTY())
            if (r.vzor.match(t).hasMatch()) {
                // Returning false ends the walk, so the first text naming a program wins. The
                // reason quotes at most 40 characters of it.
                z_peciatky = {r.program, u"text v pečiatke „"_s + base::py::cp_slice(base::py::strip(t), 0, 40) + u"“"_s};
                return false;
            }
        return true;
    });
    if (!z_peciatky.first.isEmpty()) return z_peciatky;

    // 10. A flame-cutting file of a CAM program: outline and numbering layers.
    // The numbering layer arrives decoded ("Èíslování") or, from readers that
    // keep the escape, as "\U+00C8íslování".
    static const QSet<QString> CAM = {u"vnější obrys"_s, u"vnejší obrys"_s, u"číslování"_s, u"\\u+00c8íslování"_s,
                                      u"èíslování"_s};
    static const QRegularExpression OBRYS = zdroj_cad_re("(outer|inner|outside|inside|cut|kontur\\w*|obrys\\w*|v[yý]pal\\w*)");
    // A single such layer is enough, which is why this comes after the steps that can name a
    // program. Names are matched whole: "cut" passes, "cutting" does not.
    if (std::any_of(vl.begin(), vl.end(), [](const QString& v) { return CAM.contains(v) || zdroj_cad_cely(OBRYS, v); }))
        return {u"výpalok (CAM)"_s, u"len vrstvy obrysu/číslovania — súbor pre pálenie, nie dielenský výkres"_s};

    // 11. No trace of a known program.
    QString kto;
    try {
        kto = text_hodnoty(doc->header().get("$LASTSAVEDBY"));
    } catch (const std::exception&) {
        kto.clear();
    }
    // Only the first four layer names are quoted, to keep the reason short.
    QString dovod = u"bez stôp programu; vrstvy "_s + base::py::repr(vrstvy.mid(0, 4));
    if (!kto.isEmpty()) dovod += u", uložil "_s + kto;
    return {u"neznámy (AutoCAD/DWG)"_s, dovod};
}

}  // namespace tekla
