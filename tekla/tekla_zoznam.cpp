/*
 * Reads parts lists that stand as loose TEXT entities in Tekla drawings saved without blocks, and
 * serves two entry points from them. One turns the list of a drawing into result rows with notes,
 * the other looks up one plate mark in the drawings around a flame-cut file and weighs the counts
 * found there. Both get the list through _cti, which parses a drawing under its document lock and
 * keeps the outcome by path, time and size. The lookup first scans the raw bytes of a candidate
 * for the mark, so a drawing without it is not parsed. The caches are static maps shared by the
 * whole process, each with its own mutex, and an atomic counter limits the bytes scanned.
 */
#include "tekla/tekla_zoznam.hpp"
#include "tekla/tekla_zoznam_detail.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/slovnik.hpp"
#include "profiles/prierez/plech.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"

namespace tekla::tekla_zoznam {

namespace {

using base::py::Re;

using namespace Qt::StringLiterals;

// A process-wide map behind its own lock.
template <class K, class V, class H = std::hash<K>>
class ZamknutaMapa {
public:
    // Returns a copy, so the caller holds no reference into the map once the lock is released.
    std::optional<V> get(const K& k) const {
        std::lock_guard<std::mutex> l(m_);
        auto it = map_.find(k);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    // The lock covers the store alone, not the work that made the value: two threads that miss the
    // same key both compute it, and the later store replaces the earlier.
    void set(const K& k, V v) {
        std::lock_guard<std::mutex> l(m_);
        map_.insert_or_assign(k, std::move(v));
    }

private:
    mutable std::mutex m_;
    std::unordered_map<K, V, H> map_;
};

// Time and size take part in the key, so a rewritten file misses its old entry; nothing in the map
// removes that entry.
struct KlucHash {
    size_t operator()(const KlucSuboru& k) const noexcept {
        return qHash(k.cesta) ^ (std::hash<double>()(k.cas) << 1) ^ (std::hash<qint64>()(k.velkost) << 2);
    }
};
struct TextHash {
    size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

// The name of a path without folder and extension.
QString stem(const QString& cesta) { return QFileInfo(cesta).completeBaseName(); }

// An absolute, clean path for comparing two spellings of one file.
QString normalna(const QString& cesta) {
    QString p = base::abspath(cesta);
#ifdef Q_OS_WIN
    // Windows paths usually compare without regard to case, so spellings that differ only in case
    // must give one key.
    p = p.toLower();
#endif
    return p;
}

bool je_dxf(const QString& meno) { return base::py::lower(meno).endsWith(QLatin1String(".dxf")); }

// One folder's entries (names sorted by character codes, which are folders),
// kept per folder and its modification time; none when it cannot be read.
// A folder's time stamp moves in the file system's ticks (a few
// milliseconds, two seconds on FAT), so a change made in the same tick as
// the listing leaves the stamp as it was: a listing read within
// CERSTVE_MS of the folder's last change is read again the next time.
constexpr qint64 CERSTVE_MS = 2000;
struct Vypis {
    qint64 cas = 0;
    qint64 citane = 0;  // when the listing was read (ms since the epoch)
    QStringList mena;
    // Runs parallel to mena: priecinky[i] tells whether mena[i] is a folder, so the two must be
    // filled in the same order.
    QList<bool> priecinky;
};
std::optional<Vypis> vypis(const QString& priecinok) {
    static ZamknutaMapa<QString, Vypis, TextHash> VYPISY;
    const QFileInfo fi(priecinok);
    if (!fi.isDir() || !fi.isReadable()) return std::nullopt;
    // The stamp is taken before the listing is read. A change made while reading then leaves the
    // older stamp in the cache, and the next call sees the difference and lists again.
    const qint64 cas = fi.lastModified().toMSecsSinceEpoch();
    const QString kluc = normalna(priecinok);
    // With a folder stamped at 10000 ms, a listing read at 11500 is only 1500 old and is read
    // again; one read at 12500 is 2500 past the change and is reused until the stamp moves.
    if (const std::optional<Vypis> v = VYPISY.get(kluc); v && v->cas == cas && v->citane - cas > CERSTVE_MS)
        return v;
    const qint64 citane = QDateTime::currentMSecsSinceEpoch();
    QDir d(priecinok);
    if (!d.isReadable()) return std::nullopt;
    QStringList mena =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(mena.begin(), mena.end(), base::py::cp_less);
    Vypis v{cas, citane, mena, {}};
    for (const QString& m : mena) v.priecinky << QFileInfo(d.filePath(m)).isDir();
    VYPISY.set(kluc, v);
    return v;
}

// The DXF files of a folder (full paths, by name); empty when it holds more
// than MAX_SUBOROV of them or cannot be read.
QStringList dxf_v_priecinku(const QString& priecinok) {
    const std::optional<Vypis> v = vypis(priecinok);
    if (!v) return {};
    QStringList out;
    for (qsizetype i = 0; i < v->mena.size(); ++i)
        if (!v->priecinky[i] && je_dxf(v->mena[i])) out << QDir(priecinok).filePath(v->mena[i]);
    if (out.size() > MAX_SUBOROV) return {};
    return out;
}

// A list row's plate: its profile opens as a plate's designation (read by
// the one reading of designations, or refused by it and named where the
// part is read), a flat's aside.
bool plech_riadku(const QString& profil) {
    if (!profiles::prierez::ako_plech(profil)) return false;
    const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(profil);
    return !o || !o->plochac;
}
// Has no anchors and no capitals: callers lower-case the text and match it with cely, since a
// search would also accept a mark inside a longer word.
const Re& ZNACKA() {
    static const Re r(u"[a-z]{1,3}\\d{1,4}"_s);
    return r;
}
const Re& CELE() {
    static const Re r(u"^\\d{1,4}$"_s);
    return r;
}

// Text that does not parse as a whole number gives 0, which the callers treat as a count not
// stated.
int cele_cislo(const QString& t) { return int(base::py::parse_int(t).value_or(0)); }

}  // namespace

// ZDROJ labels a result that stands for one list row; ZDROJ_SUHRN labels the single result that
// carries only a message about the drawing.
const QString ZDROJ = QStringLiteral("výkres Tekly (čiary bez blokov)");
const QString ZDROJ_SUHRN = QStringLiteral("nerozpoznaný výkres");

// ---------------------------------------------------------------------------
// Prefilter and text helpers

std::optional<KlucSuboru> _kluc(const QString& cesta) {
    // No key means the file is not read or cached at all. The path goes in as given, so two
    // spellings of one file make two entries.
    const QFileInfo fi(cesta);
    if (cesta.isEmpty() || !fi.exists()) return std::nullopt;
    const QDateTime t = fi.lastModified();
    if (!t.isValid()) return std::nullopt;
    return KlucSuboru{cesta, double(t.toMSecsSinceEpoch()) / 1000.0, fi.size()};
}

// Running total of the bytes _znacky_suboru has set out to read. It is handed out by reference, so
// a caller can also change it.
std::atomic<qint64>& _precitane() {
    static std::atomic<qint64> n{0};
    return n;
}

// None says the bytes do not name Tekla Structures; an empty set says they do but hold no mark.
// Callers that look for a mark skip the file in both cases.
std::optional<QSet<QString>> _znacky_v_bajtoch(std::string_view b) {
    static constexpr std::string_view TEKLA = "Tekla Structures";
    if (b.find(TEKLA) == std::string_view::npos) return std::nullopt;
    // 1 for an ASCII letter, 2 for a digit, 0 for any other byte.
    static const std::array<unsigned char, 256> DRUH = [] {
        std::array<unsigned char, 256> d{};
        for (int c = 'A'; c <= 'Z'; ++c) d[size_t(c)] = d[size_t(c - 'A' + 'a')] = 1;
        for (int c = '0'; c <= '9'; ++c) d[size_t(c)] = 2;
        return d;
    }();
    // A mark is a whole run of ASCII letters and digits: one to three
    // letters, then one to four digits. Marks are collected as their
    // lower-cased bytes packed into one number (at most seven bytes).
    std::unordered_set<uint64_t> kluce;
    // Spares the set an insert when the same mark repeats in a row. Zero cannot be a real key, as
    // a mark has at least two non-zero bytes.
    uint64_t posledny = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const size_t n = b.size();
    size_t i = 0;
    while (i < n) {
        if (!DRUH[p[i]]) {
            ++i;
            continue;
        }
        // "P12" packs to 0x703132: the 0x20 bit turns P into p, then the bytes of 1 and 2 follow.
        // A longer run pushes its first bytes out of the 64 bits, which does no harm because the
        // letter and digit counts reject it below.
        uint64_t k = 0;
        size_t pismen = 0, cislic = 0;
        while (i < n && DRUH[p[i]] == 1) k = (k << 8) | (p[i] | 0x20u), ++i, ++pismen;
        while (i < n && DRUH[p[i]] == 2) k = (k << 8) | p[i], ++i, ++cislic;
        // "p12a" and "12p" end here, and the rest of the run is skipped so that its tail is not
        // taken for a mark of its own.
        if (i < n && DRUH[p[i]]) {  // the run goes on: no mark
            while (i < n && DRUH[p[i]]) ++i;
            continue;
        }
        // Runs of letters alone or digits alone also arrive here and fail on the zero count of the
        // other kind.
        if (pismen >= 1 && pismen <= 3 && cislic >= 1 && cislic <= 4 && k != posledny) {
            kluce.insert(k);
            posledny = k;
        }
    }
    QSet<QString> out;
    out.reserve(qsizetype(kluce.size()));
    // Unpacks from the highest byte down and skips the leading zero bytes, so 0x703132 gives
    // "p12". Seven bytes at most fit the buffer of eight.
    for (uint64_t k : kluce) {
        char t[8];
        int d = 0;
        for (int sh = 56; sh >= 0; sh -= 8)
            if (const char c = char((k >> sh) & 0xff); c || d) t[d++] = c;
        out.insert(QString::fromLatin1(t, d));
    }
    return out;
}

// None covers several cases alike: no key, a file over MAX_BAJTOV, the reading budget spent, a
// failed read, or a drawing that does not name Tekla.
std::optional<QSet<QString>> _znacky_suboru(const QString& cesta) {
    static ZamknutaMapa<KlucSuboru, std::optional<QSet<QString>>, KlucHash> ZNACKY;
    const std::optional<KlucSuboru> k = _kluc(cesta);
    if (!k || k->velkost > MAX_BAJTOV) return std::nullopt;
    // Two optionals are nested here: the outer tells whether the file has an entry, the inner is
    // the stored answer and may itself be none.
    if (const auto ulozene = ZNACKY.get(*k)) return *ulozene;
    // The budget is tested before this file's size is added, so the total can pass MAX_PRECITANE
    // by the file that reaches it. A refusal here is not stored, unlike a failed read.
    if (_precitane().load() > MAX_PRECITANE) return std::nullopt;
    _precitane() += k->velkost;
    std::optional<QSet<QString>> out;
    QFile f(cesta);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray b = f.readAll();
        // After a read error the bytes may be incomplete, and a set made from them would deny
        // marks the file does hold.
        if (f.error() == QFileDevice::NoError) out = _znacky_v_bajtoch(std::string_view(b.constData(), size_t(b.size())));
    }
    ZNACKY.set(*k, out);
    return out;
}

// Groups texts into rows from the top down. A row keeps the y of its first, highest text, and
// later texts are measured against that, so a row cannot drift: with tol 3 and y of 100, 98 and
// 96.5, the second joins the first, while the third is 3.5 away and opens a new row.
std::vector<RiadokTextu> _riadky(std::vector<PolozkaTextu> tx, double tol) {
    std::stable_sort(tx.begin(), tx.end(), [](const PolozkaTextu& a, const PolozkaTextu& b) { return a.y > b.y; });
    std::vector<RiadokTextu> out;
    for (PolozkaTextu& p : tx) {
        if (!out.empty() && std::fabs(out.back().y - p.y) < tol)
            out.back().polozky.push_back(std::move(p));
        else
            out.push_back({p.y, {std::move(p)}});
    }
    for (RiadokTextu& r : out)
        std::stable_sort(r.polozky.begin(), r.polozky.end(), [](const PolozkaTextu& a, const PolozkaTextu& b) {
            // Ties on x fall through to y, height and text, so cells inserted at one point come
            // out in an order that does not depend on the file's.
            if (a.x != b.x) return a.x < b.x;
            if (a.y != b.y) return a.y < b.y;
            if (a.vyska != b.vyska) return a.vyska < b.vyska;
            return base::py::cp_less(a.text, b.text);
        });
    return out;
}

// Shortens a drawing name for a message: "hala AB-12 rev" gives "AB-12". In "AB-1234" the digit
// after the third blocks the match, and the first 24 characters are used instead.
QString _kratko(const QString& meno) {
    static const Re r(u"(?<![A-Za-z0-9])([A-Za-z]{1,3}-\\d{1,3})(?![A-Za-z0-9])"_s);
    const QRegularExpressionMatch m = r.search(meno);
    if (m.hasMatch()) return m.captured(1);
    return base::py::cp_slice(meno, 0, 24);
}

QString _akost(const QString& t) { return drawing::slovnik::akost_z_textu(t); }

// Accepts a decimal comma, so "5,5" gives 5.5, and throws ValueError for text that is no number.
// The list reader tests the cell with CISLO before calling it.
double _c(const QString& t) {
    QString s = t;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> v = base::py::parse_float(s);
    if (!v) throw base::ValueError(u"could not convert string to float: "_s + base::py::repr(s));
    return *v;
}

// ---------------------------------------------------------------------------
// Parts lists

namespace {

// Walks the collected texts several times: for sheet headings, for the assembly total, for the
// table's text height and at last for the rows. The caller must hold the document's lock.
ZoznamDielov citaj_zoznam(const QString& cesta, const dxf::entities::Document& doc) {
    static const Re NADPIS(u"^([A-Za-z]{1,3}\\d{1,4}),\\s*Ks:\\s*(\\d+)$"_s);
    static const Re CISLO(u"^\\d+(?:[.,]\\d+)?$"_s);
    std::vector<PolozkaTextu> polozky;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (e->dxftype() != "TEXT") continue;
        // Runs of white space shrink to one blank, so the patterns and the cells need not allow
        // for uneven spacing.
        const QString t = base::py::split(e->dxf().get_str("text")).join(QLatin1Char(' '));
        if (t.isEmpty()) continue;
        const dxf::tags::Vec3 p = dxf::tags::to_vec3(e->dxf().value("insert"));
        polozky.push_back({p.x, p.y, dxf::tags::to_double(e->dxf().value("height")), t});
    }

    ZoznamDielov z;
    // "P12, Ks: 4" is stored as p12 with 4. A second heading for the same mark overwrites the
    // first.
    for (const PolozkaTextu& p : polozky)
        if (const QRegularExpressionMatch m = NADPIS.search(p.text); m.hasMatch())
            z.nadpisy.insert(base::py::lower(m.captured(1)), cele_cislo(m.captured(2)));

    std::optional<int> celkom;
    for (const PolozkaTextu& p : polozky) {
        if (!base::py::upper(p.text).startsWith(QLatin1String("TOTAL NUMBER"))) continue;
        // Picks the nearest whole number to the right of the label, on about the same height: for
        // a label at x 100 and numbers at 130 and 180, the one at 130. Where several labels have a
        // number, the last label read decides.
        const PolozkaTextu* naj = nullptr;
        for (const PolozkaTextu& c : polozky)
            if (std::fabs(c.y - p.y) < 3.0 && c.x > p.x + 5.0 && CELE().search(c.text).hasMatch() &&
                (!naj || c.x < naj->x))
                naj = &c;
        if (naj) celkom = cele_cislo(naj->text);
    }

    // The table's text height: the upper median of the heights of short
    // cells that hold an S grade.
    std::vector<double> vysky;
    for (const PolozkaTextu& p : polozky)
        if (base::py::cp_len(p.text) <= 14 && !_akost(p.text).isEmpty() &&
            (p.text.startsWith(QLatin1Char('S')) || p.text.startsWith(QLatin1Char('s'))))
            vysky.push_back(p.vyska);
    std::sort(vysky.begin(), vysky.end());
    const double vt = vysky.empty() ? 0.0 : vysky[vysky.size() / 2];
    // Keeps texts within a tenth of that height, so for 2.5 roughly 2.25 to 2.75; larger titles
    // and smaller notes would otherwise fall into the rows. With no grade cell found the height is
    // 0, the table stays empty and no row is read.
    std::vector<PolozkaTextu> tabulka;
    if (vt != 0.0)
        for (const PolozkaTextu& p : polozky)
            if (std::fabs(p.vyska - vt) <= 0.1 * vt) tabulka.push_back(p);

    for (const RiadokTextu& r : _riadky(std::move(tabulka))) {
        QStringList bunky;
        for (const PolozkaTextu& p : r.polozky) bunky << p.text;
        if (bunky.isEmpty() || !ZNACKA().cely(base::py::lower(bunky[0]))) continue;
        // The search for the grade starts at the third cell because the cell before it is taken as
        // the profile and must not be the mark itself. In "p12 | PL10*200 | S355 | 4 | 350" the
        // grade is cell 2, and the next two are pieces and length.
        qsizetype i = -1;
        for (qsizetype k = 2; k < bunky.size(); ++k)
            if (base::py::cp_len(bunky[k]) <= 14 && !_akost(bunky[k]).isEmpty()) {
                i = k;
                break;
            }
        if (i < 0 || i + 2 >= bunky.size() || !CELE().search(bunky[i + 1]).hasMatch() ||
            !CISLO.search(bunky[i + 2]).hasMatch())
            continue;
        // The assembly total is attached only when the grade is the third cell. A row with further
        // cells before it carries no total, and z_zoznamu then leaves it out of its sum.
        z.riadky.push_back({base::py::lower(bunky[0]), bunky[i - 1], bunky[i], cele_cislo(bunky[i + 1]),
                            _c(bunky[i + 2]), i == 2 ? celkom : std::nullopt, cesta});
    }
    return z;
}

}  // namespace

// Null stands for a list that could not be read. With pop set, the loaded document is dropped from
// the shared store after parsing; spracuj passes false, while the lookup over neighbouring
// drawings passes true.
ZoznamPtr _cti(const QString& cesta, bool pop) {
    static ZamknutaMapa<KlucSuboru, ZoznamPtr, KlucHash> LISTY;
    const std::optional<KlucSuboru> k = _kluc(cesta);
    if (!k) return nullptr;
    if (const std::optional<ZoznamPtr> v = LISTY.get(*k)) return *v;
    ZoznamPtr out;
    try {
        const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
        // Declared after doc, so the lock is released before this handle on the document goes.
        std::lock_guard<std::recursive_mutex> zamok(drawing::diely::zamok_dokumentu(*doc));
        out = std::make_shared<const ZoznamDielov>(citaj_zoznam(cesta, *doc));
    } catch (const std::exception&) {
        out = nullptr;
    }
    if (pop) {
        // A failure to drop the document must not cost the caller the list already read.
        try {
            drawing::diely::DOCS().erase(drawing::diely::kluc(cesta));
        } catch (const std::exception&) {
        }
    }
    // A failed reading is stored too and is not tried again until the file's time or size changes.
    // The key dates from before the reading, so a file rewritten meanwhile gets a new key on the
    // next call.
    LISTY.set(*k, out);
    return out;
}

// ---------------------------------------------------------------------------
// Exploded drawings

bool je_tekla_rozbita(const dxf::entities::Document& doc) {
    // One INSERT anywhere in model space rules the drawing out, so this pass must finish before
    // the text is looked for.
    for (const dxf::entities::Entity* e : doc.modelspace())
        if (e->dxftype() == "INSERT") return false;
    for (const dxf::entities::Entity* e : doc.modelspace())
        if (e->dxftype() == "TEXT" && base::py::strip(e->dxf().get_str("text")) == QLatin1String("Tekla Structures"))
            return true;
    return false;
}

// Gives lower-cased base names, the form in which list marks are compared. The parent's folders
// include the drawing's own, which is thus visited twice; the set absorbs that.
QSet<QString> _vypalky_okolo(const QString& cesta) {
    const QFileInfo fi(cesta);
    const QString vlastny = fi.absolutePath();
    const QString sam = normalna(cesta);
    QSet<QString> out;
    auto pridaj = [&](const QString& priecinok) {
        // The drawing itself is left out, or a sheet named like one of its marks would count as
        // that plate's flame-cut file.
        for (const QString& p : dxf_v_priecinku(priecinok))
            if (normalna(p) != sam) out.insert(base::py::lower(QFileInfo(p).completeBaseName()));
    };
    pridaj(vlastny);
    const QString rodic = QFileInfo(vlastny).absolutePath();
    if (const std::optional<Vypis> v = vypis(rodic))
        for (qsizetype i = 0; i < v->mena.size(); ++i)
            if (v->priecinky[i]) pridaj(QDir(rodic).filePath(v->mena[i]));
    return out;
}

// An empty answer means the drawing is not of this kind; otherwise at least one result comes back.
// Headings decide the mode: with them the sheet yields plates, one per mark, and without them the
// assembly yields the rows that are not plates.
std::vector<Vysledok> spracuj(const QString& path, const dxf::entities::Document& doc) {
    if (!je_tekla_rozbita(doc)) return {};
    const ZoznamPtr z = _cti(path, false);
    const QString meno = stem(path);
    auto suhrn = [&](const QString& text) {
        Vysledok r(meno, 1, QString(), 0.0);
        r.zdroj = ZDROJ_SUHRN;
        r.kontrola << text;
        return std::vector<Vysledok>{r};
    };
    if (!z || z->riadky.empty())
        return suhrn(u"výkres Tekly uložený rozbitý do čiar (bez blokov Part / Mark) a bez zoznamu dielov (zostava, " u"rezy, axonometria) — nie je z čoho robiť NC1; diely sú vo výkresoch dielcov a na listoch " u"plechov"_s);
    const QSet<QString> vypalky = _vypalky_okolo(path);
    const bool list_plechov = !z->nadpisy.isEmpty();
    std::vector<Vysledok> out;
    QStringList preskocene;
    QSet<QString> videne;
    for (const RiadokZoznamu& r : z->riadky) {
        const bool plech = plech_riadku(r.profil);
        if (list_plechov) {
            if (!plech || videne.contains(r.poz)) continue;
            // Marked as seen before the flame-cut check, so a skipped mark enters preskocene once
            // and its size can be quoted as the number of plates.
            videne.insert(r.poz);
            if (vypalky.contains(r.poz)) {
                preskocene << r.poz;
                continue;
            }
            // The heading's count goes before the row's own, which serves only where the sheet has
            // no heading for the mark.
            const int pocet = z->nadpisy.contains(r.poz) ? z->nadpisy.value(r.poz) : r.ks;
            Vysledok v(r.poz, pocet, r.profil, r.dlzka);
            v.zdroj = ZDROJ;
            v.akost = r.akost;
            v.kontrola << u"plech "_s + r.poz + u" "_s + r.profil + u" L="_s + base::py::qfmt_g(r.dlzka) + u" ("_s +
                              QString::number(pocet) +
                              u" ks): list plechov je výkres Tekly uložený rozbitý do čiar (bez blokov) — obrys, " u"rezy a diery sa z neho spoľahlivo čítať nedajú a výpalok "_s +
                              base::py::upper(r.poz) +
                              u".dxf v zákazke nie je; použi „✂ Vykrojiť diely“ (vyber pole plechu na liste) alebo " u"zadaj ručne"_s;
            out.push_back(std::move(v));
        } else {
            if (plech) continue;
            // A missing or zero total counts as one assembly, so the row's pieces are kept: 4
            // pieces with a total of 3 give 12, without a total 4.
            const int celk = r.celkom.value_or(0) == 0 ? 1 : *r.celkom;
            Vysledok v(r.poz, r.ks * celk, r.profil, r.dlzka);
            v.zdroj = ZDROJ;
            v.akost = r.akost;
            v.kontrola << r.profil + u" L="_s + base::py::qfmt_g(r.dlzka) + u" ("_s + QString::number(r.ks) + u" ks × "_s +
                              QString::number(celk) +
                              u" zostáv): výkres zostavy Tekly je uložený rozbitý do čiar (bez blokov Part / Mark) " u"— diery a rezy profilu sa z neho spoľahlivo čítať nedajú (kóty, popisy a skryté " u"hrany sú v tej istej hladine), ručne podľa výkresu"_s;
            out.push_back(std::move(v));
        }
    }
    if (out.empty()) {
        if (list_plechov)
            return suhrn(u"list plechov Tekly (čiary bez blokov): všetky plechy ("_s +
                         QString::number(preskocene.size()) + u") majú výpalok DXF v zákazke — NC1 sa robí z výpalkov"_s);
        // Reached only when each row was a plate; the message names up to six marks.
        QStringList mena;
        for (size_t i = 0; i < z->riadky.size() && i < 6; ++i) mena << z->riadky[i].poz;
        return suhrn(u"zostava Tekly (čiary bez blokov) len z plechov ("_s + mena.join(u", "_s) +
                     (z->riadky.size() > 6 ? u" …"_s : QString()) +
                     u") — plechy sú na listoch plechov a vo výpalkoch DXF; z tohto výkresu NC1 nevzniká"_s);
    }
    if (!preskocene.isEmpty()) {
        // The set has no fixed order, so the names are sorted to keep the note the same from run
        // to run. It goes on the first result only.
        QStringList mena = QStringList(QSet<QString>(preskocene.begin(), preskocene.end()).values());
        std::sort(mena.begin(), mena.end(), base::py::cp_less);
        out.front().info << u"plechy so samostatným výpalkom v zákazke ("_s + mena.mid(0, 8).join(u", "_s) +
                                (mena.size() > 8 ? u" …"_s : QString()) +
                                u") sa z listu neberú — NC1 sa robí z výpalkov"_s;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Plate data for flame-cut files

QStringList _zdroje(const QString& cesta) {
    // Candidates are the DXF files directly in the parent folder and those in the sibling folders.
    // The file's own folder is left out, so lists lying beside it are not consulted.
    const QString vlastny = QFileInfo(cesta).absolutePath();
    const QString rodic = QFileInfo(vlastny).absolutePath();
    QStringList out;
    const std::optional<Vypis> v = vypis(rodic);
    if (!v) return out;
    for (qsizetype i = 0; i < v->mena.size(); ++i) {
        const QString p = QDir(rodic).filePath(v->mena[i]);
        if (v->priecinky[i]) {
            if (normalna(p) != normalna(vlastny)) out << dxf_v_priecinku(p);
        } else if (je_dxf(v->mena[i])) {
            out << p;
        }
    }
    return out;
}

std::optional<UdajePlechu> z_zoznamu(const QString& cesta, const std::optional<QString>& znacka,
                                     std::optional<double> L, std::optional<double> W) {
    // A missing mark becomes an empty string, fails the pattern and ends the lookup before any
    // folder is read.
    const QString z = base::py::lower(base::py::strip(znacka.value_or(QString())));
    if (!ZNACKA().cely(z)) return std::nullopt;

    std::vector<RiadokZoznamu> riadky;
    std::vector<int> nadpisy;
    for (const QString& p : _zdroje(cesta)) {
        const std::optional<QSet<QString>> zn = _znacky_suboru(p);
        if (!zn || !zn->contains(z)) continue;
        const ZoznamPtr zoz = _cti(p, true);
        if (!zoz) continue;
        for (const RiadokZoznamu& r : zoz->riadky)
            if (r.poz == z) riadky.push_back(r);
        if (zoz->nadpisy.contains(z)) nadpisy.push_back(zoz->nadpisy.value(z));
    }
    if (riadky.empty()) return std::nullopt;
    // Each row's section a plate by the one reading of a designation
    // ("PL10*200").
    std::vector<profiles::prierez::Plech> m;
    for (const RiadokZoznamu& r : riadky) {
        const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(r.profil);
        // One row that does not read as thickness and width alone ends the whole lookup with none,
        // even when the others do. "PL10*200" passes, with 10 as hrubka and 200 as sirka.
        if (!o || o->plochac || !o->sirka || o->dlzka || o->za_pomlckou) return std::nullopt;
        m.push_back(*o);
    }
    std::vector<std::array<double, 3>> rozmery;
    for (size_t i = 0; i < riadky.size(); ++i) {
        // Thickness and width are rounded to two decimals so that tiny differences do not count as
        // another size; lengths are compared exactly as listed.
        const std::array<double, 3> k{base::py::round(m[i].hrubka, 2), base::py::round(*m[i].sirka, 2),
                                      riadky[i].dlzka};
        if (std::find(rozmery.begin(), rozmery.end(), k) == rozmery.end()) rozmery.push_back(k);
    }
    // The first row in source order supplies size, grade and drawing. When other rows disagree
    // these values still stand, and rozpor carries the conflict.
    const RiadokZoznamu& r0 = riadky.front();
    UdajePlechu u;
    u.poz = znacka.value_or(QString());
    u.hrubka = m[0].hrubka;
    u.a = *m[0].sirka;
    u.b = r0.dlzka;
    u.akost = r0.akost;
    u.profil = r0.profil;
    u.vykres = r0.vykres;
    u.rozmery_txt = base::py::qfmt_g(u.a) + u" × "_s + base::py::qfmt_g(u.b);
    if (rozmery.size() > 1) {
        QStringList kusy;
        for (size_t i = 0; i < riadky.size() && i < 4; ++i)
            kusy << riadky[i].profil + u" L"_s + base::py::qfmt_g(riadky[i].dlzka) + u" "_s + stem(riadky[i].vykres);
        u.rozpor = u"zoznamy dielov uvádzajú pre značku „"_s + u.poz + u"“ rôzne rozmery ("_s + kusy.join(u"; "_s) +
                   u")"_s;
    }

    // The count: the plate sheet's heading against the assemblies' rows.
    std::vector<int> H;
    for (int n : nadpisy)
        if (std::find(H.begin(), H.end(), n) == H.end()) H.push_back(n);
    // Stays empty when no row states a usable total, which the choice of count below must tell
    // apart from a sum.
    std::optional<int> S;
    QStringList zostavy;
    int n_z = 0;
    for (const RiadokZoznamu& r : riadky) {
        if (r.celkom.value_or(0) == 0) continue;
        // Rows of 2 pieces × 3 assemblies and 1 × 4 add up to 10. The sum takes in every row with
        // a total, while the text lists the first six.
        S = S.value_or(0) + r.ks * *r.celkom;
        if (++n_z <= 6)
            zostavy << QString::number(r.ks) + u" × "_s + QString::number(*r.celkom) + u" ("_s +
                           _kratko(stem(r.vykres)) + u")"_s;
    }
    const QString text_zostav = zostavy.join(u" + "_s) + (n_z > 6 ? u" …"_s : QString());
    // A heading that states no count of pieces, or headings of other
    // counts: the part's count is unclear, never one of them taken.
    for (int n : H)
        if (n < 1 && u.pocet_chyba.isEmpty())
            u.pocet_chyba = u"nadpis „"_s + z + u", Ks: "_s + QString::number(n) +
                            u"“ listu plechov neudáva počet kusov (celé číslo od 1)"_s;
    // Equal headings were merged before, so more than one entry in H means the sheets contradict
    // each other.
    if (u.pocet_chyba.isEmpty() && H.size() > 1) {
        std::vector<int> hs = H;
        std::sort(hs.begin(), hs.end());
        QStringList pocty;
        for (int n : hs) pocty << QString::number(n);
        u.pocet_chyba = u"nadpisy listov plechov uvádzajú pre značku „"_s + z + u"“ rôzne počty kusov ("_s +
                        pocty.join(u", "_s) + u")"_s;
    }
    // With an error noted, no count is set, so neither a heading nor the sum passes for the
    // answer.
    if (!u.pocet_chyba.isEmpty()) {
    } else if (H.size() == 1 && S && H[0] == *S) {
        u.pocet = *S;
        // The count is marked as confirmed only here, where one heading and the sum of the
        // assemblies agree. The branches below take a count from one side and say which.
        u.pocet_ok = true;
        u.pocet_popis = QString::number(*S) + u" ks: nadpis „"_s + z + u", Ks: "_s + QString::number(*S) +
                        u"“ listu plechov aj súčet zostáv (Ks × CELKOM KS: "_s + text_zostav + u") sa zhodujú"_s;
    } else if (H.size() == 1 && S) {
        u.pocet = H[0];
        u.pocet_popis = QString::number(H[0]) + u" ks z nadpisu listu plechov, ale súčet zostáv dáva "_s +
                        QString::number(*S) + u" ks ("_s + text_zostav + u")"_s;
    } else if (H.size() == 1) {
        u.pocet = H[0];
        u.pocet_popis = QString::number(H[0]) + u" ks len z nadpisu „"_s + z +
                        u", Ks: N“ listu plechov (súčet zostáv sa nenašiel)"_s;
    } else if (S && H.empty()) {
        u.pocet = *S;
        u.pocet_popis = QString::number(*S) + u" ks len zo súčtu zostáv (Ks × CELKOM KS: "_s + text_zostav +
                        u"), list plechov diel neuvádza"_s;
    }
    u.zdroj = u"zo zoznamu dielov výkresu "_s + stem(r0.vykres) + u" („"_s + r0.poz + u" "_s + r0.profil +
              u"“, dĺžka "_s + base::py::qfmt_g(u.b) + u")"_s;
    // Compared only when both measures are given, in either orientation. The tolerance is one
    // percent of the listed size but at least 1: for a listed 200 × 350, measures of 349 and 201
    // fit turned round, being off by 1 where 3.5 and 2 are allowed.
    if (L && W) {
        auto tol = [](double v) { return std::max(1.0, 0.01 * v); };
        u.rozmery_ok = (std::fabs(u.a - *L) <= tol(u.a) && std::fabs(u.b - *W) <= tol(u.b)) ||
                       (std::fabs(u.a - *W) <= tol(u.a) && std::fabs(u.b - *L) <= tol(u.b));
    }
    return u;
}

}  // namespace tekla::tekla_zoznam
