// The parts lists of the assembly drawings beside a flame-cut file: which
// drawings lie near it, the record of one drawing (read once per version of
// the file and run), and the part data of a mark from those records.

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"
#include "order/zakazka_kontext/zakazka_kontext_detail.hpp"
#include "order/zakazka_kontext/subory.hpp"
#include "order/riadky_kusovnika/riadky_kusovnika_detail.hpp"

namespace order::zakazka_kontext {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

// The DXF files of a folder in name order, never the flame-cut file itself,
// regular files only; none when the folder cannot be listed.
std::optional<QStringList> dxf_v(const QString& priecinok, const QString& sam) {
    const std::optional<QStringList> mena = detail::zoznam(priecinok);
    // None and an empty list mean different things to the caller: none makes it give up on all
    // siblings, an empty list only adds nothing.
    if (!mena) return std::nullopt;
    QStringList out;
    for (const QString& m : *mena) {
        if (!py::lower(m).endsWith(QLatin1String(".dxf"))) continue;
        const QString p = detail::spoj(priecinok, m);
        if (base::abspath(p) == sam) continue;
        if (!detail::je_subor(p)) continue;
        out << p;
    }
    return out;
}

// Keyed by path, size and modification time. A stored empty record means the drawing was examined
// and has no parts list.
dd::MapaBehu<std::optional<_Vykres>>& _CACHE() {
    static dd::MapaBehu<std::optional<_Vykres>> m;
    return m;
}

// Looked for in the raw bytes before any parsing. The comparison is case-sensitive: a drawing
// headed only "pos" and "ks" is passed over without being parsed.
const std::vector<QByteArray>& ZNACKY_KUSOVNIKA() {
    static const std::vector<QByteArray> z{"Kusov", "Hm./Ks", "POZ", "Poz", "Pos", "POS", "ITEM", "Item"};
    return z;
}

}  // namespace

// Only works out the folders; the listing takes them as arguments, so the case of a folder that is
// its own parent can be run without a real drive root.
QStringList _surodenci(const QString& cesta) {
    const QString sam = base::abspath(cesta);
    const QString vlastny = detail::priecinok(sam);
    return _surodenci_z(sam, vlastny, detail::priecinok(vlastny));
}

// Lists the own folder's drawings first, then the entries of the parent in name order, files and
// sub-folders mixed. All three paths must be absolute, as they are compared as text. If any folder
// on the way cannot be listed, the result is empty, so no caller counts from part of the drawings.
QStringList _surodenci_z(const QString& sam, const QString& vlastny, const QString& rodic) {
    QStringList out;
    std::set<QString> v_zozname;
    auto pridaj = [&](const QString& p) {
        if (p == sam || !v_zozname.insert(p).second) return;
        out << p;
    };
    const std::optional<QStringList> vlastne = detail::zoznam(vlastny);
    if (!vlastne) return {};
    // Counts entries of any kind, before they are looked at one by one: with the limit of 80
    // drawings, a folder of 320 entries is still examined and one of 321 is not.
    if (vlastne->size() <= 4 * MAX_SUBOROV) {
        const std::optional<QStringList> d = dxf_v(vlastny, sam);
        if (!d) return {};
        // A folder over the limit is left out whole, not shortened: 80 drawings are taken, 81 give
        // none.
        if (d->size() <= MAX_SUBOROV)
            for (const QString& p : *d) pridaj(p);
    }
    const std::optional<QStringList> polozky = detail::zoznam(rodic);
    if (!polozky) return {};
    for (const QString& m : *polozky) {
        const QString p = detail::spoj(rodic, m);
        if (detail::je_subor(p) && py::lower(m).endsWith(QLatin1String(".dxf"))) {
            // At a drive root the parent is the file's own folder: its files
            // (the flame-cut file among them) are not listed a second time.
            pridaj(p);
        } else if (detail::je_priecinok(p) && base::abspath(p) != vlastny) {
            const std::optional<QStringList> d = dxf_v(p, sam);
            // One unreadable sibling folder discards what was gathered so far as well.
            if (!d) return {};
            if (d->size() <= MAX_SUBOROV)
                for (const QString& q : *d) pridaj(q);
        }
    }
    // The cut keeps the front of the list, so the own folder's drawings survive it before those of
    // the last sibling folders.
    if (out.size() > 4 * MAX_SUBOROV) out = out.mid(0, 4 * MAX_SUBOROV);
    return out;
}

// Takes the first filled title-block attribute whose tag begins with one of the spellings. Tags
// are compared in upper case and by prefix, so "CISLO_SOUCASTI_X" counts. A blank value does not
// end the search. Without any such attribute the result is an empty string, which callers treat as
// an unnamed assembly.
QString _cislo_dielu(const dxf::entities::Document& doc) {
    static const QStringList predpony{QString::fromUtf8("ČÍSLO_SOUČÁSTI"), QStringLiteral("CISLO_SOUCASTI"),
                                      QString::fromUtf8("ČÍSLO_SOUČASTI")};
    for (const dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const dxf::entities::Insert* ins = e->as<dxf::entities::Insert>();
        if (!ins) continue;
        for (const dxf::entities::Entity* a : ins->attribs()) {
            const QString tag = py::upper(a->dxf().get_str("tag"));
            bool ano = false;
            for (const QString& p : predpony) ano = ano || tag.startsWith(p);
            if (!ano) continue;
            const QString t = py::strip(dxf::entities::shown_text(*a));
            if (!t.isEmpty()) return t;
        }
    }
    return {};
}

// Looks for the assembly mark as a heading and for a count such as "3ks" below it. A heading
// decides only when exactly one count lies in its window; otherwise the next heading with the same
// text is tried.
std::optional<int> _pocet_pod_nadpisom(const dxf::entities::Document& doc, const QString& znacka) {
    if (znacka.isEmpty()) return std::nullopt;
    static const py::Re ks(QStringLiteral(R"(\d{1,4}\s*ks)"), py::RE_I);
    static const py::Re cislo(QStringLiteral(R"(\d+)"));
    struct T {
        QString t;
        double x, y;
    };
    std::vector<T> texty;
    for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT")) {
        const QString t = py::strip(dxf::entities::shown_text(*e));
        if (t.isEmpty()) continue;
        const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
        texty.push_back({t, p.x, p.y});
    }
    const QString z = py::lower(znacka);
    for (const T& nadpis : texty) {
        if (py::lower(nadpis.t) != z) continue;
        const T* jediny = nullptr;
        int kolko = 0;
        // The window is less than 120 to either side and more than 0 but less than 250 below. For
        // a heading at (100, 200), a "1ks" at (150, 190) is 50 across and 10 down and counts; one
        // at (220, 190) is exactly 120 across and does not.
        for (const T& k : texty)
            if (ks.cely(k.t) && std::fabs(k.x - nadpis.x) < 120 && 0 < nadpis.y - k.y && nadpis.y - k.y < 250) {
                jediny = &k;
                ++kolko;
            }
        if (kolko != 1) continue;
        const std::optional<long long> n = py::parse_int(cislo.search(jediny->t).captured(0));
        if (n) return int(*n);
    }
    return std::nullopt;
}

// Gives the record of one sibling drawing: its parts-list rows, its assembly mark and its own
// count. Cheap checks come first, in the order of stored answer, size limit and byte search, and
// only then is the drawing parsed.
std::optional<_Vykres> _nacitaj_vykres(const QString& cesta) {
    const std::optional<detail::Stav> st = detail::stav(cesta);
    if (!st) return std::nullopt;  // not cached: the next call tries again
    const dd::Kluc kluc{cesta, st->velkost, st->cas_ms};
    // A stored empty answer is returned too, so a drawing without a parts list is not searched
    // again.
    if (std::optional<std::optional<_Vykres>> hit = _CACHE().get(kluc)) return *hit;
    std::optional<_Vykres> odpoved;
    if (st->velkost <= qint64(MAX_MB) * 1024 * 1024) {
        std::optional<dd::Kluc> kluc_doc;
        bool bol = false;
        try {
            QFile f(cesta);
            if (!f.open(QIODevice::ReadOnly)) throw base::IOError(QStringLiteral("nedá sa čítať: ") + cesta);
            const QByteArray data = f.readAll();
            f.close();
            bool ma = false;
            for (const QByteArray& z : ZNACKY_KUSOVNIKA()) ma = ma || data.contains(z);
            if (ma) {
                kluc_doc = dd::kluc(cesta);
                // Asked before the load, which may add the entry itself; the clean-up after the
                // try block relies on this answer.
                bol = dd::DOCS().contains(*kluc_doc);
                const dd::Dokument doc = dd::nacitaj(cesta);
                // Covers all the reading of the document below, the mark and the count included.
                std::lock_guard<std::recursive_mutex> zamok(dd::zamok_dokumentu(*doc));
                std::vector<QStringList> riadky = riadky_kusovnika::kusovnik_riadky(*doc);
                // Without rows the mark is not even looked for, and the empty record is what gets
                // stored.
                if (!riadky.empty()) {
                    const QString zostava = _cislo_dielu(*doc);
                    odpoved = _Vykres{cesta, std::move(riadky), zostava, _pocet_pod_nadpisom(*doc, zostava)};
                }
            }
        } catch (const std::exception&) {
            odpoved.reset();  // a drawing that cannot be read gives no record
        }
        // A drawing only consulted here leaves the shared cache again; one
        // that the conversion had loaded before keeps its entry (and what
        // its readers stored on it).
        if (kluc_doc && !bol) dd::DOCS().erase(*kluc_doc);
    }
    _CACHE().set(kluc, odpoved);
    return odpoved;
}

// ---------------------------------------------------------------------------

base::Json na_json(const VysledokKusovnika& v) {
    base::Json j = base::Json::object();
    j["vykres"] = v.vykres.toStdString();
    j["ks_celkom"] = v.ks_celkom ? base::Json(*v.ks_celkom) : base::Json(nullptr);
    base::Json pocty = base::Json::array();
    for (const Pocty& p : v.pocty)
        pocty.push_back(base::Json::array({p.zostava.toStdString(), p.ks ? base::Json(*p.ks) : base::Json(nullptr),
                                           p.pocet_zostav ? base::Json(*p.pocet_zostav) : base::Json(nullptr),
                                           p.subor.toStdString()}));
    j["pocty"] = pocty;
    j["akost"] = v.akost.toStdString();
    j["hrubka_pl"] = base::json_or_null(v.hrubka_pl);
    j["sirka"] = base::json_or_null(v.sirka);
    if (v.rozmery) j["rozmery"] = base::Json::array({v.rozmery->first, v.rozmery->second});
    j["hmotnost"] = base::json_or_null(v.hmotnost);
    base::Json sk = base::Json::array();
    for (const QString& s : v.skupina) sk.push_back(s.toStdString());
    j["skupina"] = sk;
    j["rozpor"] = v.rozpor.toStdString();
    if (v.popis) j["popis"] = v.popis->toStdString();
    return j;
}

// Collects the rows naming the mark in the sibling drawings, reduces them to distinct listings,
// and merges those into one result. Thickness and grade are given only when the listings agree.
// Disagreeing thicknesses, weights or groups are described in `rozpor`, and the result is still
// returned.
std::optional<VysledokKusovnika> z_kusovnika(const QString& cesta, const QString& znacka) {
    if (!je_znacka(znacka)) return std::nullopt;
    std::vector<_Vykres> vykresy;
    struct Nalez {
        // An index, not a pointer, because `vykresy` still grows while rows are found and may move
        // its elements.
        size_t v;
        QStringList riadok;
    };
    std::vector<Nalez> nalezy;
    for (const QString& p : _surodenci(cesta)) {
        std::optional<_Vykres> v = _nacitaj_vykres(p);
        if (!v) continue;
        vykresy.push_back(std::move(*v));
        for (const QStringList& row : vykresy.back().riadky)
            if (_riadok_znacky(row, znacka) || !_skupina_riadku(row, znacka).isEmpty())
                nalezy.push_back({vykresy.size() - 1, row});
    }
    if (nalezy.empty()) return std::nullopt;

    struct Vypis {
        // A pointer is enough from here on, as `vykresy` no longer changes.
        const _Vykres* v;
        std::optional<int> ks;
        QString akost;
        std::optional<double> hrubka, sirka, hmotnost;
        QStringList skupina;
    };
    // A zero in a parts list counts as not stated, so it can neither become the thickness nor
    // cause a conflict.
    auto dany = [](std::optional<double> x) { return x && *x != 0 ? x : std::nullopt; };
    std::vector<Vypis> vypisy;
    std::set<std::tuple<QString, std::optional<int>, QString>> videne;
    for (const Nalez& n : nalezy) {
        const _Vykres& v = vykresy[n.v];
        const auto [hr, si] = _plech_riadku(n.riadok, znacka);
        Vypis x{&v, riadky_kusovnika::_ks_riadku(n.riadok), _akost_riadku(n.riadok, znacka), dany(hr), dany(si),
                dany(riadky_kusovnika::_hmotnost_riadku(n.riadok)), _skupina_riadku(n.riadok, znacka)};
        // Copies of one drawing count once; drawings without an assembly
        // mark are also told apart by their file names, so that two unnamed
        // assemblies stay two listings.
        const QString meno = v.zostava.isEmpty() ? flat::kresba::kmen_suboru(v.cesta) : QString();
        // The count is part of the key: an assembly listed with 1 in one drawing and 2 in another
        // stays two listings, which later rules out a total.
        if (!videne.insert({v.zostava, x.ks, meno}).second) continue;
        vypisy.push_back(std::move(x));
    }

    VysledokKusovnika out;
    std::vector<double> hrubky, hmotnosti;
    std::vector<QStringList> skupiny;
    for (const Vypis& x : vypisy) {
        if (x.hrubka && std::find(hrubky.begin(), hrubky.end(), *x.hrubka) == hrubky.end()) hrubky.push_back(*x.hrubka);
        if (x.hmotnost && std::find(hmotnosti.begin(), hmotnosti.end(), *x.hmotnost) == hmotnosti.end())
            hmotnosti.push_back(*x.hmotnost);
        if (!x.skupina.isEmpty() && std::find(skupiny.begin(), skupiny.end(), x.skupina) == skupiny.end())
            skupiny.push_back(x.skupina);
    }
    const QString zac = QString::fromUtf8("kusovníky uvádzajú pre značku „") + znacka;
    // Thickness comes first; differing weights or groups are reported only when the thicknesses
    // agree. For PL10 and PL12 the text names 10 mm and 12 mm with their drawings and leaves the
    // weights out.
    if (hrubky.size() > 1) {
        QStringList polozky;
        for (const Vypis& x : vypisy)
            if (x.hrubka)
                polozky << py::qfmt_g(*x.hrubka) + QStringLiteral(" mm ") + flat::kresba::kmen_suboru(x.v->cesta);
        out.rozpor = zac + QString::fromUtf8("“ rôzne hrúbky (") + polozky.join(QStringLiteral("; ")) + QStringLiteral(")");
    } else if (hmotnosti.size() > 1 || skupiny.size() > 1) {
        QStringList polozky;
        for (const Vypis& x : vypisy)
            polozky << (x.hmotnost ? py::qfmt_g(*x.hmotnost) + QStringLiteral(" kg ")
                                   : QStringLiteral("bez hmotnosti ")) +
                           flat::kresba::kmen_suboru(x.v->cesta);
        out.rozpor = zac + QString::fromUtf8("“ rôznu hmotnosť kusa (") + polozky.join(QStringLiteral("; ")) +
                     QStringLiteral(")");
    }
    // Two different grades lead to an empty grade in the result, without a conflict text.
    QStringList akosti;
    for (const Vypis& x : vypisy)
        if (!x.akost.isEmpty() && !akosti.contains(x.akost)) akosti << x.akost;

    // Finds how many of each listing's assembly are made. The other drawings are searched for rows
    // naming that assembly; only when none gives a count does the drawing's own text count. If the
    // rows disagree, say 3 and 4, the number stays unknown. An unnamed assembly cannot be searched
    // for.
    for (const Vypis& x : vypisy) {
        std::optional<int> n;
        if (!x.v->zostava.isEmpty()) {
            std::vector<int> pocty;
            for (const _Vykres& ine : vykresy) {
                // An assembly's own drawing does not say how often the assembly is used elsewhere.
                if (ine.cesta == x.v->cesta) continue;
                for (const QStringList& row : ine.riadky)
                    if (_riadok_znacky(row, x.v->zostava))
                        if (const std::optional<int> k = riadky_kusovnika::_ks_riadku(row); k && *k != 0) pocty.push_back(*k);
            }
            if (pocty.empty())
                n = x.v->pocet_zostavy;
            else if (std::all_of(pocty.begin(), pocty.end(), [&](int k) { return k == pocty.front(); }))
                n = pocty.front();
        }
        out.pocty.push_back({x.v->zostava, x.ks, n, QFileInfo(x.v->cesta).fileName()});
    }
    // A total needs a single listing with a count. Two pieces in an assembly made three times give
    // 6; with the number unknown or zero the assembly counts once and the total is 2. The wider
    // type keeps the product exact until it is checked against the range.
    if (vypisy.size() == 1 && vypisy.front().ks) {
        const std::optional<int> n = out.pocty.front().pocet_zostav;
        const long long spolu = (long long)*vypisy.front().ks * ((n && *n != 0) ? *n : 1);
        if (spolu <= std::numeric_limits<int>::max()) out.ks_celkom = int(spolu);
    }
    // There is at least one listing here, since the first row found is new to the set in any case.
    out.vykres = vypisy.front().v->cesta;
    out.akost = akosti.size() == 1 ? akosti.front() : QString();
    if (hrubky.size() == 1) out.hrubka_pl = hrubky.front();
    // Width, weight and group come from the first listing that states them, even when `rozpor`
    // reports a disagreement: with 1.2 kg and 1.25 kg the result holds 1.2.
    for (const Vypis& x : vypisy)
        if (!out.sirka && x.sirka) out.sirka = x.sirka;
    for (const Vypis& x : vypisy)
        if (!out.hmotnost && x.hmotnost) out.hmotnost = x.hmotnost;
    for (const Vypis& x : vypisy)
        if (out.skupina.isEmpty() && !x.skupina.isEmpty()) out.skupina = x.skupina;
    return out;
}

}  // namespace order::zakazka_kontext
