// The assembly drawings of the Kiblo layout: flame-cut files named after
// the end of an assembly's drawing number and the plate's position in it
// ("523-6"), assembly drawings named by their whole number ("004523.dxf")
// with a grid table POS / DESCRIPTION / QTY / MATERIAL / WEIGHT and a "3 KS"
// text; the plate's row is found and checked against the drawn plate.

#include <algorithm>
#include <set>

#include <QFileInfo>

#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"
#include "order/zakazka_kontext/zakazka_kontext_detail.hpp"
#include "order/zakazka_kontext/subory.hpp"
#include "flat/plochy/zakazka_bunky.hpp"

namespace order::zakazka_kontext {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

// Reads a flame-cut file name as drawing number and position. A plate prefix must carry its
// figure, and a trailing count is allowed but not captured: "PL8-712-3-2ks" gives 712 and 3. The
// number needs three to six digits, so "52-6" does not match, and neither does "PL-523-6".
const py::Re& VYPALOK_POZ() {
    static const py::Re re(QStringLiteral(R"(^(?:(?:PLT|PL|BL)\s?\d+(?:[.,]\d+)?[-_ ])?(\d{3,6})[-_](\d{1,3})(?:[-_ ]\d{1,4}\s?ks)?$)"),
                           py::RE_I);
    return re;
}

// The whole cell must be the count, with at most three digits: "3 KS" and " 12 Ks " match, while
// "3 KS + 1" and "1000 KS" do not.
const py::Re& KS_ZOSTAV() {
    static const py::Re re(QStringLiteral(R"(^\s*(\d{1,3})\s*KS\s*$)"), py::RE_I);
    return re;
}

// Captures the drawing number alone. A sub-number and a sheet suffix may follow it, so
// "004523-2-Blad-1" still gives 004523.
const py::Re& ZNACKA_VYKRESU() {
    static const py::Re re(QStringLiteral(R"(^(\d{5,7})(?:-\d{1,3})?(?:[_\s-]*Blad[_\s-]*\d+)?$)"), py::RE_I);
    return re;
}

// Leading zeros fall outside the captured group, so a table cell "06" and the file position 6 meet
// as the same number.
const py::Re& POZICIA_RIADKU() {
    static const py::Re re(QStringLiteral(R"(\s*0*(\d{1,3})\s*)"));
    return re;
}

// Holds one answer per path, size and modification time. An empty inner value is an answer too:
// the drawing was looked at and gave no usable table.
dd::MapaBehu<std::optional<_VykresKiblo>>& _CACHE_KIBLO() {
    static dd::MapaBehu<std::optional<_VykresKiblo>> m;
    return m;
}

// The entries of a folder that name an assembly drawing whose number ends
// with `koniec`, in name order; none when the folder cannot be listed or
// holds more than 5000 entries.
QStringList v_priecinku(const QString& priecinok, const QString& koniec, const QString& sam) {
    const std::optional<QStringList> mena = detail::zoznam(priecinok);
    if (!mena || mena->size() > 5000) return {};
    QStringList out;
    for (const QString& m : *mena) {
        if (!py::lower(m).endsWith(QLatin1String(".dxf"))) continue;
        const QRegularExpressionMatch z = ZNACKA_VYKRESU().fullmatch(m.left(m.size() - 4));
        // The flame-cut name carries only the end of the drawing number, so 523 accepts 004523 as
        // well as 014523. Several drawings can therefore answer one key, and the caller has to
        // tell them apart by their rows.
        if (!z.hasMatch() || !z.captured(1).endsWith(koniec)) continue;
        const QString p = detail::spoj(priecinok, m);
        // `sam` must be an absolute path, because the candidate is made absolute before the two
        // are compared.
        if (!detail::je_subor(p) || base::abspath(p) == sam) continue;
        out << p;
    }
    return out;
}

}  // namespace

// The number stays text, since it is later compared with the end of a drawing number and its zeros
// matter there. The position becomes a number, so "523_006" gives 523 and 6.
std::optional<std::pair<QString, int>> kluc_vypalku_kiblo(const QString& stem) {
    const QRegularExpressionMatch m = VYPALOK_POZ().fullmatch(py::strip(stem));
    if (!m.hasMatch()) return std::nullopt;
    const std::optional<long long> poz = py::parse_int(m.captured(2));
    if (!poz) return std::nullopt;
    return std::make_pair(m.captured(1), int(*poz));
}

std::vector<RiadokTabulky> tabulka_dielov(const dxf::entities::Document& doc) {
    return order::tabulky_dxf::_z_mriezok(doc);
}

// Equal counts repeated on the drawing collapse in the set: "3ks" and "3 KS" give 3. Two different
// counts, or none above zero, leave the number of assemblies unknown.
std::optional<int> pocet_zostav(const dxf::entities::Document& doc) {
    std::set<long long> cisla;
    for (const flat::plochy::Bunka& b : flat::plochy::bunky(doc)) {
        const QRegularExpressionMatch m = KS_ZOSTAV().fullmatch(b.text);
        if (!m.hasMatch()) continue;
        if (const std::optional<long long> n = py::parse_int(m.captured(1)); n && *n != 0) cisla.insert(*n);
    }
    if (cisla.size() != 1) return std::nullopt;
    return int(*cisla.begin());
}

// Gives the table record of one assembly drawing. A name that is no drawing number and a file
// without status return before the cache is touched. Every later outcome is stored, failures
// included, so the same version of a file is not read again.
std::optional<_VykresKiblo> _nacitaj_kiblo(const QString& cesta) {
    const QRegularExpressionMatch z = ZNACKA_VYKRESU().fullmatch(flat::kresba::kmen_suboru(cesta));
    if (!z.hasMatch()) return std::nullopt;
    const std::optional<detail::Stav> st = detail::stav(cesta);
    if (!st) return std::nullopt;
    const dd::Kluc kluc{cesta, st->velkost, st->cas_ms};
    // The outer optional says whether the key is stored, the inner one whether that drawing had a
    // table.
    if (std::optional<std::optional<_VykresKiblo>> hit = _CACHE_KIBLO().get(kluc)) return *hit;
    std::optional<_VykresKiblo> odpoved;
    if (st->velkost <= qint64(2 * MAX_MB) * 1024 * 1024) {
        std::optional<dd::Kluc> kluc_doc;
        bool bol = false;
        try {
            kluc_doc = dd::kluc(cesta);
            // Must be asked before the load below, which may itself put the document into the
            // shared cache. Asked later, it could not tell an entry of this call from one that was
            // there before.
            bol = dd::DOCS().contains(*kluc_doc);
            const dd::Dokument doc = dd::nacitaj(cesta);
            // Held while the table and the counts are read. Being declared after `doc`, the lock
            // is released before this handle on the document goes.
            std::lock_guard<std::recursive_mutex> zamok(dd::zamok_dokumentu(*doc));
            std::vector<RiadokTabulky> riadky = tabulka_dielov(*doc);
            // A table with a single row gives no record.
            if (riadky.size() >= 2) odpoved = _VykresKiblo{cesta, z.captured(1), std::move(riadky), pocet_zostav(*doc)};
        } catch (const std::exception&) {
            odpoved.reset();  // a drawing that cannot be read counts as having no table
        }
        // Runs after a failed read as well, since the key lives outside the try block. Entries
        // that were there before the call stay.
        if (kluc_doc && !bol) dd::DOCS().erase(*kluc_doc);
    }
    _CACHE_KIBLO().set(kluc, odpoved);
    return odpoved;
}

// Candidates come from the flame-cut file's own folder, then from the other folders beside it,
// then from the parent folder itself. The order matters: the cut at 24 drops the last ones, and of
// equal rows the first drawing is the one reported.
QStringList _vykresy_podla_cisla(const QString& cesta, const QString& koniec) {
    const QString sam = base::abspath(cesta);
    const QString vlastny = detail::priecinok(sam);
    const QString rodic = detail::priecinok(vlastny);
    QStringList vsetky = v_priecinku(vlastny, koniec, sam);
    if (const std::optional<QStringList> polozky = detail::zoznam(rodic))
        for (const QString& m : *polozky) {
            const QString p = detail::spoj(rodic, m);
            if (detail::je_priecinok(p) && base::abspath(p) != vlastny) vsetky << v_priecinku(p, koniec, sam);
        }
    vsetky << v_priecinku(rodic, koniec, sam);
    QStringList out;
    std::set<QString> videne;
    for (const QString& p : vsetky) {
        // Where a folder is its own parent, as at a root, its drawings are gathered twice. Only
        // the first mention is kept, and repeats do not use up the limit.
        if (!videne.insert(p).second) continue;
        out << p;
        if (out.size() == 24) break;
    }
    return out;
}

// Finds the row of the plate's position in the candidate drawings and turns it into part data.
// Rows that fit the drawn plate win. If descriptions still differ after that, nothing is returned
// rather than a guess.
std::optional<VysledokKusovnika> z_kusovnika_kiblo(const QString& cesta, const QString& stem, std::optional<double> L,
                                                   std::optional<double> W,
                                                   const std::optional<std::pair<double, double>>& alt) {
    const std::optional<std::pair<QString, int>> k = kluc_vypalku_kiblo(stem);
    if (!k) return std::nullopt;
    struct Kandidat {
        std::shared_ptr<const _VykresKiblo> v;
        RiadokTabulky r;
        // Thickness first, then the two sizes of the plate; empty when the description is not read
        // as a plate.
        std::optional<std::pair<double, std::pair<double, double>>> plech;
    };
    std::vector<Kandidat> kand;
    std::set<std::pair<QString, QString>> videne;
    for (const QString& p : _vykresy_podla_cisla(cesta, k->first)) {
        const std::optional<_VykresKiblo> v = _nacitaj_kiblo(p);
        if (!v) continue;
        const auto vp = std::make_shared<const _VykresKiblo>(*v);
        for (const RiadokTabulky& r : vp->riadky) {
            const QRegularExpressionMatch m = POZICIA_RIADKU().fullmatch(r.znacka);
            if (!m.hasMatch()) continue;
            const std::optional<long long> poz = py::parse_int(m.captured(1));
            if (!poz || *poz != k->second) continue;
            if (!videne.insert({vp->cislo, r.profil}).second) continue;  // one drawing number and description count once
            kand.push_back({vp, r, flat::plochy::plech_kiblo(r.profil)});
        }
    }
    if (kand.empty()) return std::nullopt;
    // Points into `kand`, which must not grow from here on.
    std::vector<const Kandidat*> drzat;
    for (const Kandidat& c : kand)
        if (c.plech && _sedia_rozmery(c.plech->second, L, W, alt)) drzat.push_back(&c);
    // When no row fits the drawn sizes, all of them stay in play. A single description is then
    // still returned with its stated sizes, but two different ones, such as 140x90 and 200x90 for
    // a 300 × 100 plate, end in no result.
    if (drzat.empty())
        for (const Kandidat& c : kand) drzat.push_back(&c);
    std::set<QString> popisy;
    for (const Kandidat* c : drzat) popisy.insert(c->r.profil);
    if (popisy.size() > 1) return std::nullopt;
    const Kandidat& c = *drzat.front();
    if (!c.plech) return std::nullopt;
    VysledokKusovnika out;
    out.vykres = c.v->cesta;
    if (c.r.pocet && *c.r.pocet != 0) {
        // Multiplied in the wider type so that the range check sees the true product. Two per
        // assembly and "3 KS" give 6; an unknown number of assemblies counts as one and gives 2.
        const long long spolu = (long long)*c.r.pocet * c.v->ks.value_or(1);
        if (spolu <= std::numeric_limits<int>::max()) out.ks_celkom = int(spolu);
    }
    // Here the number of assemblies stays empty when unknown, so a reader can tell an assumed one
    // from a stated one.
    out.pocty.push_back({c.v->cislo, c.r.pocet, c.v->ks, QFileInfo(c.v->cesta).fileName()});
    out.akost = c.r.akost;
    out.hrubka_pl = c.plech->first;
    out.rozmery = c.plech->second;
    out.hmotnost = c.r.hmotnost;
    out.popis = c.r.profil;
    return out;
}

}  // namespace order::zakazka_kontext
