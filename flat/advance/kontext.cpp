/*
 * Finds, for a flame-cut DXF and a part mark, the headings of that mark on Advance Steel sheets in
 * the neighbouring folders, and returns the first one's plate, count, grade and hole callouts with
 * any disagreement among them. z_nadpisu drives it: _zdroje lists candidate files, the raw byte
 * scan in _znacky_suboru drops those that cannot hold the mark, and only the rest are loaded as
 * drawings and indexed by _nadpisy. Both stages keep results in process-wide maps keyed by path,
 * modification time and size, so a changed file is read anew. The maps lock single lookups and
 * inserts, not the work between them, so two threads may compute the same entry.
 */
#include "flat/advance/kontext.hpp"
#include "flat/advance/kontext_detail.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include <QFileInfo>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"

namespace flat::advance {

namespace py = base::py;
namespace fs = std::filesystem;
namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

// The whole text must be a callout: "2xø13,5" gives count 2 and diameter 13,5, "ø14" leaves the
// count group empty, and "ø14 L=50" does not match.
const py::Re& _POPIS_DIERY() {
    static const py::Re re(u"^\\s*(?:(\\d+)\\s*[xX×]?\\s*)?[øØ⌀ФφΦ]\\s*(\\d+(?:[.,]\\d+)?)\\s*$"_s);
    return re;
}
// Has no anchors, as z_nadpisu tests the whole mark through cely. Keep it in step with je_slovo: a
// mark accepted here but refused there would be dropped by the raw filter. The longest form has 3
// + 4 + 1 = 8 characters, which is what lets kluc_slova pack a word into 64 bits.
const py::Re& _ZNACKA() {
    static const py::Re re(u"[a-z]{1,3}\\d{1,4}[a-z]?"_s);
    return re;
}

fs::path cesta_fs(const QString& c) { return fs::path(c.toStdString()); }
QString z_fs(const fs::path& p) { return QString::fromStdString(p.string()); }

struct HashKluca {
    std::size_t operator()(const KlucSuboru& k) const noexcept {
        return qHash(k.cesta) ^ (std::hash<long long>()(k.cas_ns) * 31u) ^ (std::hash<long long>()(k.velkost) * 131u);
    }
};

// A locked map of this module's caches.
template <class V>
struct Pamat {
    std::mutex m;
    std::unordered_map<KlucSuboru, V, HashKluca> mapa;
    // Returns a copy made under the lock, so the caller can use it while other threads insert. An
    // empty result means "not looked up yet"; in _ZNACKY the stored value is itself optional, and
    // an empty one there is a remembered "no".
    std::optional<V> daj(const KlucSuboru& k) {
        std::lock_guard l(m);
        auto it = mapa.find(k);
        if (it == mapa.end()) return std::nullopt;
        return it->second;
    }
    // emplace leaves an existing entry alone, so when two threads computed the same key the first
    // stored result stays. Entries are not removed; a file that changed gets a new key beside its
    // old one.
    void uloz(const KlucSuboru& k, V v) {
        std::lock_guard l(m);
        mapa.emplace(k, std::move(v));
    }
};

Pamat<std::optional<SlovaSuboru>>& _ZNACKY() {
    static Pamat<std::optional<SlovaSuboru>> p;
    return p;
}
Pamat<Nadpisy>& _NADPISY() {
    static Pamat<Nadpisy> p;
    return p;
}
std::atomic<long long>& citani() {
    static std::atomic<long long> n{0};
    return n;
}

bool je_pismeno(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool je_cislica(unsigned char c) { return c >= '0' && c <= '9'; }

// One maximal run of [a-z0-9] is a word when it is 1-3 letters, 1-4 digits
// and an optional letter: exactly what the delimited pattern matches.
bool je_slovo(std::string_view w) {
    // Letters and digits do not overlap, so the greedy counts need no backtracking: "ab12c" passes
    // with 2 letters, 2 digits and 1 letter, "ab12cd" fails on the second trailing letter and
    // "abcd1" on its fourth leading one.
    std::size_t i = 0, n = w.size();
    while (i < n && je_pismeno(w[i])) ++i;
    if (i < 1 || i > 3) return false;
    std::size_t j = i;
    while (j < n && je_cislica(w[j])) ++j;
    if (j - i < 1 || j - i > 4) return false;
    if (j == n) return true;
    return j + 1 == n && je_pismeno(w[j]);
}

// The sheet's name: its file name without the last extension (a name of
// leading dots only keeps them).
QString meno_listu(const QString& vykres) {
    // "P12.v2.dxf" gives "P12.v2". For ".dxf" the last dot is at 0, and for "..dxf" only dots
    // stand before it, so both names come back whole.
    const QString n = QFileInfo(vykres).fileName();
    const qsizetype bodka = n.lastIndexOf(QLatin1Char('.'));
    if (bodka <= 0) return n;
    for (qsizetype i = 0; i < bodka; ++i)
        if (n[i] != QLatin1Char('.')) return n.left(bodka);
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Hole callouts

std::vector<PopisDiery> _popisy_dier_v_poli(const plochy::Texty& tx, const plochy::Kotvy& kotvy,
                                            const plochy::Kotva& k) {
    std::vector<PopisDiery> out;
    if (!k) return out;
    // The other headings are told apart by address, so k must point to the same object as its
    // entry in kotvy; a copy would compete with itself here.
    std::vector<const flat::plochy::KotvaListu*> ine;
    for (const plochy::Kotva& q : kotvy)
        if (q && q.get() != k.get()) ine.push_back(q.get());
    // Distance from a heading to a text, with the vertical part counted half: a text 80 straight
    // below (40) is nearer than one 50 to the side (50), as callouts stand under their heading.
    auto vzd = [](const flat::plochy::KotvaListu& q, const flat::plochy::TextovyZaznam& t) {
        return std::fabs(t.x - q.x) + 0.5 * std::fabs(t.y - q.y);
    };
    for (const auto& t : tx) {
        const QRegularExpressionMatch m = _POPIS_DIERY().match(t.text);
        if (!m.hasMatch()) continue;
        const double dx = t.x - k->x, dy = t.y - k->y;
        // The heading's field in drawing units: from 3 left to 110 right of the anchor and from
        // 100 below to 3 above it, limits excluded.
        if (!(-3.0 < dx && dx < 110.0 && -100.0 < dy && dy < 3.0)) continue;
        const double moja = vzd(*k, t);
        bool cudzi = false;
        // A callout goes to another heading only when that one is above it and strictly nearer.
        // With headings at (0,0) and (60,0), a callout at (40,-20) is 40 + 10 = 50 from the first
        // and 20 + 10 = 30 from the second, so the first skips it. On an exact tie both keep it.
        for (const auto* q : ine)
            if (q->y > t.y && vzd(*q, t) < moja) {
                cudzi = true;
                break;
            }
        if (cudzi) continue;
        int n = 1;
        if (const auto c = py::grupa(m, 1)) {
            const auto v = py::parse_int(*c);
            if (!v || *v < 0 || *v > INT_MAX) continue; // a count beyond any integer is no callout
            n = int(*v);
        }
        const auto d = py::parse_float(m.captured(2).replace(QLatin1Char(','), QLatin1Char('.')));
        if (!d || !std::isfinite(*d)) continue;
        out.emplace_back(n, *d);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Sheet texts

std::optional<std::size_t> _vyber_listu(const std::vector<std::pair<QString, std::size_t>>& listy) {
    // Picks the layout with the most texts, the earlier one on a tie. "Model" is skipped but still
    // holds its place, so the result indexes the caller's full list. A best count under 5 gives
    // none, and _texty_listu then reads the document through zaznamy_textov.
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < listy.size(); ++i) {
        if (listy[i].first == QStringLiteral("Model")) continue;
        if (!best || listy[i].second > listy[*best].second) best = i;
    }
    if (best && listy[*best].second < 5) return std::nullopt;
    return best;
}

plochy::Texty _texty_listu(const dxf::entities::Document& doc) {
    std::vector<std::pair<QString, std::size_t>> listy;
    std::vector<const dxf::entities::Layout*> vrstvy;
    for (const dxf::entities::Layout* l : doc.layouts()) {
        if (!l) continue;
        std::size_t n = 0;
        // Only TEXT entities decide which layout wins; MTEXT is read too, but only from the layout
        // already chosen.
        for (const dxf::entities::Entity* e : l->query("TEXT")) {
            (void)e;
            ++n;
        }
        // The two lists must grow together: _vyber_listu returns an index into listy that is then
        // used on vrstvy.
        listy.emplace_back(l->name(), n);
        vrstvy.push_back(l);
    }
    const auto vyber = _vyber_listu(listy);
    if (!vyber) return flat::plochy::zaznamy_textov(doc);
    const dxf::entities::Layout* najlepsi = vrstvy[*vyber];
    plochy::Texty out;
    for (const dxf::entities::Entity* e : najlepsi->query("TEXT MTEXT")) {
        const QString text = py::strip(dxf::entities::shown_text(*e));
        if (text.isEmpty()) continue;
        double h = dxf::entities::shown_height(*e);
        // A zero or non-finite height is replaced so that later code gets a usable text size.
        if (h == 0.0 || !std::isfinite(h)) h = 2.5;
        double rot = e->dxf().get_double("rotation", 0.0);
        if (!std::isfinite(rot)) rot = 0.0;
        // Rounded before the modulo, so 359.6 becomes 360 and then 0, while -90 becomes 270. The
        // finite check above is needed because converting NaN or infinity to int is undefined.
        const int r = static_cast<int>(py::floor_mod(py::round_half_even(rot), 360.0));
        const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
        out.push_back(flat::plochy::TextovyZaznam{text, p.x, p.y, r, h});
    }
    return out;
}

// ---------------------------------------------------------------------------
// File key and raw filter

std::optional<KlucSuboru> _kluc(const QString& cesta) {
    // All calls use the error_code overloads, so a missing or unreadable path gives no key instead
    // of an exception. The path enters the key as written: two spellings of one file are cached
    // separately.
    std::error_code ec;
    const fs::path p = cesta_fs(cesta);
    const fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return std::nullopt;
    const auto cas = fs::last_write_time(p, ec);
    if (ec) return std::nullopt;
    // Anything but a regular file keeps size 0, since file_size is not defined for a folder.
    long long velkost = 0;
    if (fs::is_regular_file(st)) {
        const auto v = fs::file_size(p, ec);
        if (ec) return std::nullopt;
        velkost = static_cast<long long>(v);
    }
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(cas.time_since_epoch()).count();
    return KlucSuboru{cesta, ns, velkost};
}

// The first character goes into the lowest byte: "b12" gives 0x323162. Words of up to 8 non-zero
// bytes have distinct keys; longer ones would collide on their first 8, so _slova and obsahuje
// refuse them beforehand.
std::uint64_t kluc_slova(std::string_view slovo) {
    std::uint64_t k = 0;
    for (std::size_t i = 0; i < slovo.size() && i < 8; ++i) k |= std::uint64_t(static_cast<unsigned char>(slovo[i])) << (8 * i);
    return k;
}

// The mark must already be lower case, as the stored words are. Characters outside Latin-1 are
// replaced by toLatin1, so the round trip back detects them and such a mark is not found.
bool obsahuje(const SlovaSuboru& slova, const QString& znacka) {
    if (!slova || znacka.size() > 8 || znacka.isEmpty()) return false;
    const QByteArray b = znacka.toLatin1();
    if (QString::fromLatin1(b) != znacka) return false;
    return slova->count(kluc_slova(std::string_view(b.constData(), std::size_t(b.size())))) > 0;
}

std::atomic<long long>& _precitane() {
    static std::atomic<long long> n{0};
    return n;
}

// Collects the mark-like words of raw file bytes, with A-Z folded to lower case. "Pos_P12-A"
// splits into "pos", "p12" and "a", of which only "p12" is kept.
std::unordered_set<std::uint64_t> _slova(std::string_view data) {
    std::unordered_set<std::uint64_t> out;
    std::size_t i = 0, n = data.size();
    char buf[8];
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
        if (!je_pismeno(c) && !je_cislica(c)) {
            ++i;
            continue;
        }
        // one maximal run of lower-case letters and digits
        std::size_t j = i, len = 0;
        // Marks a run that did not fit the buffer. Without it "abc1234de" would be cut to
        // "abc1234d" and pass as a word that the file does not contain.
        bool dlhe = false;
        while (j < n) {
            unsigned char d = static_cast<unsigned char>(data[j]);
            if (d >= 'A' && d <= 'Z') d = static_cast<unsigned char>(d + 32);
            if (!je_pismeno(d) && !je_cislica(d)) break;
            if (len < 8) buf[len++] = static_cast<char>(d);
            else dlhe = true;
            ++j;
        }
        if (!dlhe && je_slovo(std::string_view(buf, len))) out.insert(kluc_slova(std::string_view(buf, len)));
        // Continues after the whole run, so the tail of a longer word is not tested as a word of
        // its own.
        i = j;
    }
    return out;
}

// The cheap filter before a drawing is loaded: the file's words, or none when it is to be skipped.
// A failed open or read and a file without a product marker are remembered as none; a file over
// the size limit or refused by the read budget is not, so those are tested again on the next call.
std::optional<SlovaSuboru> _znacky_suboru(const QString& cesta) {
    try {
        const auto kluc = _kluc(cesta);
        if (!kluc) return std::nullopt;
        const long long limit = MAX_MB * 1024 * 1024;
        if (kluc->velkost > limit) return std::nullopt;
        // Returns a remembered none as well. The lookup stands before the budget test, so files
        // already scanned still answer once the budget is spent.
        if (auto z = _ZNACKY().daj(*kluc)) return *z;
        // only regular files are read (a FIFO or device named *.dxf would block)
        std::error_code ec;
        if (!fs::is_regular_file(cesta_fs(cesta), ec) || ec) return std::nullopt;
        // The budget is tested before this file's size is added, so the last file admitted may
        // carry the total past it. The size is added even if the open then fails.
        if (_precitane().load() > MAX_PRECITANE_MB * 1024 * 1024) return std::nullopt;
        _precitane() += kluc->velkost;
        std::string data;
        {
            std::ifstream f(cesta_fs(cesta), std::ios::binary);
            if (!f) {
                _ZNACKY().uloz(*kluc, std::nullopt);
                return std::nullopt;
            }
            // never more than the limit and one byte: a file that grew past it meanwhile is too large
            const long long cap = std::min(kluc->velkost, limit) + 1;
            data.resize(static_cast<std::size_t>(cap));
            f.read(data.data(), cap);
            // Reading one byte more than expected normally ends in eof and fail, so only bad
            // counts as an error.
            if (f.bad()) {
                _ZNACKY().uloz(*kluc, std::nullopt);
                return std::nullopt;
            }
            // Cut to the bytes really read; otherwise the buffer's zero filling would be scanned
            // too.
            data.resize(static_cast<std::size_t>(f.gcount()));
        }
        if (static_cast<long long>(data.size()) > limit) return std::nullopt;
        const std::string_view v(data);
        // A case-sensitive search of the raw bytes; one of the three markers is enough.
        if (v.find("Advance Steel") == std::string_view::npos && v.find("AS_DIM_ON") == std::string_view::npos &&
            v.find("HYPERSTEEL") == std::string_view::npos) {
            _ZNACKY().uloz(*kluc, std::nullopt);
            return std::nullopt;
        }
        auto slova = std::make_shared<const std::unordered_set<std::uint64_t>>(_slova(v));
        _ZNACKY().uloz(*kluc, SlovaSuboru(slova));
        return SlovaSuboru(slova);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Heading index

long long _citani_nadpisov() { return citani().load(); }

// Headings of one sheet keyed by lower-case mark; a mark may have several. A file without a key
// gives an empty index that is not stored, while one that fails to load is stored as empty and not
// tried again until its time or size changes.
Nadpisy _nadpisy(const QString& cesta) {
    const auto kluc = _kluc(cesta);
    if (!kluc) return std::make_shared<const IndexNadpisov>();
    if (auto z = _NADPISY().daj(*kluc)) return *z;
    auto idx = std::make_shared<IndexNadpisov>();
    try {
        ++citani();
        const dd::Dokument doc = dd::nacitaj(cesta);
        const plochy::Texty tx = _texty_listu(*doc);
        // Asks for headers from one part up and also for lone faulty ones, so a heading with an
        // error reaches z_nadpisu and can be named there.
        const auto h = hlavicky_advance(tx, 1, true);
        if (h) {
            const plochy::Kotvy& kotvy = h->first;
            for (const plochy::Kotva& k : kotvy) {
                // A header the sheet's reader does not take is kept with its
                // error: the file it names is manual, naming it.
                if (!k) continue;
                NadpisListu n;
                n.chyba = k->chyba;
                n.poz = k->poz;
                // A header without a count becomes 0, which z_nadpisu reports as no count of
                // pieces.
                n.pocet = k->n.value_or(0);
                n.profil = py::split(k->profil.value_or(QString())).join(QLatin1Char(' '));
                n.akost = k->akost.value_or(QString());
                n.vykres = cesta;
                n.diery = _popisy_dier_v_poli(tx, kotvy, k);
                (*idx)[py::lower(k->poz)].push_back(std::move(n));
            }
        }
    } catch (...) {
        // Drops headings gathered before the failure, so a sheet is indexed whole or not at all.
        idx->clear();
    }
    try {
        // Takes the document out of the shared store once its headings are copied, also after a
        // failed load. It has its own try so that a failure here cannot lose the finished index.
        dd::DOCS().erase(dd::kluc(cesta));
    } catch (...) {
    }
    Nadpisy out = idx;
    _NADPISY().uloz(*kluc, out);
    return out;
}

// ---------------------------------------------------------------------------
// Plate designations

std::optional<std::tuple<double, double, double>> plech_z_nadpisu(const QString& profil) {
    // The one reading of a plate's designation, its three figures written:
    // a flat's, a figure after a dash or a thickness alone give no plate
    // the header's sizes can be held against.
    const std::optional<profiles::prierez::Plech> o = plech_hlavicky(profil);
    // A flat states no length, so it cannot give three sizes. The dereferences below rely on
    // plech_hlavicky filling width and length for every other plate: "PL 10x100x1000" gives (10,
    // 100, 1000).
    if (!o || o->plochac) return std::nullopt;
    return std::tuple{o->hrubka, *o->sirka, *o->dlzka};
}

// ---------------------------------------------------------------------------
// Sheets near a flame-cut file

QStringList _zdroje(const QString& cesta) {
    // For /z/rez/p12.dxf the own folder is /z/rez, and the DXF files are taken from the other
    // folders in /z and their subfolders.
    QStringList out;
    std::error_code ec;
    const fs::path vlastny = fs::absolute(cesta_fs(cesta), ec).lexically_normal().parent_path();
    if (ec) return out;
    const fs::path rodic = vlastny.parent_path();
    std::vector<std::string> mena;
    {
        fs::directory_iterator it(rodic, ec), end;
        if (ec) return out;
        for (; it != end; it.increment(ec)) {
            if (ec) return out;
            mena.push_back(it->path().filename().string());
        }
    }
    // Directory iteration has no defined order. Sorting here and in each folder keeps the result
    // stable, which matters because z_nadpisu takes its values from the first heading found.
    std::sort(mena.begin(), mena.end());
    int navstivene = 0;
    bool koniec = false;
    // depth first, each folder before its subfolders
    std::function<void(const fs::path&, int)> chod = [&](const fs::path& dir, int uroven) {
        if (koniec) return;
        // One counter serves all the neighbouring trees together. Reaching the limit ends the
        // whole walk, but the files gathered so far are still returned.
        if (++navstivene > MAX_PRIECINKOV) {
            koniec = true;
            return;
        }
        std::vector<std::string> podpriecinky, subory;
        std::error_code e;
        fs::directory_iterator it(dir, e), end;
        if (e) return; // a folder that cannot be listed is passed over
        for (; it != end; it.increment(e)) {
            if (e) break;
            const std::string meno = it->path().filename().string();
            std::error_code e2;
            const fs::file_status ls = it->symlink_status(e2);
            if (e2) continue;
            bool je_dir = fs::is_directory(ls);
            if (fs::is_symlink(ls)) {
                // a link to a folder is listed as a folder but never entered
                std::error_code e3;
                if (fs::is_directory(it->status(e3))) continue;
            }
            if (je_dir) podpriecinky.push_back(meno);
            else subory.push_back(meno);
        }
        std::sort(podpriecinky.begin(), podpriecinky.end());
        std::sort(subory.begin(), subory.end());
        std::vector<std::string> dxf;
        for (const auto& s : subory) {
            const QString q = py::lower(QString::fromStdString(s));
            if (q.endsWith(QStringLiteral(".dxf"))) dxf.push_back(s);
        }
        // A folder with more than MAX_SUBOROV DXF files adds none of them, not just the first
        // ones; its subfolders are still walked.
        if (static_cast<int>(dxf.size()) <= MAX_SUBOROV)
            for (const auto& s : dxf) out.push_back(z_fs(dir / s));
        // The neighbouring folder itself is level 0, so files are listed down to level MAX_HLBKA
        // inclusive.
        if (uroven >= MAX_HLBKA) return;
        for (const auto& p : podpriecinky) {
            chod(dir / p, uroven + 1);
            if (koniec) return;
        }
    };
    for (const auto& m : mena) {
        const fs::path p = rodic / m;
        std::error_code e;
        if (!fs::is_directory(p, e) || e) continue;
        if (p.lexically_normal().string() == vlastny.string()) continue;
        chod(p, 0);
        if (koniec) break;
    }
    return out;
}

// Goes from cheap to costly: the mark's form, the file list, the word filter, then the heading
// index. None when the mark has another form, no sheet has its heading, or any heading found is
// not a full plate.
std::optional<PlechZNadpisu> z_nadpisu(const QString& cesta, const QString& znacka, std::optional<double> L,
                                       std::optional<double> W) {
    const QString zn = py::lower(py::strip(znacka));
    if (!_ZNACKA().cely(zn)) return std::nullopt;
    std::vector<NadpisListu> najdene;
    for (const QString& p : _zdroje(cesta)) {
        const auto slova = _znacky_suboru(p);
        if (!slova || !obsahuje(*slova, zn)) continue;
        const Nadpisy idx = _nadpisy(p);
        auto it = idx->find(zn);
        if (it != idx->end()) najdene.insert(najdene.end(), it->second.begin(), it->second.end());
    }
    if (najdene.empty()) return std::nullopt;
    std::vector<std::tuple<double, double, double>> plechy;
    for (const auto& n : najdene) {
        auto pl = plech_z_nadpisu(n.profil);
        // One heading that is no plate rejects the mark altogether, even if others are plates,
        // since the mark then does not clearly name a plate.
        if (!pl) return std::nullopt;
        plechy.push_back(*pl);
    }
    std::set<std::pair<QString, int>> varianty;
    // Upper case and decimal points make "PL 8x100,5x200" and "pl 8X100.5X200" one variant when
    // their counts agree; a different count alone makes a second one.
    for (const auto& n : najdene) varianty.emplace(py::upper(n.profil).replace(QLatin1Char(','), QLatin1Char('.')), n.pocet);
    auto list = [](const QString& vykres) { return meno_listu(vykres); };
    const NadpisListu& prvy = najdene.front();
    PlechZNadpisu r;
    r.poz = prvy.poz;
    r.diery_popisy = prvy.diery;
    std::tie(r.hrubka, r.a, r.b) = plechy.front();
    r.pocet = prvy.pocet;
    r.akost = prvy.akost;
    r.profil = prvy.profil;
    r.vykres = prvy.vykres;
    r.rozmery_txt = py::qfmt_g(r.a) + u" × "_s + py::qfmt_g(r.b);
    r.pocet_popis = QString::number(r.pocet) + u" ks z nadpisu dielu „"_s + r.poz + u"“ (počet v celej zákazke)"_s;
    // A heading whose count is no count of pieces, or that the sheet's
    // reader does not take: the part's count is not taken, the heading named.
    for (const auto& n : najdene)
        if ((n.pocet < 1 || !n.chyba.isEmpty()) && r.pocet_chyba.isEmpty())
            r.pocet_chyba = n.chyba.isEmpty() ? u"nadpis „"_s + QString::number(n.pocet) + u"x "_s + n.poz +
                                                    QLatin1Char(' ') + n.profil + u"“ na liste "_s + list(n.vykres) +
                                                    u" neudáva počet kusov (celé číslo od 1)"_s
                                              : u"na liste "_s + list(n.vykres) + u": "_s + n.chyba;
    r.zdroj = u"z nadpisu dielu „"_s + r.poz + QLatin1Char(' ') + r.profil + u"“ na liste "_s + list(r.vykres);
    // A disagreement does not withdraw the result: the first heading's values stay, and the text
    // lists every heading found so the reader can decide.
    if (varianty.size() > 1) {
        QStringList casti;
        for (const auto& n : najdene)
            casti.push_back(n.profil + QLatin1Char(' ') + QString::number(n.pocet) + u"x "_s + list(n.vykres));
        r.rozpor = u"nadpisy značky „"_s + znacka + u"“ sa líšia ("_s + casti.join(QStringLiteral("; ")) + u")"_s;
    }
    // Without both measured sizes, or with a zero one, nothing is compared and rozmery_ok keeps
    // its initial value.
    if (L && W && *L != 0.0 && *W != 0.0) {
        // The tolerance follows the heading's size: 1 up to 500, then 0.2 %, so 2 for 1000.
        auto tol = [](double v) { return std::max(1.0, 0.002 * v); };
        const double a = r.a, b = r.b;
        // Either orientation counts. A heading of 100 × 1000 against L = 1001.5 and W = 100 fails
        // the first pairing and passes the second, as 1.5 is within 2.
        r.rozmery_ok = (std::fabs(a - *L) <= tol(a) && std::fabs(b - *W) <= tol(b)) ||
                       (std::fabs(a - *W) <= tol(a) && std::fabs(b - *L) <= tol(b));
    }
    return r;
}

}  // namespace flat::advance
