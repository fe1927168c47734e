// The customer-NC check: collection and loading of the customer files,
// part keys, the geometric index, the pairing, the per-part comparison and
// its headline and report text.

#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include "base/ascii.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/step/io.hpp"
#include "step2nc1/judge/judge.hpp"

namespace step2nc1::nccheck {

namespace py = base::py;

// ---------------------------------------------------------------------------
// Inner rules of the comparison

bool flat_bar_header_angles(const Facts& b) {
    // Only type B can answer true; the 0.05 limit keeps rounding residue in a header angle from
    // counting as a slant. An angle of 0.04 is taken as square, 0.06 or -0.06 as slanted, and one
    // slanted end is enough.
    if (b.type != QLatin1String("B")) return false;
    return std::abs(b.angles[0]) > 0.05 || std::abs(b.angles[1]) > 0.05;
}

// The prefix has to stand at the very start and in capitals. compare_part looks for the same
// "LIMIT:" when it collects the limit texts, so the two tests have to stay in step.
bool _has_limit_note(const QStringList& warnings) {
    return std::any_of(warnings.begin(), warnings.end(),
                       [](const QString& w) { return w.startsWith(QLatin1String("LIMIT:")); });
}

// ---------------------------------------------------------------------------
// Names and customer files

QString _norm(const QString& s) {
    // Upper-casing comes before the filter because the filter keeps only A-Z and 0-9; lower-case
    // letters would otherwise be lost. "p-12_a" becomes "P12A", so marks that differ just in case
    // or separators give the same key. Text without such characters gives an empty string, which
    // callers reject by its length.
    const QString up = py::upper(base::drop_marks(s));
    QString out;
    out.reserve(up.size());
    for (QChar c : up)
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) out += c;
    return out;
}

namespace {

// The name without its folder and its last extension, as os.path.splitext
// takes it (leading dots belong to the name: ".nc1" keeps ".nc1").
QString stem_of(const QString& path) {
    QString name = path;
    // Both separators are looked for whatever the platform, and the later one wins. lastIndexOf
    // gives -1 for an absent one, so the maximum is -1 only when the path has no folder at all.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0) name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) return name;
    // Handles names with several leading dots. In "..nc1" the last dot is at 1 and the first other
    // character at 2, so the dot belongs to the name and the whole name is returned. "a.b.nc1"
    // loses just its last extension and gives "a.b".
    qsizetype lead = 0;
    while (lead < name.size() && name[lead] == u'.') ++lead;
    if (dot < lead) return name;
    return name.left(dot);
}

// The name is lowered before the suffix test, so "X.NC1" and "x.nc1" are treated alike. That
// relies on the entries of NC_EXT being in lower case.
bool nc_name(const QString& name) {
    const QString low = py::lower(name);
    return std::any_of(NC_EXT.begin(), NC_EXT.end(), [&](const QString& e) { return low.endsWith(e); });
}

// Appends to out the matching files of this folder first, then those of its subfolders, depth
// first. The start folder has depth 0.
void nccheck_walk(const QString& folder, QStringList& out, int depth) {
    // Bounded against folder loops that the link test below cannot see.
    if (depth > 256) return;
    const QDir dir(folder);
    // A folder that cannot be read is passed over without a message and the walk goes on with its
    // siblings.
    if (!dir.isReadable()) return;
    QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // The listing is asked for unsorted and ordered here, so the result does not depend on the
    // file system. This order matters later: pair_parts uses stable sorts, and files that tie
    // there stay in the order in which they were collected.
    std::sort(files.begin(), files.end(), py::cp_less);
    for (const QString& f : files)
        if (nc_name(f)) out << driver::join_path(folder, f);
    QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    std::sort(subs.begin(), subs.end(), py::cp_less);
    for (const QString& d : subs) {
        const QString sub = driver::join_path(folder, d);
        // Linked folders are not entered, since a link to a parent folder would make the walk go
        // round and list the same files again. The test covers folders only; a linked file is
        // still taken by the file listing above.
        if (QFileInfo(sub).isSymLink()) continue;
        nccheck_walk(sub, out, depth + 1);
    }
}

QString nccheck_cut(const QString& s, qsizetype n) { return py::cp_slice(s, 0, n); }

}  // namespace

// A path given directly is taken whatever its extension; the extension test applies just to files
// found inside folders. Paths that do not exist are dropped silently. Nothing removes duplicates,
// so a file named both by itself and through its folder is listed twice and counts as two files in
// pair_parts.
QStringList expand_nc(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths) {
        const QFileInfo fi(p);
        if (fi.isDir())
            nccheck_walk(p, out, 0);
        else if (fi.exists())
            out << p;
    }
    return out;
}

// A failure to parse or to derive the facts does not leave this function as an exception but as a
// filled error text. Such a file has no facts and no keys, so pair_parts cannot choose it, and
// compare_part tests the error before it looks at anything else.
NcFile load_nc(const QString& path) {
    NcFile nc;
    nc.path = path;
    try {
        nc.part = nc1::interpreter::parse(path);
        nc.facts = facts(*nc.part);
    } catch (...) {
        // The failure is taken from the exception being handled, so this call has to stay inside
        // the catch block.
        const driver::Failure f = driver::failure_in_flight();
        // The parse may have succeeded and only the facts have failed, in which case part stays
        // set. Readers of an NcFile therefore have to go by facts or error, not by part alone, to
        // tell a usable file.
        nc.facts.reset();
        nc.keys.clear();
        nc.error = f.kind + QStringLiteral(": ") + nccheck_cut(f.message, 120);
        return nc;
    }
    nc.reading = reading_doubts(*nc.part);
    const auto& hd = nc.part->header;
    // The file's own name comes first on purpose: pair_parts compares keys.front() with the
    // normalised stem to see whether a file is named after the part. The header fields follow as
    // weaker names.
    for (const QString& src : {stem_of(path), hd.piece, hd.drawing, hd.order}) {
        // Keys under two characters are skipped because they would pair unrelated parts. Repeats
        // are dropped as well, so a file whose stem equals its piece mark is entered once under
        // that key in pair_parts.
        const QString k = _norm(src);
        if (py::cp_len(k) >= 2 && !nc.keys.contains(k)) nc.keys << k;
    }
    return nc;
}

// Collects the reasons why the file may say more than was read from it. compare_part copies them
// to the report, and a non-empty list there turns a match into an uncertain result.
QStringList reading_doubts(const nc1::Part& part) {
    QStringList out;
    try {
        // The specification is built from a copy, so whatever that step does to its argument
        // cannot reach the caller's part, which is compared later.
        nc1::Part copy = part;
        const nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(copy);
        // A header figure the reader does not take as written (a count of
        // pieces that is no whole number, a length of several values) is
        // no geometry, but the file does not say what was read either.
        const auto doubted_figure = [](const QString& w) {
            // The test goes by the literal wording of the parser's notes. If the prefix or either
            // of the two phrases is reworded there, those notes stop counting as doubts here
            // without any error.
            return w.startsWith(QLatin1String("NOTE: parser: Hlavicka:")) &&
                   (w.contains(QLatin1String("pocet kusov")) || w.contains(QLatin1String("(dlzka)")));
        };
        // Each warning is passed to is_complete as a list of its own, so one serious warning does
        // not pull the harmless ones into the result with it.
        for (const QString& w : spec.warnings)
            if (!nc1::step::is_complete({w}) || doubted_figure(w)) out << w;
    } catch (...) {
        // A part the solid specification refuses: its rebuild names why.
    }
    // Every line the reading did not take (a mark row too): what it says
    // is not in the comparison.
    for (const QString& w : nc1::interpreter::unread_line_notes(part))
        if (!out.contains(w)) out << w;
    return out;
}

// Gives the names a part may be filed under, strongest first: the mark with its shortened forms,
// then the name with its forms, then the stem with its forms. The order is part of the contract,
// as pair_parts stops at the first key that finds a readable file.
QStringList part_keys(const QString& mark, const QString& name, const QString& stem) {
    static const QRegularExpression sep(QStringLiteral("[_\\- ]+"));
    QStringList out;
    for (const QString& given : {mark, name, stem}) {
        const QString raw = py::strip(given);
        if (raw.isEmpty()) continue;
        // Splitting at runs of underscore, hyphen and blank allows trailing pieces to be dropped
        // one by one. "B12-3_x" gives the pieces B12, 3 and x, and so the keys B123X, B123 and B12
        // in that order.
        const QStringList pieces = raw.split(sep, Qt::SkipEmptyParts);
        QStringList cands{raw};
        for (qsizetype n = pieces.size() - 1; n >= 1; --n) cands << pieces.mid(0, n).join(QString());
        for (qsizetype i = 0; i < cands.size(); ++i) {
            const QString k = _norm(cands[i]);
            // The full name needs two characters, a shortened one three, because a short prefix
            // fits too many parts. For "P-1-2" the full key P12 stays, while the prefixes P1 and P
            // are dropped.
            if (py::cp_len(k) < (i == 0 ? 2 : 3)) continue;
            if (!out.contains(k)) out << k;
        }
    }
    return out;
}

// An absent file and one that cannot be parsed both give nullopt. In pair_parts a part without
// facts can still be found by its keys, but not by geometry.
std::optional<Facts> _facts_of_our_nc1(const driver::Result& res) {
    if (res.nc1.isEmpty() || !QFileInfo::exists(res.nc1)) return std::nullopt;
    try {
        return facts(nc1::interpreter::parse(res.nc1));
    } catch (...) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// The geometric index and score

GeomScore _geom_score(const Facts& a, const Facts& b) {
    // Looking for the file, not answering: near is enough here.
    const FactTolerance& t = same::PAIRING_FACTS;
    // The comparison functions return lists of differences, so empty lists for both profile and
    // length mean agreement.
    bool agree = cmp_profile(a, b, t).isEmpty() && cmp_length(a, b, t).isEmpty();
    if (!agree) {
        // Second chance for two flat bars whose header sizes disagree: outlines of nearly equal
        // area are accepted. The allowance is the larger of a share of their area and a fixed
        // area, so small plates are not held to a vanishing tolerance. The test for a positive
        // area stops two bars without an outline from agreeing as 0 against 0.
        agree = a.type == QLatin1String("B") && b.type == QLatin1String("B") && a.ak_area > 0 &&
                std::abs(a.ak_area - b.ak_area) <= std::max(same::OUTLINE_AREA_REL * b.ak_area, same::OUTLINE_AREA_MM2);
        if (!agree) return {};
    }
    // Holes do not decide whether the files agree, they only rank those that do. With 6 holes of
    // ours, 1 found only in ours and 2 only in theirs, the score is 5 matched and 3 unmatched.
    const HoleMatch m = match_holes(a, b, t);
    const int only_ours = static_cast<int>(m.only_ours.size());
    const int only_theirs = static_cast<int>(m.only_theirs.size());
    return {true, static_cast<int>(a.holes.size()) - only_ours, only_ours + only_theirs};
}

// Gives the whole numbers under which a part is filed and looked up. The Index constructor and
// near() both use it, so a change here moves both sides together; filing and looking up by
// different rules would lose files.
std::vector<long long> _filing_values(const Facts& f) {
    std::vector<long long> out;
    // A value beyond any length (or not a number) files nowhere.
    const auto add = [&](double x) {
        // The comparison is written in the negated form because any comparison with NaN is false:
        // this way NaN leaves here too. The bound also keeps the value within the range of the
        // integer cast below.
        if (!(std::abs(x) < 1e15)) return;
        const long long v = static_cast<long long>(py::round_half_even(x));
        // Without this test a plate whose length equals its longer side, such as 200 by 200, would
        // be filed twice under 200.
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    };
    add(f.L);
    // A flat bar may be written with length and width exchanged. One with L 300 and h 500 files
    // under 300 and 500, and one with L 500 and h 300 under 500 and 300, so the two still meet,
    // which the length alone would not achieve.
    if (f.type == QLatin1String("B")) add(std::max(f.h, f.b));
    return out;
}

// The index stores pointers to the elements of ncs and owns nothing. The vector has to outlive the
// index and must not grow or be moved about while the index is in use.
Index::Index(const std::vector<NcFile>& ncs) {
    all.reserve(ncs.size());
    for (const NcFile& nc : ncs) {
        all.push_back(&nc);
        // A file without facts is listed in all but has no geometry to be filed under, so near()
        // never returns it. pair_parts relies on this when it dereferences the facts of what
        // near() gives.
        if (!nc.facts) continue;
        for (long long v : _filing_values(*nc.facts)) b[v].push_back(&nc);
    }
}

// Returns a rough preselection, not an answer: it sees lengths only, and _geom_score has to
// confirm each file.
std::vector<const NcFile*> Index::near(const Facts& a) const {
    std::vector<const NcFile*> out;
    std::unordered_set<const NcFile*> taken;
    for (long long v : _filing_values(a)) {
        // Looking at both neighbours makes up for the rounding: 2500.4 is filed under 2500 and
        // 2500.6 under 2501, yet each finds the other. Two values less than 1 apart always round
        // to numbers at most 1 apart, so such pairs are not missed.
        for (long long off : {-1LL, 0LL, 1LL}) {
            const auto it = b.find(v + off);
            if (it == b.end()) continue;
            for (const NcFile* nc : it->second) {
                // A flat bar can be reached through both of its filing values and through
                // neighbouring ones. The set lets each file through once, and the vector keeps the
                // order of finding, which a walk over the set itself would not.
                if (taken.insert(nc).second) out.push_back(nc);
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Pairing

std::vector<Pairing> pair_parts(const std::vector<PartItem>& items, const std::vector<NcFile>& ncs,
                                bool single_forced) {
    // The index, the key table and the returned pairings all point into ncs, so the caller has to
    // keep that vector alive and unchanged for as long as it uses the result.
    const Index index(ncs);
    QHash<QString, std::vector<const NcFile*>> by_key;
    for (const NcFile& nc : ncs)
        for (const QString& k : nc.keys) by_key[k].push_back(&nc);

    // One pairing is returned per item, in the order of items, even when no file was found and nc
    // stays unset. Callers can therefore match the two lists by position.
    std::vector<Pairing> out;
    out.reserve(items.size());
    // How often each file was taken: among equals a file not taken yet wins.
    QHash<const NcFile*, int> taken;
    // Items are handled in sequence and earlier choices count in later ones through taken. Use is
    // just a tie-breaker, not a lock: the same file can be given to several parts.
    for (const PartItem& it : items) {
        const std::optional<Facts>& a = it.facts;
        std::vector<const NcFile*> cands;
        for (const QString& k : it.keys) {
            const auto f = by_key.constFind(k);
            if (f == by_key.cend()) continue;
            for (const NcFile* nc : *f)
                if (nc->facts) cands.push_back(nc);
            // The first key with a readable file ends the search, so files that share only a
            // weaker, shortened key do not compete with one that carries the full mark.
            if (!cands.empty()) break;
        }
        Pairing p;
        if (!cands.empty()) {
            // The kind is a fixed word that render() compares literally to choose its text; the
            // same holds for "geometry" and "forced" below.
            p.kind = QStringLiteral("mark");
            if (cands.size() == 1) {
                // A single file with the right mark is taken without looking at its geometry. A
                // wrong size then shows up as a difference in compare_part instead of leaving the
                // part without a file.
                p.nc = cands.front();
            } else {
                // Files that share a mark (a mark split by geometry keeps
                // its mark in every file's header): the file's own name
                // decides where it is one of the part's names, then the
                // geometry, then a file not taken yet.
                struct Scored {
                    bool stem = false;
                    GeomScore g{};
                    int used = 0;
                    const NcFile* nc = nullptr;
                };
                std::vector<Scored> scored;
                scored.reserve(cands.size());
                for (const NcFile* nc : cands) {
                    Scored sc;
                    // The name test below also compares the first key with the stem itself,
                    // because load_nc leaves out a stem that is too short. The first key is then a
                    // header field, which must not pass for the file name.
                    sc.used = taken.value(nc, 0);
                    // A file already paired is no better by its name.
                    sc.stem = sc.used == 0 && !nc->keys.isEmpty() && it.keys.contains(nc->keys.front()) &&
                              nc->keys.front() == _norm(stem_of(nc->path));
                    // When our part has no facts, the score stays at its default for each
                    // candidate, and the file name and then the use count decide.
                    if (a) sc.g = _geom_score(*a, *nc->facts);
                    sc.nc = nc;
                    scored.push_back(sc);
                }
                // The criteria apply strictly in turn: own name, agreement of profile and length,
                // more matched holes, fewer unmatched holes, fewer uses. With 5 matched and 3
                // unmatched a file beats one with 4 and 0. A full tie leaves the files in input
                // order thanks to the stable sort, so the result is repeatable.
                std::stable_sort(scored.begin(), scored.end(), [](const Scored& x, const Scored& y) {
                    if (x.stem != y.stem) return x.stem;
                    if (x.g.agrees != y.g.agrees) return x.g.agrees;
                    if (x.g.matched != y.g.matched) return x.g.matched > y.g.matched;
                    if (x.g.unmatched != y.g.unmatched) return x.g.unmatched < y.g.unmatched;
                    return x.used < y.used;
                });
                p.nc = scored.front().nc;
                const QString n = QString::number(cands.size());
                // The note speaks of the closest file, so it is written only where our facts
                // allowed a geometric comparison.
                if (a)
                    p.note = n + QStringLiteral(" NC súborov má rovnakú značku, vybraný je najpodobnejší / ") + n +
                             QStringLiteral(" NC files share the mark, the closest was taken");
            }
        } else if (a) {
            // Reached when none of the part's keys led to a readable file. Here agreement is a
            // condition, not just a rank: a file that does not agree in _geom_score is not offered
            // at all.
            std::vector<std::pair<GeomScore, const NcFile*>> kept;
            for (const NcFile* nc : index.near(*a)) {
                const GeomScore s = _geom_score(*a, *nc->facts);
                if (s.agrees) kept.emplace_back(s, nc);
            }
            // Unlike the choice by mark, this one ignores how often a file was taken. Identical
            // parts without a usable mark therefore get the same file, the first of the equals.
            std::stable_sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) {
                if (x.first.matched != y.first.matched) return x.first.matched > y.first.matched;
                return x.first.unmatched < y.first.unmatched;
            });
            if (!kept.empty()) {
                p.nc = kept.front().second;
                p.kind = QStringLiteral("geometry");
                const GeomScore& best = kept.front().first;
                // Counts the files that tie with the winner, the winner included, so 1 means a
                // clear choice. With scores of 5/0, 5/0 and 4/1 for matched and unmatched holes
                // the count is 2, and the note warns that the choice was arbitrary.
                const auto n = std::count_if(kept.begin(), kept.end(), [&](const auto& k) {
                    return k.first.matched == best.matched && k.first.unmatched == best.unmatched;
                });
                if (n >= 2) {
                    const QString t = QString::number(n);
                    p.note = t + QStringLiteral(" NC súborov je rovnako podobných (rovnaký profil, dĺžka a diery) / ") +
                             t + QStringLiteral(" NC files are equally similar (same profile, length and holes)");
                }
            }
        }
        // Last resort for the case of one file: it is taken although neither name nor geometry
        // points to it. The list must hold exactly one file, and that one must have facts. The
        // number of items is not tested here, so single_forced is the caller's word that forcing
        // makes sense.
        if (!p.nc && single_forced && ncs.size() == 1 && ncs.front().facts) {
            p.nc = &ncs.front();
            p.kind = QStringLiteral("forced");
            p.note.clear();
        }
        // Counted after the three ways of pairing, so that a file taken by geometry or by force
        // also counts as used when a later item chooses among files with a shared mark.
        if (p.nc) ++taken[p.nc];
        out.push_back(std::move(p));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Headline and report text

namespace {

QString nccheck_tier_en(const QString& tier) {
    // A tier that has no English entry is shown as it is, so a new tier stays visible in the
    // report instead of vanishing.
    const QString* en = _TIER_EN.get(tier);
    return en ? *en : tier;
}

QString or_dash(const QString& s) { return s.isEmpty() ? QStringLiteral("-") : s; }

}  // namespace

// Turns the finished report into one headline per language. Status, verdict, tier, notes, limits
// and reading have to be settled before the call, which is why compare_part makes it last. A
// NOT_COMPARABLE report gets no text here; the early returns of compare_part write theirs.
void _summarise(PartReport& rep, const driver::Result& res) {
    // The sort changes rep.diffs itself. The test for a leading PROFILE difference below and the
    // numbering in render() both depend on this order; differences of equal place keep the order
    // in which they were found.
    std::stable_sort(rep.diffs.begin(), rep.diffs.end(),
                     [](const Diff& x, const Diff& y) { return diff_place(x.code) < diff_place(y.code); });
    QStringList ls_sk, ls_en;
    for (const Diff& d : rep.diffs) {
        // The headline prefers the short wording and falls back to the full sentence, so a
        // difference without a short text is still named.
        ls_sk << (d.short_sk.isEmpty() ? d.sk : d.short_sk);
        ls_en << (d.short_en.isEmpty() ? d.en : d.short_en);
    }
    const QString list_sk = ls_sk.join(QStringLiteral("; "));
    const QString list_en = ls_en.join(QStringLiteral("; "));
    const QString tag_sk = rep.tier.isEmpty() ? QString() : QStringLiteral(" [") + rep.tier + QStringLiteral("]");
    const QString tag_en =
        rep.tier.isEmpty() ? QString() : QStringLiteral(" [") + nccheck_tier_en(rep.tier) + QStringLiteral("]");

    if (rep.status == MATCH) {
        rep.summary_sk = QStringLiteral("NC projektanta sedí s 3D modelom.");
        rep.summary_en = QStringLiteral("The customer NC matches the 3D model.");
        // A known convention goes into the headline itself and takes precedence over the mere
        // pointer to the notes.
        if (!rep.convention_sk.isEmpty()) {
            rep.summary_sk = QStringLiteral("NC projektanta sedí s 3D modelom (") + rep.convention_sk + QStringLiteral(").");
            rep.summary_en =
                QStringLiteral("The customer NC matches the 3D model (") + rep.convention_en + QStringLiteral(").");
        } else if (!rep.notes_sk.isEmpty()) {
            rep.summary_sk += QStringLiteral(" (poznámky nižšie)");
            rep.summary_en += QStringLiteral(" (notes below)");
        }
    } else if (rep.verdict == QLatin1String("PAIRING")) {
        // This verdict has to be tested before the status: compare_part gives PAIRING the status
        // DIFFERENT, so the branches below would otherwise catch it and report plain differences.
        rep.summary_sk =
            QStringLiteral("Pravdepodobne iný diel: NC súbor je s týmto dielom spárovaný zle alebo patrí inému dielu") +
            (list_sk.isEmpty() ? QStringLiteral(".") : QStringLiteral(" – ") + list_sk + QStringLiteral("."));
        rep.summary_en =
            QStringLiteral("Probably another part: the NC file is paired wrongly or belongs to a different part") +
            (list_en.isEmpty() ? QStringLiteral(".") : QStringLiteral(" - ") + list_en + QStringLiteral("."));
    } else if (rep.status == DIFFERENT && !rep.diffs.empty() && rep.diffs.front().code == QLatin1String("PROFILE")) {
        // Only the first difference is looked at. That is enough because the list was sorted
        // above, and a PROFILE difference matters here when it leads the list.
        rep.summary_sk = QStringLiteral("Pravdepodobne iný diel alebo nesprávny rozmer v NC – profil / rozmery sa líšia") +
                         tag_sk + QStringLiteral(": ") + list_sk + QStringLiteral(".");
        rep.summary_en =
            QStringLiteral("Probably another part or a wrong dimension in the NC - the profile / dimensions differ") +
            tag_en + QStringLiteral(": ") + list_en + QStringLiteral(".");
    } else if (rep.status == DIFFERENT) {
        rep.summary_sk =
            QStringLiteral("NC projektanta nesedí s 3D modelom") + tag_sk + QStringLiteral(": ") + list_sk + QStringLiteral(".");
        rep.summary_en = QStringLiteral("The customer NC does not match the 3D model") + tag_en + QStringLiteral(": ") +
                         list_en + QStringLiteral(".");
        // In a plain mismatch the reading doubts are added after the differences, since a line
        // that was not read may be the reason for one of them.
        if (!rep.reading.isEmpty()) {
            rep.summary_sk += QStringLiteral(" Čítanie NC súboru: ") + rep.reading.join(QStringLiteral("; ")) + u'.';
            rep.summary_en += QStringLiteral(" Reading the NC file: ") + rep.reading.join(QStringLiteral("; ")) + u'.';
        }
    } else if (rep.status == UNCERTAIN) {
        // Just one reason is named, the first that applies: unread content, then a format limit,
        // then a solid that could not be built, then our own SUSPECT conversion. Unread content
        // comes first because it puts the comparison itself in question. Each text ends with a
        // full stop and a blank, as the next sentence is appended directly.
        QString why_sk, why_en;
        if (!rep.reading.isEmpty()) {
            why_sk = QStringLiteral("čítanie NC súboru ho neprečítalo celé (") +
                     rep.reading.join(QStringLiteral("; ")) + QStringLiteral("). ");
            why_en = QStringLiteral("the reading of the NC file did not read all of it (") +
                     rep.reading.join(QStringLiteral("; ")) + QStringLiteral("). ");
        } else if (!rep.limit_sk.isEmpty()) {
            why_sk = QStringLiteral("model obsahuje prvok, ktorý formát NC1 nevie vyjadriť (") +
                     rep.limit_sk.join(QStringLiteral("; ")) + QStringLiteral("). ");
            why_en = QStringLiteral("the model contains a feature the NC1 format cannot express (") +
                     rep.limit_en.join(QStringLiteral("; ")) + QStringLiteral("). ");
        } else if (rep.verdict == QLatin1String("UNVERIFIED")) {
            why_sk = QStringLiteral(
                "NC projektanta sa nepodarilo zostaviť do telesa, údaje sa dajú porovnať len v hlavičke a obryse. ");
            why_en = QStringLiteral(
                "The customer NC could not be built into a solid; only the header and the outline could be compared. ");
        } else if (res.status == QLatin1String("SUSPECT")) {
            why_sk = QStringLiteral(
                "vlastný prevod 3D modelu je označený SUSPECT (prestavané teleso sa nezhoduje so STEP). ");
            why_en = QStringLiteral(
                "our own conversion of the 3D model is flagged SUSPECT (the rebuilt solid does not match the STEP). ");
        } else {
            why_sk = QStringLiteral("rozdiel sa nedá jednoznačne pripísať ani NC, ani 3D modelu. ");
            why_en = QStringLiteral("the difference cannot be attributed to the NC or to the 3D model with certainty. ");
        }
        rep.summary_sk = QStringLiteral("Porovnanie je neisté – ") + why_sk +
                         (rep.diffs.empty() ? QStringLiteral("Rozdiely vo faktoch sa nenašli.")
                                            : QStringLiteral("Zistené rozdiely (orientačne): ") + list_sk + QStringLiteral("."));
        rep.summary_en = QStringLiteral("The comparison is uncertain - ") + why_en +
                         (rep.diffs.empty() ? QStringLiteral("No fact differences found.")
                                            : QStringLiteral("Differences found (indicative): ") + list_en + QStringLiteral("."));
    }
}

// Formats a finished report as text, the Slovak part before the English one. It computes nothing
// new and expects compare_part to have filled the summaries and sorted the differences.
QString render(const PartReport& rep) {
    const QString rule(100, u'=');
    // A status without a label is printed raw in both languages instead of failing.
    const Label* lab = LABEL.get(rep.status);
    const QString lab_sk = lab ? lab->sk : rep.status;
    const QString lab_en = lab ? lab->en : rep.status;
    QString pair_sk, pair_en;
    if (rep.pairing == QLatin1String("mark")) {
        pair_sk = QStringLiteral("podľa značky dielu");
        pair_en = QStringLiteral("by part mark");
    } else if (rep.pairing == QLatin1String("geometry")) {
        pair_sk = QStringLiteral("podľa geometrie (profil, dĺžka, diery)");
        pair_en = QStringLiteral("by geometry (profile, length, holes)");
    } else if (rep.pairing == QLatin1String("forced")) {
        pair_sk = QStringLiteral("jediný diel a jediný NC súbor");
        pair_en = QStringLiteral("single part and single NC file");
    } else {
        // An unknown kind of pairing is shown as given, an empty one as a dash.
        pair_sk = pair_en = or_dash(rep.pairing);
    }

    QStringList L;
    L << rule;
    QString title = rep.mark + QStringLiteral("   [") + lab_sk + QStringLiteral(" / ") + lab_en + QStringLiteral("]");
    if (!rep.tier.isEmpty())
        title += QStringLiteral("   rozdiel / conflict: ") + rep.tier + QStringLiteral(" / ") + nccheck_tier_en(rep.tier);
    L << title << rule;
    L << QStringLiteral("STEP:  ") + rep.step;
    L << QStringLiteral("NC:    ") + or_dash(rep.nc_file);
    L << QStringLiteral("NC1 z 3D modelu / NC1 from the model: ") + or_dash(rep.our_nc1);
    QString pairing = QStringLiteral("Párovanie / pairing: ") + pair_sk + QStringLiteral(" / ") + pair_en;
    if (!rep.pairing_note.isEmpty()) pairing += QStringLiteral("  – ") + rep.pairing_note;
    L << pairing;
    L << QStringLiteral("Profil 3D modelu / model profile: ") + or_dash(rep.our_profile) +
             QStringLiteral("    Profil v NC / NC profile: ") + or_dash(rep.their_profile) +
             QStringLiteral("    Stav prevodu / conversion: ") + rep.our_status;
    // The empty string becomes a blank line once the list is joined; the same device separates the
    // blocks below.
    L << QString() << QStringLiteral("--- SLOVENSKY ---") << rep.summary_sk;

    // An empty list prints nothing, not even its heading. The headings are plain char literals
    // with Slovak letters, hence the explicit conversion from UTF-8.
    const auto block = [&L](const char* head, const QStringList& entries) {
        if (entries.isEmpty()) return;
        L << QString() << QString::fromUtf8(head);
        for (const QString& e : entries) L << QStringLiteral("  - ") + e;
    };
    const auto diffs = [&](const char* head, bool sk) {
        if (rep.diffs.empty()) return;
        L << QString() << QString::fromUtf8(head);
        // Numbers start at 1 and follow the same list for both languages, so difference 2 in the
        // Slovak part is difference 2 in the English part.
        for (size_t i = 0; i < rep.diffs.size(); ++i)
            L << QStringLiteral("  ") + QString::number(i + 1) + QStringLiteral(". ") +
                     (sk ? rep.diffs[i].sk : rep.diffs[i].en);
    };
    diffs("Rozdiely:", true);
    block("Dôkazy z telesa:", rep.evidence_sk);
    block("Poznámky:", rep.notes_sk);
    L << QString() << QStringLiteral("--- ENGLISH ---") << rep.summary_en;
    diffs("Differences:", false);
    block("Evidence from the solids:", rep.evidence_en);
    block("Notes:", rep.notes_en);
    // The empty last entry makes the joined text end with a line break.
    L << QString();
    return L.join(u'\n');
}

// ---------------------------------------------------------------------------
// The comparison of one part

namespace {

// Differences in how a shape is written down. When the verdict is EQUIV, compare_part turns these
// into notes; other codes stay in the list of differences.
const QStringList kEncodingKinds{"ANGLES", "OUTLINE", "CUTOUT_AREA", "CUTOUT_MISSING", "CUTOUT_EXTRA", "AK_ENDCUTS"};
// Differences that a feature NC1 cannot express may cause by itself. ANGLES is in the list above
// but not here, so under a format limit it still counts as a firm difference.
const QStringList kWeakKinds{"CUTOUT_AREA", "CUTOUT_MISSING", "CUTOUT_EXTRA", "OUTLINE", "AK_ENDCUTS"};

// Adds to both lists at once, which keeps the Slovak and the English notes parallel, entry for
// entry.
void note(PartReport& rep, const QString& sk, const QString& en) {
    rep.notes_sk << sk;
    rep.notes_en << en;
}

}  // namespace

PartReport compare_part(const driver::Result& res, const TopoDS_Shape& shape, const NcFile& nc, const QString& pairing,
                        bool localise) {
    PartReport rep;
    rep.mark = res.mark;
    rep.step = res.file;
    rep.nc_file = nc.path;
    rep.pairing = pairing;
    rep.our_status = res.status;
    rep.our_profile = res.profile;
    rep.our_nc1 = res.nc1;
    rep.qty = res.qty;
    rep.their_profile = nc.facts ? nc.facts->name : QString();

    // This test comes before the work on the solids because a file that failed to load has nothing
    // to compare. The return skips _summarise, so the summary is written here.
    if (!nc.error.isEmpty()) {
        rep.status = NOT_COMPARABLE;
        rep.summary_sk = QStringLiteral("NC súbor sa nepodarilo prečítať (") + nc.error + QStringLiteral(").");
        rep.summary_en = QStringLiteral("The NC file could not be read (") + nc.error + QStringLiteral(").");
        return rep;
    }
    // Our side needs an NC1 file that exists on disk, as it is parsed again further down. A status
    // other than REJECT or ERROR is therefore not enough on its own.
    if (res.status == QLatin1String("REJECT") || res.status == QLatin1String("ERROR") || res.nc1.isEmpty() ||
        !QFileInfo::exists(res.nc1)) {
        rep.status = NOT_COMPARABLE;
        const QString why_sk = res.error.isEmpty() ? QStringLiteral("bez dôvodu") : res.error;
        const QString why_en = res.error.isEmpty() ? QStringLiteral("no reason") : res.error;
        rep.summary_sk = QStringLiteral("Diel zo STEP sa nepodarilo previesť na NC1 (") + res.status +
                         QStringLiteral(": ") + why_sk + QStringLiteral("); porovnanie nie je možné.");
        rep.summary_en = QStringLiteral("The STEP part could not be converted to NC1 (") + res.status +
                         QStringLiteral(": ") + why_en + QStringLiteral("); no comparison possible.");
        return rep;
    }

    judge::Comparison cmp = judge::compare_one(res, shape, nc.path);
    // inv is a reference into cmp: what is written to it below changes the record inside cmp, and
    // cmp has to live as long as inv is used.
    judge::PairRecord& inv = cmp.inv;
    // Guards the dereferences below. Past this point both sets of facts and the customer's part
    // are known to exist.
    if (!cmp.cmpres.ours || !cmp.cmpres.theirs || !nc.part) {
        rep.status = NOT_COMPARABLE;
        // A comparison that failed without saying why still says so.
        const QStringList& c = cmp.cmpres.causes;
        rep.summary_sk = QStringLiteral("Porovnanie zlyhalo: ") +
                         (c.isEmpty() ? QStringLiteral("bez dôvodu") : c.join(QStringLiteral("; ")));
        rep.summary_en = QStringLiteral("The comparison failed: ") +
                         (c.isEmpty() ? QStringLiteral("no reason") : c.join(QStringLiteral("; ")));
        return rep;
    }
    const Facts& a = *cmp.cmpres.ours;
    const Facts& b = *cmp.cmpres.theirs;

    const nc1::Part part_a = nc1::interpreter::parse(res.nc1);
    // The order of arguments is ours first, theirs second, as in the other comparison calls here;
    // swapping them would turn missing features into extra ones.
    FactDiffs fd = diff_facts(a, b, part_a, *nc.part);
    rep.diffs = std::move(fd.diffs);
    for (const auto& [sk, en] : fd.notes) note(rep, sk, en);

    const judge::Verdict v = judge::judge(res, cmp.cmpres, inv, QString(), std::nullopt);
    // The verdict's tier, evidence and code are written back before inv_view is called, because iv
    // is made from inv at that moment and the evidence texts are built from iv.
    inv.tier = v.tier;
    inv.evidence = v.evidence;
    inv.code = v.code;
    const QString& verdict = v.verdict;
    rep.verdict = verdict;
    // The tier is kept for a real conflict only. For other verdicts it stays empty, and so the
    // headline and the title of the report carry no tier.
    rep.tier = verdict == QLatin1String("CONFLICT") ? inv.tier.value_or(QString()) : QString();
    rep.judge_code = inv.code.value_or(QString());
    const InvView iv = inv_view(inv);

    // The solids were judged equivalent, so a differing notation is no error of the customer. Such
    // differences move to the notes with an explanation, and the list keeps what the notation does
    // not explain.
    if (verdict == QLatin1String("EQUIV")) {
        std::vector<Diff> kept;
        for (Diff& d : rep.diffs) {
            if (!kEncodingKinds.contains(d.code)) {
                kept.push_back(std::move(d));
                continue;
            }
            note(rep,
                 d.sk + QStringLiteral(" Zápis je iný (napr. rez len v obryse AK, uhly v hlavičke, výrez ako kontúra), "
                                       "obe telesá sa zhodujú s 3D modelom."),
                 d.en + QStringLiteral(" The encoding differs (e.g. the cut only in the AK outline, angles in the header, "
                                       "a cut-out written as a contour); both solids agree with the 3D model."));
        }
        rep.diffs = std::move(kept);
        // Mentioned separately because slanted ends in the customer's header are easily mistaken
        // for an error when our file shows them in the outline. For angles of 0 and 30 the note is
        // written, since one slanted end suffices.
        if (rep.judge_code == QLatin1String("equiv") && flat_bar_header_angles(b)) {
            const QString sk = _num(b.angles[0], 1, true) + QStringLiteral(" / ") + _num(b.angles[1], 1, true);
            const QString en = _num(b.angles[0], 1, false) + QStringLiteral(" / ") + _num(b.angles[1], 1, false);
            note(rep,
                 QStringLiteral("Šikmé konce plochej tyče sú v NC zapísané uhlami v hlavičke (%1°), my ich zapisujeme "
                                "v obryse AK; obe zápisy popisujú ten istý diel.")
                     .arg(sk),
                 QStringLiteral("The slanted ends of the flat bar are written as header angles (%1 deg) in the NC, we "
                                "write them in the AK outline; both describe the same part.")
                     .arg(en));
        }
        // A convention is offered as the explanation only when no difference is left; beside a
        // remaining one, the claim that nothing but the convention differs would be untrue.
        if (rep.diffs.empty()) {
            if (const auto cn = _convention_note(res, a, b, part_a, *nc.part, iv)) {
                note(rep, cn->sk, cn->en);
                rep.convention_sk = cn->short_sk;
                rep.convention_en = cn->short_en;
            } else if (inv.their_dev_pct && inv.their_dev0_pct &&
                       std::abs(*inv.their_dev_pct - *inv.their_dev0_pct) > 0.3) {
                // Reached when the volume deviation changes by more than 0.3 percentage points
                // once both solids use the same radius. With 0.9 % as written and 0.1 % at equal
                // radius the change is 0.8, so the radius is named as the cause; 0.3 % against 0.1
                // % gives no note.
                const double dv = *inv.their_dev_pct, dv0 = *inv.their_dev0_pct;
                // A radius that is NaN or infinite is printed as 0 instead of reaching the text.
                const double ra = std::isfinite(part_a.header.radius) ? part_a.header.radius : 0.0;
                const double rb = std::isfinite(nc.part->header.radius) ? nc.part->header.radius : 0.0;
                note(rep,
                     QStringLiteral("Teleso z NC je o ") + _sgn(dv, 2, true) +
                         QStringLiteral(" % iné než 3D model len kvôli konvencii polomeru zaoblenia rohov / koreňa (NC r=") +
                         _num(rb, 1, true) + QStringLiteral(" mm, 3D model r=") + _num(ra, 1, true) +
                         QStringLiteral(" mm); s rovnakým polomerom je rozdiel ") + _sgn(dv0, 2, true) + QStringLiteral(" %."),
                     QStringLiteral("The solid of the NC differs from the 3D model by ") + _sgn(dv, 2, false) +
                         QStringLiteral(" % only because of the convention of the corner / root radius (NC r=") +
                         _num(rb, 1, false) + QStringLiteral(" mm, 3D model r=") + _num(ra, 1, false) +
                         QStringLiteral(" mm); with the same radius the difference is ") + _sgn(dv0, 2, false) +
                         QStringLiteral(" %."));
                // These short texts are what _summarise puts in brackets after the statement that
                // the NC matches.
                rep.convention_sk =
                    QStringLiteral("rozdiel len v konvencii polomeru rohov (NC r=") + _num(rb, 1, true) + QStringLiteral(" mm)");
                rep.convention_en = QStringLiteral("the only difference is the corner radius convention (NC r=") +
                                    _num(rb, 1, false) + QStringLiteral(" mm)");
            }
        }
    }

    if (verdict == QLatin1String("CONFLICT") && _has_limit_note(res.warnings)) {
        const auto weak = std::count_if(rep.diffs.begin(), rep.diffs.end(),
                                        [](const Diff& d) { return kWeakKinds.contains(d.code); });
        // Weak differences step back only if a firm one remains. PROFILE with OUTLINE leaves
        // PROFILE and moves OUTLINE to the notes, while OUTLINE alone stays. Emptying the list
        // would trigger the SOLID difference below, which claims that the cut-outs agree.
        if (weak > 0 && static_cast<size_t>(weak) < rep.diffs.size()) {
            std::vector<Diff> kept;
            for (Diff& d : rep.diffs) {
                if (!kWeakKinds.contains(d.code)) {
                    kept.push_back(std::move(d));
                    continue;
                }
                note(rep, QStringLiteral("Orientačne (model má prvok, ktorý formát NC1 nevie vyjadriť): ") + d.sk,
                     QStringLiteral("Indicative only (the model has a feature the NC1 format cannot express): ") + d.en);
            }
            rep.diffs = std::move(kept);
        }
    }

    if (inv.their_dev0_pct || inv.their_dev_pct || !iv.their_err.isEmpty())
        _solid_evidence(iv, rep, verdict, !rep.diffs.empty());
    // Added whatever the verdict, so a shape difference that did not decide the result can still
    // be read in the evidence.
    if (inv.shape && !inv.shape->same()) {
        rep.evidence_sk << QStringLiteral("Porovnanie tvarov: ") + _shape_text(*inv.shape, true) + u'.';
        rep.evidence_en << QStringLiteral("Comparison of the shapes: ") + _shape_text(*inv.shape, false) + u'.';
    }

    // The solids disagree although the facts show nothing. Without this entry the headline would
    // announce a mismatch and name no difference.
    if (verdict == QLatin1String("CONFLICT") && rep.diffs.empty()) {
        // The deviation at equal radius is preferred because it leaves out the effect of the
        // radius convention. If neither figure exists, the text goes without a volume.
        const std::optional<double> d = inv.their_dev0_pct ? inv.their_dev0_pct : inv.their_dev_pct;
        const QString V = d ? QStringLiteral(" (objem ") + _sgn(*d, 2, true) + QStringLiteral(" %)") : QString();
        const QString W = d ? QStringLiteral(" (volume ") + _sgn(*d, 2, false) + QStringLiteral(" %)") : QString();
        Diff s;
        s.code = QStringLiteral("SOLID");
        s.sk = QStringLiteral("Teleso zostavené z NC projektanta sa líši od 3D modelu") + V +
               QStringLiteral(", hoci hlavičkové údaje, diery a výrezy sedia – NC nepopisuje niektorý prvok geometrie "
                              "(napr. drážku, skosenie alebo vybranie).");
        s.en = QStringLiteral("The solid built from the customer NC differs from the 3D model") + W +
               QStringLiteral(" although the header data, holes and cut-outs agree - the NC does not describe some "
                              "geometry feature (e.g. a groove, a bevel or a recess).");
        s.short_sk = QStringLiteral("teleso z NC sa líši od 3D modelu") + V;
        s.short_en = QStringLiteral("the solid built from the NC differs from the 3D model") + W;
        // The measured shape comparison says more than the volume, so it replaces the short texts
        // used by the headline and is only appended to the full ones.
        if (inv.shape && !inv.shape->same()) {
            s.sk += QStringLiteral(" Porovnanie tvarov: ") + _shape_text(*inv.shape, true) + u'.';
            s.en += QStringLiteral(" Comparison of the shapes: ") + _shape_text(*inv.shape, false) + u'.';
            s.short_sk = _shape_text(*inv.shape, true);
            s.short_en = _shape_text(*inv.shape, false);
        }
        rep.diffs.push_back(std::move(s));
    }

    for (const QString& w : res.warnings) {
        if (!w.startsWith(QLatin1String("LIMIT:"))) continue;
        // 6 is the length of "LIMIT:". The rest is used directly as the English text, while the
        // Slovak one comes from _limit_sk, and both lists grow together.
        const QString rest = py::strip(w.mid(6));
        rep.limit_sk << _limit_sk(rest);
        rep.limit_en << rest;
    }

    // What the reading of their file says: named, and never a match.
    rep.reading = nc.reading;
    for (const QString& w : nc.reading)
        note(rep, QStringLiteral("Čítanie NC súboru: ") + w, QStringLiteral("Reading the NC file: ") + w);

    // An inability to verify is kept apart from a proven difference: LIMIT, UNVERIFIED and FAIL
    // give UNCERTAIN. A verdict not named here is decided by whether differences are left.
    if (verdict == QLatin1String("PASS") || verdict == QLatin1String("EQUIV"))
        rep.status = MATCH;
    else if (verdict == QLatin1String("CONFLICT") || verdict == QLatin1String("PAIRING"))
        rep.status = DIFFERENT;
    else if (verdict == QLatin1String("LIMIT") || verdict == QLatin1String("UNVERIFIED") ||
             verdict == QLatin1String("FAIL"))
        rep.status = UNCERTAIN;
    else
        rep.status = rep.diffs.empty() ? MATCH : DIFFERENT;
    // These two corrections have to follow the mapping above. They take back a match only: a
    // difference stays a difference even when our conversion is suspect or the file was not fully
    // read.
    if (res.status == QLatin1String("SUSPECT") && rep.status == MATCH) rep.status = UNCERTAIN;
    if (!rep.reading.isEmpty() && rep.status == MATCH) rep.status = UNCERTAIN;

    // The limits are added to the notes after the reading doubts, with an introduction, while
    // limit_sk and limit_en keep the bare texts that _summarise puts in its brackets.
    for (const QString& l : rep.limit_sk) rep.notes_sk << QStringLiteral("Obmedzenie formátu NC1 pri prevode 3D modelu: ") + l;
    for (const QString& l : rep.limit_en) rep.notes_en << QStringLiteral("NC1 format limit while converting the 3D model: ") + l;

    // Locating the differing pieces makes sense when both files describe the same part. For
    // PAIRING the solids belong to different parts, and a list of pieces would mislead.
    if ((rep.status == DIFFERENT || rep.status == UNCERTAIN) && localise && verdict != QLatin1String("PAIRING")) {
        const std::optional<PieceGroups> pg = _pieces_note(rep, res, nc.path);
        // Searched after _pieces_note has run, since that call is given the report. The iterator
        // points into rep.diffs, so nothing may be added to or removed from that list until the
        // block ends.
        auto solid = std::find_if(rep.diffs.begin(), rep.diffs.end(),
                                  [](const Diff& d) { return d.code == QLatin1String("SOLID"); });
        if (pg && solid != rep.diffs.end() && (!pg->extra.empty() || !pg->missing.empty())) {
            QStringList sk, en;
            // At most three missing and three extra pieces are named, which keeps the headline
            // readable; with 5 missing and 1 extra the text lists 4.
            for (size_t i = 0; i < pg->missing.size() && i < 3; ++i) {
                sk << QStringLiteral("v NC chýba ") + _piece_text(pg->missing[i], true);
                en << QStringLiteral("missing in the NC: ") + _piece_text(pg->missing[i], false);
            }
            for (size_t i = 0; i < pg->extra.size() && i < 3; ++i) {
                sk << QStringLiteral("NC má navyše ") + _piece_text(pg->extra[i], true);
                en << QStringLiteral("extra in the NC: ") + _piece_text(pg->extra[i], false);
            }
            solid->sk += QStringLiteral(" Po preložení telies cez seba: ") + sk.join(QStringLiteral("; ")) + u'.';
            solid->en += QStringLiteral(" After laying the solids on top of each other: ") + en.join(QStringLiteral("; ")) + u'.';
            // The located pieces replace the short texts, as they tell where to look. The full
            // texts above keep their first statement and are only extended.
            solid->short_sk = sk.join(QStringLiteral("; "));
            solid->short_en = en.join(QStringLiteral("; "));
            // The code changes before _summarise runs, so the sort there places the entry by its
            // new code.
            solid->code = QStringLiteral("SOLID_LOCATED");
        }
    }

    _summarise(rep, res);
    return rep;
}

}  // namespace step2nc1::nccheck
