// One cut-out read into part records: its private document prepared (cut,
// converted to millimetres, brought to 1 : 1, straightened), read by the
// flat reader with the cut-out's header laid over the drawing's own data
// (the best of up to four readings), a failed plate rebuilt from its
// outline, every record finished with the cut-out's messages; all cut-outs
// of a drawing with unique positions; the preview registrations; the row
// proposal for the cut-out dialog.

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/natocenie.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/poistka.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/transform.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "order/susedia.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"

namespace order::vykroje {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

// The JSON header keeps its texts as UTF-8 bytes; text_h turns them back into QString.
std::string vykroje_citanie_s(const QString& t) { return t.toStdString(); }

// A missing key and a value that is no string both come back as nullopt, so a position stored as
// the number 21 counts as not stated here. An empty string does come back as a value, which is why
// callers strip it and test it for emptiness.
std::optional<QString> text_h(const Hlavicka& h, const char* k) {
    const auto it = h.find(k);
    if (it == h.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}
// A stored size of the header: a number above 0 (one that is none is the
// reading's error, `zle_figury`).
std::optional<double> cislo_h(const Hlavicka& h, const char* k) {
    const auto it = h.find(k);
    // A figure stored as text, such as "12", is no size here and gives nullopt just as a missing
    // key does.
    if (it == h.end() || !it->is_number() || it->is_boolean()) return std::nullopt;
    const double d = it->get<double>();
    // Zero, negative and non-finite numbers are dropped, so a value returned from here can be used
    // as a divisor.
    if (!std::isfinite(d) || !(d > 0)) return std::nullopt;
    return d;
}

// The header's stated figures that are none, each named (a null or empty
// one too: no writer of the record writes one): a thickness, a
// length or a scale not read whole as a number above 0, a position that is
// no mark ("88 89").
QStringList zle_figury(const Vykroj& vk, const Hlavicka& h) {
    QStringList out;
    const std::pair<const char*, const char*> polia[] = {
        {"plech_t", "hrúbka plechu"}, {"dlzka", "dĺžka"}, {"mierka", "mierka"}};
    for (const auto& [k, nazov] : polia) {
        const auto it = h.find(k);
        if (it == h.end()) continue;
        // A key that is absent is skipped above, while a key that is present but unreadable gets a
        // message. _dokonci adds these messages to the kontrola of the cut-out's records, which
        // makes the part manual.
        if (const base::figury::Figura f = figura_hlavicky(QString::fromLatin1(k), *it); !f.ok())
            out << u"výkroj "_s + vk.id + u": "_s + QString::fromUtf8(nazov) + u" v hlavičke "_s + f.vyhrada() +
                       u" — ručne"_s;
    }
    if (const std::optional<QString> p = text_h(h, "pozicia"); p && !py::strip(*p).isEmpty())
        // The header's field is the mark itself: "#21" is none.
        if (const base::figury::Figura f = base::figury::znacka(*p, {}, 20, false); !f.ok())
            out << u"výkroj "_s + vk.id + u": pozícia v hlavičke "_s + f.vyhrada() + u" — ručne"_s;
    // The header's two statements of the thickness, its plate section and
    // its plate thickness, held against each other.
    const std::optional<QString> profil = text_h(h, "profil");
    const auto t = h.find("plech_t");
    // The two thicknesses are compared only where the profile resolves to a plate section (kod B)
    // and plech_t itself reads as a number. A section with b = 10 beside plech_t = 12 differs by
    // 2, far over the 1e-6 left for rounding, and is reported; 10 beside 10.0 passes.
    if (profil && t != h.end())
        if (const base::figury::Figura f = figura_hlavicky(u"plech_t"_s, *t); f.ok())
            if (const std::optional<drawing::diery::Rez> rez = drawing::diery::prierez(normalizuj_profil(*profil));
                rez && rez->kod == u"B"_s && std::fabs(rez->b - f.cislo) > 1e-6)
                out << u"výkroj "_s + vk.id + u": hlavička uvádza profil „"_s + py::strip(*profil) + u"“ (hrúbka "_s +
                           py::qfmt_g(rez->b) + u") a hrúbku plechu "_s + py::qfmt_g(f.cislo) +
                           u" — ktorá platí, sa určiť nedá; ručne"_s;
    return out;
}

// Sets a document's named value for the length of a scope and leaves it
// with its reset value on every way out.
class NastavenieDokumentu {
public:
    // Construction changes nothing in the document; the value is put in by nastav. The reset value
    // is given by the caller and is not the value found, so two guards of the same name nested in
    // one another would not restore the outer one's setting.
    NastavenieDokumentu(dxf::entities::Document& doc, std::string_view meno, std::any reset)
        : doc_(doc), meno_(meno), reset_(std::move(reset)) {}
    void nastav(std::any v) { doc_.set_attr(meno_, std::move(v)); }
    // Runs also when nastav was not called, and on an exception from a reading. The document is
    // held by reference and has to outlive the guard.
    ~NastavenieDokumentu() { doc_.set_attr(meno_, reset_); }
    NastavenieDokumentu(const NastavenieDokumentu&) = delete;
    NastavenieDokumentu& operator=(const NastavenieDokumentu&) = delete;

private:
    dxf::entities::Document& doc_;
    std::string meno_;
    std::any reset_;
};

// Rates a reading so that _citaj can compare two of them: the lower pair is better, and {0, 0}
// ends the search. The first number counts errors and outweighs the second, since pairs compare
// from the left.
std::pair<int, int> skore(const Zoznam& rs) {
    // A reading that gave no record failed: it is worse than any other.
    if (rs.empty()) return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    const auto sus = order::susedia();
    if (sus->skore_dielov) return sus->skore_dielov(rs);
    // Without the connected rating, a record with a message in kontrola costs 1000: three records
    // of which two have errors give {2000, 0}.
    int chyby = 0;
    for (const Vysledok& r : rs)
        if (!r.kontrola.isEmpty()) chyby += 1000;
    return {chyby, 0};
}

// Without a connected reader the result is an empty list. skore rates that as the worst reading,
// and cti_bez_registracie turns it into an error record.
Zoznam precitaj(const QString& path, dxf::entities::Document& doc, const flat::plochy::Jedn& jedn) {
    const auto sus = order::susedia();
    if (!sus->spracuj_otoc) return {};
    return sus->spracuj_otoc(path, doc, jedn, false);
}

// Document attributes are held as std::any, whose cast needs the exact stored type, so both
// integer types are tried. An attribute that is absent or of another type gives nullopt, which
// callers replace with a default.
std::optional<int> int_attr(const dxf::entities::Document& doc, std::string_view meno) {
    if (const std::any* a = doc.attr(meno)) {
        if (const int* i = std::any_cast<int>(a)) return *i;
        if (const long long* l = std::any_cast<long long>(a)) return int(*l);
    }
    return std::nullopt;
}
// Matches a stored double alone; an attribute set as an int would come back as nullopt.
// _velke_pismo therefore stores its factor as a double.
std::optional<double> double_attr(const dxf::entities::Document& doc, std::string_view meno) {
    if (const std::any* a = doc.attr(meno))
        if (const double* d = std::any_cast<double>(a)) return *d;
    return std::nullopt;
}

bool prazdna_hlavicka(const flat::plochy::Hlavicka& h) { return h.empty(); }

// What the reading of one cut-out gives before it is registered: the
// records, and for a cut-out that was prepared and read (not refused before
// reading) the preparation and the effective header.
struct Precitany {
    Zoznam rs;
    std::optional<_Priprava> t;
    Hlavicka h;
};

// Does the reading without touching the preview registry, so that spracuj_vykroje can settle the
// positions first and register afterwards. A refusal before reading gives one error record and
// leaves t empty; callers take an empty t as nothing to register.
Precitany cti_bez_registracie(const QString& path, const Vykroj& vk, const MoznostiCitania& m) {
    // The header passed in the options is laid over the stored one key by key: a stored profile
    // with dlzka 1000 and an option of dlzka 1200 gives the stored profile with 1200. Anything
    // that is not a JSON object counts as an empty header.
    base::Json spojena = vk.hlavicka.is_object() ? vk.hlavicka : base::Json::object();
    if (m.hlavicka && m.hlavicka->is_object())
        for (auto it = m.hlavicka->begin(); it != m.hlavicka->end(); ++it) spojena[it.key()] = it.value();
    const Hlavicka h = _cista_hlavicka(spojena);
    Precitany out{{}, std::nullopt, h};
    if (vk.obdlzniky.empty()) {
        out.rs = {_vysledok_chyba(path, vk, h, TEXT_BEZ_OBDLZNIKA)};
        return out;
    }
    _Priprava t = _pripravit(path, vk, h, m.riadky, m.okraj_kot, m.ine);
    // This test has to come before the document is used: for an unsupported drawing _pripravit
    // returns early and t.doc is null.
    if (!t.nepodporovany.isEmpty()) {
        out.rs = {_vysledok_chyba(path, vk, h, TEXT_NEPODPOROVANY + t.nepodporovany + QStringLiteral("."))};
        return out;
    }
    if (t.pocet_hran == 0) {
        out.rs = {_vysledok_chyba(path, vk, h, TEXT_BEZ_KRESBY)};
        return out;
    }
    dxf::entities::Document& doc = *t.doc;
    Zoznam rs;
    {
        // Both guards live in this inner block, so the header and the label's scale are back to
        // empty values before _dokonci runs and before the document is released further down.
        NastavenieDokumentu hlav(doc, dd::VLB_HLAVICKA, std::any());
        NastavenieDokumentu mier(doc, dd::VLB_MIERKA_STITKU, std::any());
        const bool dana = m.hlavicka && m.hlavicka->is_object() && !m.hlavicka->empty();
        const bool stored = vk.hlavicka.is_object() && !vk.hlavicka.empty();
        // The override stays empty only for a cut-out without an assignment whose stored and
        // passed headers are both empty. In that case the reader works from the drawing's own
        // data.
        const flat::plochy::Hlavicka prepis =
            (vk.priradenie != PR_BEZ || stored || dana) ? _prepis(h, t.jedn.mm) : flat::plochy::Hlavicka();
        // One header can't describe several parts, so neither it nor the scale is handed to the
        // reader when more than one part was found; _dokonci tells the user so.
        if (!prazdna_hlavicka(prepis) && t.viac_dielov.isEmpty()) hlav.nastav(prepis);
        // The stated scale belongs to the drawing as it was before _velke_pismo reduced it. A
        // stated scale of 10 on a document reduced to 0.5 has to become 10 / 0.5 = 20 for the same
        // line to give the same real length.
        if (const std::optional<double> mi = cislo_h(h, "mierka"); mi && t.viac_dielov.isEmpty())
            mier.nastav(*mi / (t.zmensenie != 0 ? t.zmensenie : 1.0));
        rs = _citaj(path, doc, t.jedn, h, &t);
    }
    if (rs.empty()) {
        // No record came out of any reading: the cut-out says so instead of
        // vanishing from the list.
        out.rs = {_vysledok_chyba(path, vk, h, TEXT_ZIADNY_DIEL)};
        return out;
    }
    // Comes after the best reading is chosen: the messages added here would otherwise count as
    // errors in skore.
    _dokonci(path, vk, h, t, rs);
    out.rs = std::move(rs);
    t.doc.reset();  // the registration keeps the means to cut again, not the document
    out.t = std::move(t);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Preparation

flat::plochy::Hlavicka _prepis(const Hlavicka& h, std::optional<double> jednotka) {
    // A table profile written as "Blech s = 12,5" states a thickness and no section. It becomes
    // plech_t = 12.5 with the comma read as a decimal point, and the profile stays unset.
    static const py::Re blech(QStringLiteral(R"(\s*Blech\s+s\s*=\s*(\d+(?:[.,]\d+)?)\s*$)"), py::RE_I);
    flat::plochy::Hlavicka out;
    if (const auto p = text_h(h, "pozicia"); p && !py::strip(*p).isEmpty()) out.pozicia = py::strip(*p);
    if (const auto p = text_h(h, "profil"); p && !p->isEmpty()) {
        if (const QRegularExpressionMatch m = blech.match(*p); m.hasMatch()) {
            QString c = m.captured(1);
            c.replace(QLatin1Char(','), QLatin1Char('.'));
            if (const std::optional<double> t = py::parse_finite(c); t && *t != 0) out.plech_t = *t;
        } else {
            const QString n = normalizuj_profil(*p);
            if (!n.isEmpty()) out.profil = n;
        }
    }
    // An explicit plech_t comes after the profile on purpose of order: where both give a
    // thickness, this one replaces the one read from the "Blech" text.
    if (const auto t = cislo_h(h, "plech_t"); t && *t != 0) out.plech_t = *t;
    // A count that doesn't read properly is left out here, and _dokonci reports it. pocet_z is set
    // together with pocet, so a count without that mark did not come from the header.
    if (const auto it = h.find("pocet"); it != h.end())
        if (const base::figury::Figura f = pocet_hlavicky(*it); f.ok()) {
            out.pocet = int(f.pocet);
            out.pocet_z = true;
        }
    if (const auto a = text_h(h, "akost"); a && !py::strip(*a).isEmpty()) out.material = py::strip(*a);
    // The header holds the length in millimetres while the override is in drawing units: 2540 mm
    // in an inch drawing (25.4) becomes 100. A missing or zero unit counts as 1.
    if (const auto d = cislo_h(h, "dlzka"); d && *d != 0)
        out.dlzka = *d / ((jednotka && *jednotka != 0) ? *jednotka : 1.0);
    return out;
}

// Scales the model space about the origin and returns how many entities had to be removed because
// they couldn't be transformed. The caller has to pass that number on as a warning, since the part
// may now lack a line or a hole.
int _skaluj(dxf::entities::Document& doc, double f) {
    const dxf::geom::Matrix44 m = dxf::geom::Matrix44::scale(f);
    int zlyhane = 0;
    // The loop deletes entities from the model space, so it walks a snapshot and not the live
    // list.
    for (dxf::entities::Entity* e : doc.modelspace().snapshot()) {
        try {
            dxf::tools::transform(*e, m);
        } catch (const std::exception&) {
            // Never a document of scaled and unscaled geometry: the entity goes
            // and the preparation says so.
            doc.modelspace().delete_entity(e);
            ++zlyhane;
        }
    }
    // Whatever was remembered about the document holds the coordinates from before the scaling and
    // has to be dropped before the next reading.
    flat::plochy::pamat(doc).clear();
    return zlyhane;
}

// Recognises a drawing made at a large size by the height of its numeric texts and reduces it so
// that their median height becomes 3. Returns the note for the user and the number of entities
// lost in scaling; an empty note with 0 means that nothing was changed.
std::pair<QString, int> _velke_pismo(dxf::entities::Document& doc) {
    std::vector<double> v;
    for (const flat::plochy::TextovyZaznam& t : flat::plochy::zaznamy_textov(doc))
        if (flat::plochy::cislo_textu(t.text) && t.h != 0 && std::isfinite(t.h)) v.push_back(t.h);
    // Fewer than three numeric texts are too few for a median to say anything about the sheet.
    if (v.size() < 3) return {QString(), 0};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // With an even number of heights the two middle ones are averaged: 8, 10, 12 and 20 give 11.
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    if (median <= 8.0) return {QString(), 0};
    // Heights with a median of 25 give 3 / 25 = 0.12. The threshold above leaves a median of 8 or
    // less alone, so this factor stays below 0.375 and can't enlarge the drawing.
    const double f = 3.0 / median;
    const int zlyhane = _skaluj(doc, f);
    // _pripravit reads this factor back into zmensenie, by which the header's scale is later
    // divided.
    doc.set_attr(dd::VLB_ZMENSENIE, f);
    return {u"písmo kót "_s + py::qfmt_g(median) + u" jednotiek — výkroj zmenšený "_s + py::qfmt_g(f) + u"× (ako list v mm)"_s, zlyhane};
}

// Decides whether the cut-out is taken as it is or converted to millimetres, by testing which of
// the two fits the stated profile better. The result carries the document to go on with: the one
// passed in, or a converted copy. The caller has to continue with the returned one, because mm
// describes that document.
Jednotky _jednotky(std::shared_ptr<dxf::entities::Document> doc, const Vyrob& vyrob, const QString& profil) {
    const long long kod = dxf::tags::to_int(doc->header().get("$INSUNITS"), 0);
    const QString kod_t = QString::number(kod);
    std::optional<double> faktor;
    // The code is a 64-bit number while the table is keyed by int. Clamping keeps a huge value
    // from wrapping round onto a code that the table knows.
    if (auto it = flat::plochy::JEDNOTKY_MM().find(int(std::clamp<long long>(kod, -1000000, 1000000)));
        it != flat::plochy::JEDNOTKY_MM().end())
        faktor = it->second;
    if (faktor && *faktor == 1.0) return {1.0, QString(), doc, 0};
    // A drawing whose unit is not in the table is tried as inches, but that is accepted further
    // down only if the profile fits better after conversion.
    const double kandidat = faktor.value_or(25.4);
    QString meno = QStringLiteral("$INSUNITS ") + kod_t;
    if (auto it = flat::plochy::NAZVY_JEDNOTIEK().find(int(std::clamp<long long>(kod, -1000000, 1000000)));
        it != flat::plochy::NAZVY_JEDNOTIEK().end())
        meno = it->second;
    const std::optional<drawing::diery::Rez> rez = profil.isEmpty() ? std::nullopt : drawing::diery::prierez(profil);
    // With neither a known unit nor a readable section there is nothing to decide by, so the
    // drawing stays unconverted and no copy is made.
    if (!rez && !faktor) return {1.0, QString(), doc, 0};
    // The conversion works on a second document, read and cut anew by vyrob, because the unscaled
    // one is needed for the comparison and may turn out to be the right one.
    std::shared_ptr<dxf::entities::Document> kopia(vyrob().release());
    const int zlyhane = _skaluj(*kopia, kandidat);
    const QString zaklad = u"jednotky výkresu: "_s + meno + u" ($INSUNITS = "_s + kod_t + u") — prepočítané na mm"_s;
    if (!rez) return {kandidat, zaklad, kopia, zlyhane};
    const auto sus = order::susedia();
    std::optional<int> ako_je, prepocitane;
    if (sus->prierez_sedi) {
        ako_je = sus->prierez_sedi(*doc, *rez, 1.0);
        prepocitane = sus->prierez_sedi(*kopia, *rez, kandidat);
    }
    // A check that gave no answer counts as 0 here, but the optional values are kept: the last
    // test has to tell "nothing to check against" from "checked, and nothing fitted".
    const int a = ako_je.value_or(0), b = prepocitane.value_or(0);
    // Conversion needs strictly more matches than the drawing as it stands. With 1 match
    // unconverted and 3 converted the copy is returned; with 2 and 2 neither this test nor the
    // next one applies.
    if (b > 0 && b > a) {
        if (faktor) return {kandidat, zaklad + u", prierez "_s + profil + u" sedí"_s, kopia, zlyhane};
        return {kandidat,
                u"výkres bez jednotiek ($INSUNITS "_s + kod_t + u"): prierez "_s + profil +
                    u" sedí až po prepočte z palcov (× 25,4) — prepočítané na mm"_s,
                kopia, zlyhane};
    }
    // The profile outweighs the header: a drawing that names another unit but whose dimensions fit
    // in millimetres is left unconverted, with a note saying why.
    if (a > 0 && a > b) {
        if (faktor)
            return {1.0, u"$INSUNITS = "_s + kod_t + u" ("_s + meno + u"), ale prierez "_s + profil + u" sedí v mm — výkres je v mm"_s,
                    doc, 0};
        return {1.0, QString(), doc, 0};
    }
    // Neither check had an answer, so a unit known from the header is accepted unverified and the
    // note says so. If a check did run and ended in a tie, the unconverted document below is used.
    if (faktor && !ako_je && !prepocitane) return {kandidat, zaklad + u" (bez kót na overenie)"_s, kopia, zlyhane};
    return {1.0, QString(), doc, 0};
}

// Reduces the document to one cut-out by deleting the entities that were not selected. The steps
// depend on their order: inserted content is opened before the selection, crossing edges are
// counted before the deletion, and the remembered readings are cleared after it.
Rez _rez(dxf::entities::Document& doc, const Vykroj& vk, const Statistiky& st, const Riadky& riadky, bool vyluc_riadky,
         std::optional<double> okraj_kot, const std::vector<Obdlznik>& ine) {
    // The statistics were taken from the whole sheet and are handed over first; once the rest of
    // the sheet is deleted they couldn't be taken from this document.
    _pripni(doc, st);
    const double okraj = okraj_kot ? *okraj_kot : okraj_kot_default(doc);
    rozbal_vlozene(doc, vk.obdlzniky, okraj);
    int vynechane = 0;
    Mnozina vyber = vyber_entit(doc, vk.obdlzniky, okraj, std::nullopt, ine, &vynechane);
    int hrany = pocet_hran(vyber);
    // Applies only when the selection has no edge of its own but does hold a block reference; a
    // cut-out with some plain edges keeps its remaining references closed.
    if (hrany == 0 && std::any_of(vyber.begin(), vyber.end(),
                                  [](const dxf::entities::Entity* e) { return e->dxftype() == "INSERT"; })) {
        // A drawing held inside blocks: every block reference is opened (three
        // levels) and the cut-out selected again.
        for (int prechod = 0; prechod < 3; ++prechod) {
            // Queried anew in each pass, because exploding a reference can bring out nested ones.
            // References are opened in the whole model space, not just in the cut-out, so the
            // selection has to be made again afterwards.
            const std::vector<dxf::entities::Entity*> vlozene = doc.modelspace().query("INSERT");
            if (vlozene.empty()) break;
            for (dxf::entities::Entity* e : vlozene) {
                try {
                    dxf::tools::explode(*e);
                } catch (const std::exception&) {
                    // A reference that can't be opened stays as it is and the others are still
                    // tried.
                    continue;
                }
            }
        }
        // The explosions replaced entities, so remembered readings and the first selection no
        // longer describe the model space.
        flat::plochy::pamat(doc).clear();
        vyber = vyber_entit(doc, vk.obdlzniky, okraj, std::nullopt, ine, &vynechane);
        hrany = pocet_hran(vyber);
    }
    for (const dxf::entities::Entity* e : cudzie_texty(vyber, vk.obdlzniky, &riadky)) vyber.erase(e);
    // Counted before the deletion below, since an edge crossing the rectangle's border is not
    // there any more afterwards. _pripravit reads the number back through int_attr.
    doc.set_attr(dd::VLB_PRETINA, pretinajuce_hrany(doc, vk.obdlzniky, std::nullopt, ine));
    doc.set_attr(dd::VLB_VYNECHANE, vynechane);
    // The selection is a set of entity pointers, so nothing may replace entities between
    // vyber_entit and this loop; a replaced one would not be found in the set and would be
    // deleted.
    for (dxf::entities::Entity* e : doc.modelspace().snapshot())
        if (!vyber.count(e)) doc.modelspace().delete_entity(e);
    flat::plochy::pamat(doc).clear();
    if (vyluc_riadky && !riadky.empty()) _bez_riadkov(doc, riadky);
    return Rez{hrany, vynechane};
}

// Builds the private document that the readers work on. The order is fixed: sheet statistics and
// table rows while the sheet is whole, then the cut, the units, the oversized lettering, the scale
// to 1 : 1 and last the straightening. The preview repeats this function with the same arguments,
// so the result must depend on them and the file alone.
_Priprava _pripravit(const QString& path, const Vykroj& vk, const Hlavicka& h, const std::optional<Riadky>& riadky,
                     std::optional<double> okraj_kot, const std::vector<Obdlznik>& ine) {
    _Priprava t;
    // The document is cut and scaled in place, so it is read anew here and not shared with other
    // users of the drawing.
    std::shared_ptr<dxf::entities::Document> doc(dd::cerstvy_doc(path).release());
    t.druh = druh_vykresu(path);
    if (const auto [ponuka, tip] = _podpora(path, t.druh, vk.obdlzniky); !ponuka) {
        t.nepodporovany = tip;
        return t;
    }
    {
        // The sheet's statistics (its edges' weights) read every label of
        // the sheet and take none of them for the cut-out: what they read is
        // no record's, the account still names the labels no reading took.
        const base::figury::BezZapisu bez_zapisu;
        t.stat = *_statistiky(*doc, path);
    }
    // The drawing's unit is not known yet, so 1.0 stands in for it. That does no harm because just
    // profil and plech_t are used from this override, and neither of them is converted.
    const flat::plochy::Hlavicka prepis = _prepis(h, 1.0);
    const bool vyluc = (prepis.profil || prepis.plech_t) && vk.priradenie != PR_BEZ;
    // A given list is taken even when it is empty; only a missing one makes the tables be read.
    // That reading has to happen before _rez removes the rest of the sheet.
    if (riadky) {
        t.riadky = *riadky;
    } else {
        try {
            // The complexity error is passed on to the caller, while other failures of the table
            // reader just leave the cut-out without rows.
            t.riadky = order::tabulky_dxf::riadky_tabuliek(*doc, path);
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            t.riadky.clear();
        }
    }
    const Statistiky stat = t.stat;
    const Riadky rows = t.riadky;
    // Makes a further copy cut in the same way, for _jednotky to convert. It captures its own
    // copies, including those of the statistics and rows, and so doesn't depend on t, which is
    // still being filled.
    const Vyrob vyrob = [path, vk, stat, rows, vyluc, okraj_kot, ine]() {
        std::unique_ptr<dxf::entities::Document> d = dd::cerstvy_doc(path);
        _rez(*d, vk, stat, rows, vyluc, okraj_kot, ine);
        return d;
    };
    const Rez rez = _rez(*doc, vk, t.stat, t.riadky, vyluc, okraj_kot, ine);
    t.pocet_hran = rez.pocet_hran;
    if (rez.vynechane) t.upozornenia << text_vynechane(rez.vynechane, true);
    t.pretina = int_attr(*doc, dd::VLB_PRETINA).value_or(0);
    t.viac_dielov = _viac_dielov(*doc);
    QString profil = prepis.profil.value_or(QString());
    // The header's profile goes first; the one read from the cut-out's own texts is used when the
    // header has none. It serves as the yardstick for the units below.
    if (profil.isEmpty()) profil = flat::kresba::hlavicka(*doc, path).profil.value_or(QString());
    // A unit the converter has no millimetres for: the cut-out's sizes are
    // a guess whatever it is read as.
    if (const long long kod = dxf::tags::to_int(doc->header().get("$INSUNITS"), 0);
        kod != 0 && !flat::plochy::JEDNOTKY_MM().count(int(std::clamp<long long>(kod, -1000000, 1000000)))) {
        const QString kod_t = u"$INSUNITS = "_s + QString::number(kod), symbol = doc->units_symbol();
        t.chyby << u"jednotky výkresu: "_s + (symbol == kod_t ? kod_t : symbol + u" ("_s + kod_t + u")"_s) +
                       u" nie je jednotka, ktorú prevodník pozná — výkroj ručne"_s;
    }
    Jednotky j = _jednotky(doc, vyrob, profil);
    // This may be the converted copy. It went through _rez as well, so it carries its own
    // attributes for crossing and omitted edges.
    doc = j.doc;
    int neprepocitane = j.neprepocitane;
    QString poznamka = j.poznamka;
    // Large lettering is judged only when no unit conversion took place and the statistics don't
    // mark a sheet (stat.list); a converted drawing is not reduced a second time.
    if (j.mm == 1.0 && !t.stat.list) {
        const auto [p2, n2] = _velke_pismo(*doc);
        neprepocitane += n2;
        t.zmensenie = double_attr(*doc, dd::VLB_ZMENSENIE).value_or(1.0);
        QStringList casti;
        for (const QString& c : {poznamka, p2})
            if (!c.isEmpty()) casti << c;
        // Both notes may be present, for example a unit overruled by the profile and large
        // lettering; empty ones are left out so that no stray separator appears.
        poznamka = casti.join(QStringLiteral("; "));
    }
    t.jedn = flat::plochy::Jedn{j.mm, poznamka.isEmpty() ? std::nullopt : std::optional<QString>(poznamka)};
    if (neprepocitane) t.upozornenia << text_vynechane(neprepocitane, false);
    if (std::fabs(j.mm - 25.4) < 1e-9)
        t.upozornenia << u"palcový výkres (jednotky $INSUNITS) — rozmery prepočítané na mm, overiť"_s;
    const auto sus = order::susedia();
    // Comes after the units, so that the scale is sought in a document already in millimetres.
    // Without the connected function the factor is 1 and the drawing keeps its scale.
    t.mierka_do_1_1 = sus->do_mierky_1_1 ? sus->do_mierky_1_1(*doc) : 1.0;
    if (t.mierka_do_1_1 != 1.0) {
        // The geometry now has its real size, so the scale left for the reader is 1; applying the
        // old one again would enlarge the part twice.
        doc->set_attr(dd::VLB_MIERKA, 1.0);
        t.poznamky << u"výkroj v mierke 1 : "_s + py::qfmt_g(t.mierka_do_1_1) + u" (z kót) — čítaný v skutočnej veľkosti"_s;
    }
    t.narovnanie = sus->narovnaj ? sus->narovnaj(*doc) : 0.0;
    // Assigned last, so an early return leaves doc null; both cti_bez_registracie and the preview
    // rely on that.
    t.doc = doc;
    return t;
}

// ---------------------------------------------------------------------------
// Reading

QString _pozicia_default(const QString& path, const Vykroj& vk) {
    // For a stem "A12 - nosnik" and the cut-out "V1" the position is "A12-V1": the part before the
    // first " - " with the cut-out's id. If that part is empty, the whole stem is used.
    const QString stem = flat::kresba::kmen_suboru(path);
    QString kratky = py::strip(py::split(stem, QStringLiteral(" - ")).value(0));
    if (kratky.isEmpty()) kratky = stem;
    return kratky + QLatin1Char('-') + vk.id;
}

Vysledok _vysledok_chyba(const QString& path, const Vykroj& vk, const Hlavicka& h, const QString& sprava) {
    int pocet = 1;
    // Without a stated count the error record says 1. A count that is stated but can't be read
    // gives 0, so no number is made up for it.
    if (const auto it = h.find("pocet"); it != h.end()) {
        const base::figury::Figura f = pocet_hlavicky(*it);
        pocet = f.ok() ? int(f.pocet) : 0;
    }
    Vysledok r(text_h(h, "pozicia").value_or(_pozicia_default(path, vk)), pocet, text_h(h, "profil").value_or(QString()), 0.0);
    r.zdroj = u"plochý výkres"_s;
    r.kontrola << sprava;
    r.vykroj = vk.id;
    return r;
}

// Tries up to four readings of the same document and keeps the best by skore. The two switches are
// the chain setting and the late use of the scale; the guards return both to false on each way
// out, including an exception.
Zoznam _citaj(const QString& path, dxf::entities::Document& doc, const flat::plochy::Jedn& jedn, const Hlavicka& h,
              const _Priprava* t) {
    NastavenieDokumentu retaz(doc, dd::VLB_RETAZ, false);
    NastavenieDokumentu neskoro(doc, dd::VLB_MIERKA_NESKORO, false);
    retaz.nastav(false);
    neskoro.nastav(false);
    Zoznam rs = precitaj(path, doc, jedn);
    std::pair<int, int> sk = skore(rs);
    // The second reading is tried only for errors; a difference in the second number of the rating
    // is not enough. An equal number of errors keeps the first reading.
    if (sk.first != 0) {
        retaz.nastav(true);
        Zoznam r2 = precitaj(path, doc, jedn);
        const std::pair<int, int> s2 = skore(r2);
        if (s2.first < sk.first) {
            rs = std::move(r2);
            sk = s2;
        }
    }
    const bool mierka_dana = [&] {
        const std::any* a = doc.attr(dd::VLB_MIERKA_STITKU);
        // The attribute may exist and be empty, because the guard in cti_bez_registracie resets it
        // to an empty std::any; its presence alone doesn't mean that a scale was given.
        return a && a->has_value();
    }();
    if (sk != std::pair<int, int>{0, 0} && mierka_dana) {
        neskoro.nastav(true);
        // Here the whole pair decides, unlike above: {0, 2} replaces {0, 5}. The loop stops at {0,
        // 0}, as nothing can be better than that.
        for (bool r : {false, true}) {
            retaz.nastav(r);
            Zoznam r2 = precitaj(path, doc, jedn);
            const std::pair<int, int> s2 = skore(r2);
            if (s2 < sk) {
                rs = std::move(r2);
                sk = s2;
            }
            if (sk == std::pair<int, int>{0, 0}) break;
        }
    }
    // Both switches are cleared already here and not just by the guards, because the outline
    // fallback below still works with this document.
    retaz.nastav(false);
    neskoro.nastav(false);
    // The fallback is for a single record that still has errors. With several records it couldn't
    // be told which of them the header's row describes.
    if (!h.empty() && rs.size() == 1 && sk.first > 0) rs = _plech_z_obrysu(doc, jedn, h, rs, t);
    return rs;
}

// Rebuilds a plate from the outline of a view when the ordinary reading failed. It accepts an
// outline only if its box agrees with the header's width and length; otherwise the records come
// back unchanged with their errors.
Zoznam _plech_z_obrysu(dxf::entities::Document& doc, const flat::plochy::Jedn& jedn, const Hlavicka& h,
                       const Zoznam& rs, const _Priprava* t) {
    const std::optional<double> m = cislo_h(h, "mierka");
    const std::optional<QString> profil = text_h(h, "profil");
    std::optional<drawing::diery::Rez> rez;
    if (profil && profil_znamy(profil)) rez = drawing::diery::prierez(*profil);
    const std::optional<double> L = cislo_h(h, "dlzka");
    if (!m || *m == 0 || !rez || rez->kod != QLatin1String("B") || !L || *L == 0 || rs.size() != 1) return rs;
    // For a plate section h is the width and b the thickness, so PL10*200 gives w = 200 and hr =
    // 10.
    const double w = rez->h, hr = rez->b;
    // The outline is measured at the scale of the prepared document: the
    // header's scale over what the preparation enlarged or reduced.
    double mierka = *m;
    // A stated scale of 10 on a drawing already enlarged ten times to 1 : 1 leaves 10 / 10 = 1.
    // Zero factors count as 1 so that the division holds.
    if (t) mierka /= (t->zmensenie != 0 ? t->zmensenie : 1.0) * (t->mierka_do_1_1 != 0 ? t->mierka_do_1_1 : 1.0);
    std::vector<flat::plochy::Prvky> pohlady;
    const auto ps = flat::plochy::susedia();
    const auto sus = order::susedia();
    try {
        const flat::plochy::Texty tx = flat::plochy::zaznamy_textov(doc);
        const std::vector<flat::plochy::Sipka> sipky = flat::kresba::sipky_kot(doc);
        const std::vector<flat::plochy::TenkaCiara> tenke = flat::kresba::tenke_ciary_modelu(doc);
        std::vector<flat::plochy::Kota> koty = flat::kresba::koty_zo_sipok(tx, sipky, mierka, tenke, jedn.mm).first;
        const std::vector<flat::plochy::Kota> dim = flat::kresba::koty_z_dimension(doc, jedn.mm);
        // View detection gets one list: dimensions put together from arrows and texts, followed by
        // those of DIMENSION entities.
        koty.insert(koty.end(), dim.begin(), dim.end());
        // The flat reader's view detection (a test may put its own in the table).
        pohlady = ps->pohlady ? ps->pohlady(doc, koty) : flat::kresba::pohlady(doc, koty);
    } catch (const std::exception&) {
        // A failure here keeps the original record and its error; the fallback adds no error of
        // its own.
        return rs;
    }
    std::vector<std::pair<double, const flat::plochy::Prvky*>> podla;
    for (const flat::plochy::Prvky& p : pohlady) {
        double a = 0.0;
        if (ps->rozsah) {
            // A view whose extent can't be given keeps the area 0 and so is tried after the
            // measurable ones.
            if (const std::optional<flat::plochy::Rozsah> r = ps->rozsah(p)) a = (r->x1 - r->x0) * (r->y1 - r->y0);
        } else {
            const flat::plochy::Rozsah r = flat::kresba::rozsah_prvkov(p);
            a = (r.x1 - r.x0) * (r.y1 - r.y0);
        }
        // The pointers refer to elements of pohlady, so that vector must not change until the
        // search below is over.
        podla.emplace_back(a, &p);
    }
    // The largest view is tried first, as the most likely outline of the plate; views of equal
    // area keep the order of detection.
    std::stable_sort(podla.begin(), podla.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (!sus->obrys_z_prvkov) return rs;
    for (const auto& [plocha, p] : podla) {
        const std::optional<order::ObrysPlechu> o = sus->obrys_z_prvkov(*p, mierka);
        if (!o) continue;
        // A view drawn turned: its box is no size of the plate.
        if (o->natocenie) {
            // A turned outline ends the search: the old records are returned with the message
            // about the turning added once, and the smaller views are not tried.
            const QString text = drawing::diery::text_natocenia(*o->natocenie);
            Zoznam out = rs;
            for (Vysledok& r : out)
                if (!r.kontrola.contains(text)) r.kontrola << text;
            return out;
        }
        // The plate may lie either way in the view, with 1 mm of tolerance on both sides. For a
        // length of 500 and a width of 200, an outline of 499.5 × 200.6 fits, while 498.5 × 200 is
        // 1.5 off and is passed over.
        const bool sedi = (std::fabs(o->sirka - *L) <= 1.0 && std::fabs(o->vyska - w) <= 1.0) ||
                          (std::fabs(o->sirka - w) <= 1.0 && std::fabs(o->vyska - *L) <= 1.0);
        if (!sedi) continue;
        const Vysledok& stary = rs.front();
        // The new record takes its size from the outline and its position and count from the old
        // one: 499.5 × 200.6 with thickness 10 gives PL10*200.6 and length 499.5. The old kontrola
        // is not copied, so the errors of the failed reading end here.
        Vysledok r(stary.pozicia, stary.pocet, QStringLiteral("PL") + py::qfmt_g(hr) + QLatin1Char('*') + py::qfmt_g(py::round(o->vyska, 1)),
                   py::round(o->sirka, 2));
        r.akost = stary.akost;
        r.h = py::round(o->vyska, 2);
        r.b = r.tf = r.tw = hr;
        r.kod = QStringLiteral("B");
        r.zdroj = u"plochý výkres"_s;
        r.ak.insert_or_assign(QStringLiteral("v"), o->body);
        for (const auto& [x, y, d] : o->diery) r.diery.emplace_back(QStringLiteral("v"), x, y, d);
        r.info << u"obrys priamo z hrán pohľadu (úsečky a oblúky) — rozmer sedí s riadkom tabuľky"_s;
        return {r};
    }
    return rs;
}

// Adds the cut-out's identity, the preparation's messages and the comparisons with the header to
// the records. Errors are added before the checks that ask whether kontrola is empty, so moving a
// step can change which later messages appear.
void _dokonci(const QString& path, const Vykroj& vk, const Hlavicka& h, const _Priprava& t, Zoznam& rs) {
    const QString stem = flat::kresba::kmen_suboru(path);
    QString kratky = py::strip(py::split(stem, QStringLiteral(" - ")).value(0));
    if (kratky.isEmpty()) kratky = stem;
    const std::optional<QString> h_poz = text_h(h, "pozicia");
    const std::optional<double> h_dlzka = cislo_h(h, "dlzka"), h_mierka = cislo_h(h, "mierka");
    const bool h_bez_udajov = !h.contains("pozicia") && !h.contains("profil") && !h.contains("pocet");
    // The header's count read whole: one that is none leaves each part manual.
    std::optional<base::figury::Figura> zly_pocet;
    if (const auto it = h.find("pocet"); it != h.end())
        if (base::figury::Figura f = pocet_hlavicky(*it); !f.ok()) zly_pocet = std::move(f);
    const QStringList zle = zle_figury(vk, h);
    for (Vysledok& r : rs) {
        r.vykroj = vk.id;
        r.kontrola += zle;
        // The record names the count the header states, never one the
        // drawing lacks.
        if (zly_pocet) {
            // The count is cleared to 0 and the warning about an unstated count is removed,
            // because the header does state one; it just can't be read.
            r.pocet = 0;
            r.kontrola << u"výkroj "_s + vk.id + u": počet v hlavičke "_s + zly_pocet->vyhrada() + u" — ručne"_s;
            r.varovania.removeAll(drawing::slovnik::text_pocet_neuvedeny());
        }
        // A record named after the file has no position of its own. The cut-out's id is added so
        // that two cut-outs of one file don't both end up as "A12". A position given by the header
        // is left alone.
        if (!h_poz && (r.pozicia == stem || r.pozicia == kratky)) r.pozicia = _pozicia_default(path, vk);
        const int n = int(vk.obdlzniky.size());
        r.info.prepend(u"výkroj "_s + vk.id + u" ("_s + QString::number(n) + QLatin1Char(' ') + _pohlad(n) +
                       u") — diel čítaný len z jeho obdĺžnikov"_s);
        r.info += t.poznamky;
        r.varovania += t.upozornenia;
        // The contains test keeps a message that the reading itself already gave from appearing
        // twice.
        for (const QString& c : t.chyby)
            if (!r.kontrola.contains(c)) r.kontrola << c;
        if (t.pretina)
            r.varovania << u"Okraj výkroja pretína "_s + QString::number(t.pretina) + QLatin1Char(' ') + _ciar(t.pretina) +
                               u" dielu — nevzali sa, diel môže byť neúplný (chýbajúca diera, ukrojený koniec). " u"Obdĺžnik rozšír, nech celé pohľady ležia vo vnútri."_s;
        if (!t.viac_dielov.isEmpty()) {
            r.varovania.prepend(u"Výkroj obsahuje viac dielov ("_s + t.viac_dielov.mid(0, 6).join(QStringLiteral(", ")) +
                                u") — hlavička z tabuľky sa nepoužila; vykroj každý diel zvlášť."_s);
            // The header was not used for a cut-out with several parts, so the comparisons with
            // its length, scale and row below would make no sense.
            continue;
        }
        // Compared only for a record without errors and with a length; the length from the drawing
        // stays in the record and the difference becomes a warning.
        if (h_dlzka && *h_dlzka != 0 && r.dlzka != 0 && r.kontrola.isEmpty() && std::fabs(r.dlzka - *h_dlzka) > TOL_DLZKA)
            r.varovania << u"Dĺžka z kresby "_s + order::tabulky_dxf::cs(r.dlzka) + u" mm ≠ tabuľka "_s + order::tabulky_dxf::cs(*h_dlzka) +
                               u" mm — platí kresba."_s;
        if (h_dlzka && *h_dlzka != 0 &&
            std::any_of(r.info.begin(), r.info.end(), [](const QString& i) { return i.startsWith(BEZ_KOT_MIERKA); }))
            r.varovania << u"Mierka určená z dĺžky v tabuľke."_s;
        if (h_mierka && *h_mierka != 0 && r.dlzka != 0)
            r.info << MIERKA_ZADANA + QLatin1Char(' ') + py::qfmt_g(*h_mierka) + u" zadaná (štítok / používateľ)"_s;
        // Taken once before the two tests, so the hints put in front of kontrola don't influence
        // them. The tests look for pieces of the readers' own messages in lower case; rewording
        // those messages would silence the hints.
        const QString chyby = py::lower(r.kontrola.join(QLatin1Char(' ')));
        if (chyby.contains(u"nezistená mierka"_s))
            r.kontrola.prepend(u"Nezistená mierka — zadaj mierku alebo vyber riadok s dĺžkou."_s);
        if (chyby.contains(u"nie je v tabuľke profilov"_s) || chyby.contains(u"profil z tabuľky dielu nerozpoznaný"_s))
            r.kontrola.prepend(u"Profil nerozpoznaný — vyber riadok tabuľky alebo zadaj profil."_s);
        // How the row was assigned matters only for a usable record. An assignment by geometry
        // always adds a warning to be confirmed, while data entered by the user without a row
        // leave just an information line.
        if (r.kontrola.isEmpty()) {
            if (vk.priradenie == PR_BEZ || h_bez_udajov)
                r.varovania << u"Bez riadka tabuľky — údaje (pozícia, počet, akosť) sú len z kresby / predpoklad, over."_s;
            else if (vk.priradenie == PR_GEOMETRIA)
                r.varovania << u"Riadok priradený podľa profilu a dĺžky — potvrď."_s;
            else if (vk.priradenie == PR_UZIVATEL && vk.riadok_kluc.isEmpty())
                r.info << u"údaje zadané používateľom"_s;
        }
        // Has to stay last: the success line is meant for a record to which none of the steps
        // above added an error or a warning.
        if (r.kontrola.isEmpty() && r.varovania.isEmpty()) {
            if (!vk.riadok_kluc.isEmpty())
                r.info.prepend(u"Diel načítaný z výkroja; údaje z riadku tabuľky (značka "_s + h_poz.value_or(vk.riadok_kluc) +
                               u")."_s);
            else
                r.info.prepend(u"Diel načítaný z výkroja."_s);
        }
    }
}

Zoznam cti_vyrez(const QString& path, const Vykroj& vk, const MoznostiCitania& m) {
    Precitany p = cti_bez_registracie(path, vk, m);
    // Refused cut-outs have no preparation, and so there is nothing to draw a preview from.
    if (m.registruj && p.t) _zaregistruj(path, vk, p.h, *p.t, p.rs, m.okraj_kot, m.ine);
    return p.rs;
}

// ---------------------------------------------------------------------------
// All cut-outs of a drawing

Zoznam spracuj_vykroje(const QString& path, const std::vector<VykrojAleboSlovnik>& vykroje,
                       const std::optional<Riadky>& riadky, std::optional<double> okraj_kot) {
    std::vector<Vykroj> v;
    v.reserve(vykroje.size());
    for (const VykrojAleboSlovnik& x : vykroje)
        v.push_back(std::holds_alternative<Vykroj>(x) ? std::get<Vykroj>(x) : z_dict(std::get<base::Json>(x)));
    return spracuj_vykroje(path, v, riadky, okraj_kot);
}

Zoznam spracuj_vykroje(const QString& path, const std::vector<Vykroj>& vykroje, const std::optional<Riadky>& riadky,
                       std::optional<double> okraj_kot) {
    // With no cut-outs the file isn't opened at all.
    if (vykroje.empty()) return {};
    Riadky rows;
    if (riadky) {
        rows = *riadky;
    } else {
        try {
            std::unique_ptr<dxf::entities::Document> doc = dd::cerstvy_doc(path);
            // The tables are read once for the whole drawing and handed to each cut-out; the list
            // is passed on even when empty, so _pripravit doesn't read the tables again.
            rows = order::tabulky_dxf::riadky_tabuliek(*doc, path);
        } catch (const std::exception&) {
            rows.clear();  // the cut-outs are read without table rows
        }
    }
    Zoznam out;
    // Maps a position already given out to the cut-out holding it. Renamed positions are entered
    // too, so that a later record can't collide with them.
    base::OrderedMap<QString, QString> videne;
    for (size_t i = 0; i < vykroje.size(); ++i) {
        const Vykroj& vk = vykroje[i];
        MoznostiCitania m;
        m.riadky = rows;
        m.okraj_kot = okraj_kot;
        m.registruj = false;
        for (size_t j = 0; j < vykroje.size(); ++j)
            if (j != i) m.ine.insert(m.ine.end(), vykroje[j].obdlzniky.begin(), vykroje[j].obdlzniky.end());
        // The preview is not registered yet, since the positions may still change in the loop
        // below.
        Precitany p = cti_bez_registracie(path, vk, m);
        for (Vysledok& r : p.rs) {
            // What the record was read from: the user's rectangles around its
            // views (the merge holds the automatic records against them).
            auto u = std::make_shared<drawing::diery::UcetDielu>(r._ucet.v ? *r._ucet.v : drawing::diery::UcetDielu{});
            // Written into a fresh copy of the account, so other holders of the shared one don't
            // see the rectangles. They are the user's rectangles in the sheet's coordinates, not
            // those of the scaled document.
            for (const Obdlznik& o : vk.obdlzniky) u->oblasti.push_back({o.x0, o.y0, o.x1, o.y1});
            r._ucet.v = std::move(u);
            const QString povodna = r.pozicia;
            if (const QString* kto = videne.get(povodna)) {
                // One position in two cut-outs comes twice: the part is a
                // manual fix (under a position of its own, so that each
                // cut-out keeps its preview), never written twice.
                int n = 2;
                while (videne.contains(povodna + QLatin1Char('-') + QString::number(n))) ++n;
                // With A and A-2 already taken, a third record A becomes A-3. The message in
                // kontrola leaves it to the user to settle the position and count.
                r.pozicia = povodna + QLatin1Char('-') + QString::number(n);
                r.kontrola << u"Pozícia "_s + povodna + u" už je vo výkroji "_s + *kto +
                                  u" — tento diel má pozíciu "_s + r.pozicia +
                                  u" (zrkadlový pár? uprav pozíciu a počet)."_s;
            }
            videne.insert_or_assign(r.pozicia, vk.id);
        }
        // Registered under the final positions, so that the first holder of a
        // position keeps its own cut-out in the preview.
        if (p.t) _zaregistruj(path, vk, p.h, *p.t, p.rs, okraj_kot, m.ine);
        out.insert(out.end(), p.rs.begin(), p.rs.end());
    }
    return out;
}

// ---------------------------------------------------------------------------
// Preview registrations

void _zaregistruj(const QString& path, const Vykroj& vk, const Hlavicka& h, const _Priprava& t, const Zoznam& rs,
                  std::optional<double> okraj_kot, const std::vector<Obdlznik>& ine) {
    // Stores for each position a way to make the cut-out's drawing again. When the file can't be
    // keyed, nothing is registered and the records stay as they are, just without this preview.
    dd::Kluc kluc;
    try {
        kluc = dd::kluc(path);
    } catch (const base::IOError&) {
        return;
    }
    const Vykroj vk_k = vk;
    const Hlavicka h_k = h;
    const Riadky riadky_k = t.riadky;
    const std::vector<Obdlznik> ine_k = ine;
    // The function outlives this call, so it holds copies of its inputs. Passing the stored rows
    // saves reading the tables again and keeps the cut the same as in the reading.
    const std::function<std::shared_ptr<dxf::entities::Document>()> znova = [path, vk_k, h_k, riadky_k, okraj_kot,
                                                                             ine_k]() {
        _Priprava t2 = _pripravit(path, vk_k, h_k, riadky_k, okraj_kot, ine_k);
        // An unsupported drawing gives no document; the preview then gets a null pointer.
        if (!t2.doc) return std::shared_ptr<dxf::entities::Document>();
        // The header for the turning decision, chosen as the reading chooses it.
        const flat::plochy::Hlavicka prepis =
            (vk_k.priradenie != PR_BEZ || !h_k.empty()) ? _prepis(h_k, t2.jedn.mm) : flat::plochy::Hlavicka();
        {
            // The guard's block ends before the document is returned, so the header is in force
            // just for the turning and does not remain set in the preview's document.
            NastavenieDokumentu hlav(*t2.doc, dd::VLB_HLAVICKA, std::any());
            if (!prepis.empty() && t2.viac_dielov.isEmpty()) hlav.nastav(prepis);
            if (const auto sus = order::susedia(); sus->otoc_zvisly) sus->otoc_zvisly(*t2.doc, t2.jedn.mm);
        }
        return t2.doc;
    };
    flat::plochy::PoleKresby pole;
    pole.hrana_lw = t.stat.hrana_lw;
    pole.jedn = t.jedn;
    pole.hrany_vrstiev = t.stat.hrany_vrstiev;
    pole.znovu = znova;
    for (const Vysledok& r : rs) {
        QStringList pozicie{r.pozicia};
        // A mirrored part has a position of its own but comes from the same drawing, so both
        // positions lead to the same preview.
        if (!r.zrkadlo.empty() && !r.zrkadlo.pozicia.isEmpty()) pozicie << r.zrkadlo.pozicia;
        for (const QString& p : pozicie) flat::plochy::POLIA_KRESBA().set(kluc, p, pole);
    }
}

bool ma_vyrez(const QString& path, const QString& pozicia) {
    try {
        const std::optional<flat::plochy::PoleKresby> p = flat::plochy::POLIA_KRESBA().get(dd::kluc(path), pozicia);
        // An entry without znovu may exist for the position too; it is no cut-out and gives false.
        return p && bool(p->znovu);
    } catch (const base::IOError&) {
        return false;
    }
}

int odregistruj(const QString& path) {
    try {
        // Removes just the entries that can cut again and returns their number; other
        // registrations of the same file stay. A file that can't be keyed gives 0.
        return int(flat::plochy::POLIA_KRESBA().erase_if(
            dd::kluc(path), [](const QString&, const flat::plochy::PoleKresby& p) { return bool(p.znovu); }));
    } catch (const base::IOError&) {
        return 0;
    }
}

std::shared_ptr<dxf::entities::Document> kresba_vyrezu(const QString& path, const QString& pozicia) {
    std::optional<flat::plochy::PoleKresby> p;
    try {
        p = flat::plochy::POLIA_KRESBA().get(dd::kluc(path), pozicia);
    } catch (const base::IOError&) {
        return nullptr;
    }
    if (!p || !p->znovu) return nullptr;
    // Reads and prepares the file anew on each call. It stands outside the try block, so a failure
    // of the preparation reaches the caller, unlike a failed key, which gives null.
    return p->znovu();
}

// ---------------------------------------------------------------------------
// Row proposal

order::tabulky_dxf::Vyrez popis_vyrezu(dxf::entities::Document& doc, const Vykroj& vk, const QString& path,
                                       bool citaj_geometriu, const std::vector<Obdlznik>& ine,
                                       const std::optional<Riadky>& riadky) {
    const flat::plochy::Texty tx = flat::plochy::zaznamy_textov(doc);
    std::vector<double> vysky;
    for (const flat::plochy::TextovyZaznam& t : tx)
        if (t.h != 0 && std::isfinite(t.h)) vysky.push_back(t.h);
    std::sort(vysky.begin(), vysky.end());
    // The upper middle height is taken without averaging: 2.5 and 3.5 give 3.5. Without any usable
    // text 2.5 is assumed, so the margin around the rectangles doesn't collapse to zero.
    const double h = vysky.empty() ? 2.5 : vysky[vysky.size() / 2];
    std::vector<Obdlznik> rects, okno;
    for (const Obdlznik& o : vk.obdlzniky) {
        rects.push_back(norm_obdlznik(o));
        okno.push_back(_zvacsi(rects.back(), OKRAJ_KOT_NASOBOK * h));
    }
    auto v_okne = [&](double x, double y) {
        // Borders belong to the window, and a text lying in two overlapping windows is still taken
        // once, because the test asks only whether some window holds it.
        return std::any_of(okno.begin(), okno.end(), [&](const Obdlznik& o) { return o.x0 <= x && x <= o.x1 && o.y0 <= y && y <= o.y1; });
    };
    order::tabulky_dxf::Vyrez v{rects};
    // A set, so a figure found both as a text and as a dimension counts once, and the values come
    // out in ascending order.
    std::set<double> hodnoty;
    for (const flat::plochy::TextovyZaznam& t : tx) {
        if (!v_okne(t.x, t.y)) continue;
        v.texty.push_back({t.text, t.x, t.y, t.h});
        if (const std::optional<double> c = flat::plochy::cislo_textu(t.text); c && *c != 0) hodnoty.insert(*c);
    }
    try {
        // A dimension belongs to the cut-out when the midpoint between its two points lies in a
        // window; the factor 1.0 keeps its value in drawing units.
        for (const flat::plochy::Kota& k : flat::kresba::koty_z_dimension(doc, 1.0))
            if (v_okne((k.a.x + k.b.x) / 2.0, (k.a.y + k.b.y) / 2.0) && std::isfinite(k.hodnota)) hodnoty.insert(k.hodnota);
    } catch (const std::exception&) {
        // the values found before stay
    }
    v.hodnoty.assign(hodnoty.begin(), hodnoty.end());
    v.vyska_pisma = h;
    for (const Obdlznik& o : ine) v.ine.push_back(norm_obdlznik(o));
    if (citaj_geometriu && !path.isEmpty()) {
        try {
            MoznostiCitania m;
            // An empty list stands in for missing rows, so this trial reading doesn't start
            // reading the tables.
            m.riadky = riadky.value_or(Riadky{});
            m.registruj = false;
            m.ine = ine;
            // The trial cut-out gets the id and rectangles but not the header: the profile and
            // length used to look for a row must come from the drawing, not from a row chosen
            // before. Registration is off so that the trial doesn't replace a preview.
            const Zoznam rs = cti_vyrez(path, Vykroj{vk.id, vk.obdlzniky}, m);
            if (!rs.empty()) {
                v.profil = rs.front().profil;
                if (rs.front().dlzka != 0) v.dlzka = rs.front().dlzka;
            }
        } catch (const std::exception&) {
            // Profile and length are dropped together, so a failed trial leaves the proposal to
            // the texts and values alone.
            v.profil.clear();
            v.dlzka.reset();
        }
    }
    return v;
}

order::tabulky_dxf::Navrh navrh_pre_vykroj(dxf::entities::Document& doc, const Vykroj& vk, const Riadky& riadky,
                                           const QString& path, bool citaj_geometriu,
                                           const std::vector<Obdlznik>& ine) {
    return order::tabulky_dxf::navrhni_riadky(popis_vyrezu(doc, vk, path, citaj_geometriu, ine, riadky), riadky);
}

Hlavicka hlavicka_z_riadka(const RiadokTabulky& r) {
    // The scale is taken over only from a row whose source names a label or Advance; with other
    // rows the scale is left to the reading.
    const bool pevna = r.zdroj.contains(u"štítok"_s) || r.zdroj.contains(QStringLiteral("Advance"));
    base::Json h = base::Json::object();
    h["pozicia"] = vykroje_citanie_s(r.znacka);
    h["profil"] = vykroje_citanie_s(r.profil);
    if (r.pocet && *r.pocet != 0) h["pocet"] = *r.pocet;  // a row's 0 states no count
    h["akost"] = vykroje_citanie_s(r.akost);
    // A row's 0 states no length or scale, as it states no count.
    if (r.dlzka && *r.dlzka > 0) h["dlzka"] = *r.dlzka;
    if (pevna && r.mierka && *r.mierka > 0) h["mierka"] = *r.mierka;
    return _cista_hlavicka(h);
}

// ---------------------------------------------------------------------------
// Connection

void pripoj(drawing::prevod::Citacky& c) {
    // The engine passes no rows and no margin here, so spracuj_vykroje reads the tables itself and
    // uses the default margin.
    c.spracuj_vykroje = [](const QString& path, const std::vector<Vykroj>& v) { return spracuj_vykroje(path, v); };
    c.zluc = [](const Zoznam& a, const Zoznam& b, bool ponechat) { return zluc_bez_straty(a, b, ponechat); };
    // The automatic record of the whole sheet (a drawing no reader took)
    // that the merge dropped with its error, no cut-out writing its
    // position: the sheet's items are held against the cut-outs' records
    // alone. Where the account then names nothing, the cut-outs took the
    // whole drawing, and that record is their parts; else it stands.
    if (const auto ucet = c.ucet)
        c.ucet = [ucet](const QString& path, dxf::entities::Document& doc, Zoznam& rs, const base::figury::Zapis& zapis,
                        const drawing::prevod::CitackaVykresu& k) {
            Zoznam odlozene;
            // Setting aside makes sense only if some cut-out was read without error and its
            // account covers less than the whole sheet; otherwise the loop below doesn't run and
            // the wrapped function gets the records unchanged.
            const bool s_vykrojmi = std::any_of(rs.begin(), rs.end(), [](const Vysledok& r) {
                return je_z_vykroja(r) && r.kontrola.isEmpty() && r._ucet.v && !r._ucet.v->cely_list;
            });
            for (auto it = rs.begin(); s_vykrojmi && it != rs.end();)
                if (!je_z_vykroja(*it) && it->_ucet.v && it->_ucet.v->cely_list &&
                    it->kontrola.value(0).startsWith(ODSTRANENY_AUTOMATICKY)) {
                    odlozene.push_back(std::move(*it));
                    // erase gives the iterator to the next record, so the loop advances by itself
                    // only in the other branch.
                    it = rs.erase(it);
                } else {
                    ++it;
                }
            if (odlozene.empty()) return ucet(path, doc, rs, zapis, k);
            Zoznam bez = rs;
            // A trial on a copy: the account can add messages or records, and rs has to stay as it
            // was in case the result is not accepted.
            ucet(path, doc, bez, zapis, k);
            // The account found nothing when neither the number of records nor the number of
            // kontrola messages of some record changed. One added message is enough to bring the
            // set-aside records back.
            bool nic = bez.size() == rs.size();
            for (size_t i = 0; nic && i < rs.size(); ++i) nic = bez[i].kontrola.size() == rs[i].kontrola.size();
            if (!nic) {
                // The sheet as it was read, the record standing with its error.
                for (Vysledok& a : odlozene) rs.push_back(std::move(a));
                // The account runs a second time, now with the set-aside records, which stand at
                // the end of the list and no longer at their former places.
                return ucet(path, doc, rs, zapis, k);
            }
            rs = std::move(bez);
            // The dropped record is not lost without trace: each error-free cut-out record gets a
            // line with its position and its second kontrola message, the first one being the
            // notice of removal.
            for (const Vysledok& a : odlozene)
                for (Vysledok& r : rs)
                    if (je_z_vykroja(r) && r.kontrola.isEmpty())
                        r.info << ODSTRANENY_AUTOMATICKY + a.pozicia +
                                      u" — výkroje vzali celý výkres, na liste nezostalo nič, čo by nevzali; jeho "
                                      u"chyba („"_s +
                                      a.kontrola.value(1) + u"“) je tým vyriešená"_s;
        };
}

void pripoj(drawing::obrazok_originalu::Susedia& s_) {
    // Has to be taken before kresba_pola is replaced below; the new function calls the old one for
    // positions that are no cut-out, and gives null where there was none.
    const auto predtym = s_.kresba_pola;
    s_.ma_vyrez = [](const QString& path, const QString& pozicia) { return ma_vyrez(path, pozicia); };
    s_.kresba_pola = [predtym](const QString& path,
                               const QString& pozicia) -> std::shared_ptr<dxf::entities::Document> {
        if (ma_vyrez(path, pozicia)) return kresba_vyrezu(path, pozicia);
        return predtym ? predtym(path, pozicia) : nullptr;
    };
}

}  // namespace order::vykroje
