#include "step2nc1/judge/judge.hpp"
#include "step2nc1/judge/judge_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"

namespace step2nc1::judge {
namespace {

namespace py = base::py;

QString num(long long n) { return QString::number(n); }

bool starts_any(const QString& s, const QStringList& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return s.startsWith(p); });
}

// The second and fourth blank-separated words of a cause as numbers.
std::optional<std::pair<double, double>> two_values(const QString& c) {
    const QStringList p = py::split(c, QStringLiteral(" "));
    if (p.size() < 4) return std::nullopt;
    const auto a = py::parse_float(p[1]);
    const auto b = py::parse_float(p[3]);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

bool only_kinds(const Kinds& kinds, std::initializer_list<const char*> allowed) {
    for (const QString& k : kinds)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == QLatin1String(a); }))
            return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tiers

int tier_rank(const QString& tier) {
    if (tier == TIER_CERTAIN) return 2;
    if (tier == TIER_PROBABLE) return 1;
    if (tier == TIER_UNPROVEN) return 0;
    return -1;
}

QString tier_en(const QString& tier) {
    if (tier == TIER_CERTAIN) return QStringLiteral("CERTAIN");
    if (tier == TIER_PROBABLE) return QStringLiteral("PROBABLE");
    if (tier == TIER_UNPROVEN) return QStringLiteral("UNPROVEN");
    return tier;
}

// ---------------------------------------------------------------------------
// Records

CmpRes CmpRes::of(const FileComparison& c) {
    CmpRes r;
    r.causes = c.causes;
    r.notes = c.notes;
    r.ours = c.ours;
    r.theirs = c.theirs;
    r.name_diff = c.name_diff;
    return r;
}

bool PairRecord::empty() const {
    return !their_err && !solid_diff && !ours_ok && !their_ok && !step_volume && !their_dev_pct && !their_dev &&
           !their_dev0_pct && !their_dev0 && !same_solid0 && !ours_dev_pct && !step_holes && !step_part_holes &&
           !step_cones && !our_holes && !their_holes && !shape && !_vol_ok && !_ang_pct && !_step_n_eff && !tier &&
           !evidence && !code;
}

// ---------------------------------------------------------------------------
// Cause kinds and small rules

Kinds kinds_of(const QStringList& causes) {
    Kinds out;
    for (const QString& raw : causes) {
        const QString c = py::strip(raw);
        if (c.isEmpty() || c.startsWith(u'(') || c.startsWith(u"SUSPECT") || c.startsWith(u"REJECT") ||
            c.startsWith(u"ERROR"))
            continue;
        const qsizetype blank = c.indexOf(u' ');
        const QString w = blank < 0 ? c : c.left(blank);
        if (c.contains(u"hole(s)") || w == u"holes")
            out.insert(QStringLiteral("HOLES"));
        else if (w == u"angles")
            out.insert(QStringLiteral("ANG"));
        else if (starts_any(c, CUT_PREFIX))
            out.insert(QStringLiteral("CUTS"));
        else if (w == u"solid")
            out.insert(QStringLiteral("SOLID"));
        else if (starts_any(c, ENV_PREFIX))
            out.insert(QStringLiteral("ENV"));
        else
            out.insert(QStringLiteral("OTHER"));
    }
    return out;
}

double _len_diff(const QString& c) {
    const auto v = two_values(c);
    return v ? std::abs(v->first - v->second) : 99.0;
}

bool _hard_env(const QStringList& fact_causes) {
    static const QStringList hard{"type", "plate", "section", "diameter"};
    return std::any_of(fact_causes.begin(), fact_causes.end(), [](const QString& c) {
        return starts_any(c, hard) || (c.startsWith(u"length") && _len_diff(c) > 1.5);
    });
}

double tolrel_of(const QString& code) {
    if (code == u"U" || code == u"T") return 0.8;
    if (code == u"L") return 0.4;
    return 0.15;
}

double flat_bar_angle_pct(const std::optional<Facts>& theirs, std::optional<double> step_volume) {
    if (!theirs || theirs->type != u"B" || !step_volume || *step_volume == 0.0) return 0.0;
    const double ang[2] = {theirs->angles[0], theirs->angles[1]};
    if (!(std::abs(ang[0]) > 0.05) && !(std::abs(ang[1]) > 0.05)) return 0.0;
    const double w = std::max(theirs->h, theirs->b);
    const double th = std::min(theirs->h, theirs->b);
    if (!(th > 0)) return 0.0;
    double tri = 0.0;
    for (double a : ang) tri += 0.5 * th * w * w * std::tan(std::min(std::abs(a), 89.0) * std::numbers::pi / 180.0);
    return 100.0 * tri / *step_volume;
}

std::vector<NcHole> _rounds(const std::vector<NcHole>& holes) {
    std::vector<NcHole> out;
    for (const NcHole& h : holes)
        if (!h.slot && h.typ != u"s") out.push_back(h);
    return out;
}

std::vector<NcHole> _cones(const std::vector<NcHole>& holes) {
    std::vector<NcHole> out;
    for (const NcHole& h : holes)
        if (h.typ == u"s") out.push_back(h);
    return out;
}

int _common_holes(const std::vector<NcHole>& ho, const std::vector<NcHole>& ht, double tol_d) {
    std::vector<bool> used(ht.size(), false);
    int n = 0;
    for (const NcHole& a : ho)
        for (std::size_t j = 0; j < ht.size(); ++j)
            if (!used[j] && std::abs(a.d - ht[j].d) <= tol_d) {
                used[j] = true;
                ++n;
                break;
            }
    return n;
}

QString shape_cause(const same::Finding& f) {
    return QStringLiteral("shape: ") + same::describe(f, QStringLiteral("ours"), QStringLiteral("theirs"));
}

// ---------------------------------------------------------------------------
// Conflict tier

std::pair<QString, QString> conflict_tier(std::optional<double> dv_t0, double dv_o, const Kinds& kinds,
                                          bool theirs_holes_ok, bool ours_holes_ok, bool hole_proof, bool ours_ok,
                                          const PairRecord& inv, const std::vector<NcHole>& ho,
                                          const std::vector<NcHole>& ht) {
    QString tier = TIER_UNPROVEN;
    QStringList parts;
    auto up = [&](const QString& t) {
        if (tier_rank(t) > tier_rank(tier)) tier = t;
    };
    if (kinds.contains(QStringLiteral("HOLES")) && !theirs_holes_ok) {
        long long n_t = 0, n_ct = 0;
        for (const NcHole& h : ht) {
            if (!h.slot) ++n_t;
            if (h.typ == u"s") ++n_ct;
        }
        std::optional<long long> step_n;
        if (inv._step_n_eff) {
            if (*inv._step_n_eff) step_n = **inv._step_n_eff;
        } else if (inv.step_holes) {
            step_n = *inv.step_holes;
        }
        const long long cones = inv.step_cones.value_or(0);
        const long long rounds = n_t - n_ct;
        if (hole_proof && ours_holes_ok && (!step_n || rounds != *step_n || n_ct > cones)) {
            up(TIER_CERTAIN);
            if (n_ct > cones)
                parts << QStringLiteral("the customer NC has ") + num(n_ct) + QStringLiteral(" countersinks, the model has ") +
                             num(cones) + QStringLiteral(": the NC drills what the model does not have");
            else if (step_n && rounds > *step_n)
                parts << QStringLiteral("the customer NC has ") + num(rounds) + QStringLiteral(" round holes, the model has ") +
                             num(*step_n) + QStringLiteral(": the NC drills ") + num(rounds - *step_n) +
                             QStringLiteral(" hole(s) the model does not have");
            else
                // An absent count never reaches here with fewer countersinks
                // (the proof is then the countersinks); 0 keeps the text whole.
                parts << QStringLiteral("the customer NC has ") + num(rounds) + QStringLiteral(" round holes, the model has ") +
                             num(step_n.value_or(0)) + QStringLiteral(": ") + num(step_n.value_or(0) - rounds) +
                             QStringLiteral(" hole(s) of the model are missing in the NC");
        } else {
            up(TIER_PROBABLE);
            parts << QStringLiteral("the holes of the customer NC are at other positions / have other diameters than "
                                    "the model's (") +
                         num(qsizetype(ho.size())) + QStringLiteral(" holes in the model, ") + num(qsizetype(ht.size())) +
                         QStringLiteral(" in the NC)");
        }
    }
    if (inv.shape && !inv.shape->same()) {
        up(TIER_PROBABLE);
        parts << QStringLiteral("the solid built from the customer NC is not the model's: ") +
                     same::describe(*inv.shape, QStringLiteral("ours"), QStringLiteral("theirs"));
    }
    if (dv_t0 && ours_ok) {
        const double d = std::abs(*dv_t0 - dv_o);
        if (d >= 2.0)
            up(TIER_CERTAIN);
        else if (d >= 0.6)
            up(TIER_PROBABLE);
        parts << QStringLiteral("the solid built from the customer NC is ") + py::format(*dv_t0 - dv_o, "+.2f") +
                     QStringLiteral(" % away from the model (radius neutral)");
    }
    if (parts.isEmpty()) parts << QStringLiteral("only a cut outline differs; the volumes agree");
    return {tier, parts.join(QStringLiteral("; "))};
}

// ---------------------------------------------------------------------------
// Verdict

Verdict judge(const driver::Result& res, const CmpRes& cmpres, PairRecord& inv, const QString& meta_tier,
              const std::optional<QString>& known_conflict) {
    const QStringList& warnings = res.warnings;
    QStringList limit_notes;
    for (const QString& w : warnings)
        if (w.startsWith(u"LIMIT:")) limit_notes << w;
    const bool limit_note = !limit_notes.isEmpty();
    const bool known = known_conflict && !known_conflict->isEmpty();

    if (res.status == u"REJECT" || res.status == u"ERROR") {
        QString c = res.status + QStringLiteral(": ") + py::cp_slice(res.error, 0, 90);
        if (known) c += QStringLiteral(" (known detailer conflict: ") + *known_conflict + u')';
        if (res.status == u"REJECT" && res.error.contains(u"LIMIT:"))
            return Verdict{QStringLiteral("LIMIT"), {c}, {}, {}, QStringLiteral("rejected limit")};
        return Verdict{QStringLiteral("FAIL"), {c}, {}, {}, QStringLiteral("not converted")};
    }
    // A converted part whose own file never reached the comparison (none
    // written, or gone since) has nothing that could pass.
    if (!cmpres.ours && cmpres.causes.isEmpty())
        return Verdict{QStringLiteral("FAIL"),
                       {res.status + QStringLiteral(": our NC1 file was not compared (missing)")},
                       {},
                       {},
                       QStringLiteral("not converted")};

    const QStringList fact_causes = cmpres.causes;
    QStringList causes;
    if (res.status == u"SUSPECT")
        causes << QStringLiteral("SUSPECT: own rebuild differs from the STEP") +
                      (limit_note ? QStringLiteral(" (documented format limit, see the LIMIT note)") : QString());
    causes << fact_causes;
    const bool has_solid_diff = inv.solid_diff && !inv.solid_diff->isEmpty();
    if (has_solid_diff) causes << *inv.solid_diff;
    // What the one comparison of the shapes finds no fact and no volume
    // excuses.
    const bool shape_differs = inv.shape && !inv.shape->same();
    if (shape_differs) causes << shape_cause(*inv.shape);
    if (causes.isEmpty()) return Verdict{QStringLiteral("PASS"), {}, {}, {}, {}};

    const Kinds kinds = kinds_of(fact_causes);
    const Facts none{};
    const Facts& ours = cmpres.ours ? *cmpres.ours : none;
    const Facts& theirs = cmpres.theirs ? *cmpres.theirs : none;
    const QString code = !ours.type.isEmpty() ? ours.type : res.type;
    bool ours_ok = res.status == u"OK" || res.status == u"WARN";
    const double dv_o = res.dev_pct.value_or(0.0);
    const std::optional<double> dv_t = inv.their_dev_pct;
    std::optional<double> dv_t0 = inv.their_dev0_pct ? inv.their_dev0_pct : dv_t;

    const double ang_pct = flat_bar_angle_pct(cmpres.theirs, inv.step_volume);
    bool angle_explained = false;
    if (ang_pct != 0.0 && dv_t0 && ours_ok && std::abs(*dv_t0 - ang_pct - dv_o) <= 0.3 &&
        std::abs(*dv_t0 - dv_o) > 0.3) {
        *dv_t0 -= ang_pct;
        angle_explained = true;
    }
    // A flat bar whose ends their file cuts by header angles alone rebuilds
    // without them (the plate builder reads none): that rebuild is not the
    // part their file states, and what the comparison of its shape finds
    // at those ends says nothing of theirs.
    const bool shape_counts = shape_differs && !angle_explained;
    if (shape_differs && !shape_counts) causes.removeAll(shape_cause(*inv.shape));
    const double tol = tolrel_of(code);
    std::optional<bool> their_vol_ok;
    if (dv_t0) {
        if (ours_ok)
            their_vol_ok = std::abs(*dv_t0 - dv_o) <= tol;
        else if (code == u"I" || code == u"U" || code == u"L" || code == u"T")
            their_vol_ok = std::abs(*dv_t0) <= 5.0;
        else
            their_vol_ok = std::abs(*dv_t0) <= 0.5;
    }
    const bool same_solid = their_vol_ok == true && (inv.same_solid0.value_or(true) || angle_explained);

    std::optional<int> step_n = inv.step_holes;
    const int step_cones = inv.step_cones.value_or(0);
    int n_facet_holes = 0;
    for (const QString& w : warnings)
        if (w.startsWith(u"NOTE: faceted hole")) ++n_facet_holes;
    if (step_n) *step_n += n_facet_holes;

    const std::vector<NcHole>& ho = ours.holes;
    const std::vector<NcHole>& ht = theirs.holes;
    const std::vector<NcHole> ro = _rounds(ho), rt = _rounds(ht), co = _cones(ho), ct = _cones(ht);
    const auto has_slot = [](const std::vector<NcHole>& hs) {
        return std::any_of(hs.begin(), hs.end(), [](const NcHole& h) { return h.slot; });
    };
    const bool any_slot = has_slot(ho) || has_slot(ht);

    bool ours_holes_ok = true, theirs_holes_ok = true, hole_proof = false;
    if (step_n && !any_slot && inv.step_part_holes.value_or(0) == 0) {
        ours_holes_ok = qsizetype(ro.size()) == *step_n;
        theirs_holes_ok = qsizetype(rt.size()) == *step_n;
        hole_proof = true;
    }
    if (inv.step_cones) {
        if (qsizetype(co.size()) < *inv.step_cones) ours_holes_ok = false;
        if (qsizetype(ct.size()) > *inv.step_cones) {
            theirs_holes_ok = false;
            hole_proof = true;
        }
    }
    if (kinds.contains(QStringLiteral("HOLES")) && ours_holes_ok && ours_ok && theirs_holes_ok)
        theirs_holes_ok = false;
    std::optional<bool> theirs_ok;
    if (their_vol_ok) theirs_ok = *their_vol_ok && theirs_holes_ok;

    inv._vol_ok = their_vol_ok;
    inv._ang_pct = angle_explained ? ang_pct : 0.0;
    inv._step_n_eff = step_n;

    QStringList evid;
    if (dv_t0)
        evid << QStringLiteral("solid built from the customer NC (radius neutral): ") + py::format(*dv_t0, "+.2f") +
                    QStringLiteral(" % against the STEP, ours ") + py::format(dv_o, "+.2f") + QStringLiteral(" %");
    if (step_n)
        evid << QStringLiteral("holes: STEP ") + num(*step_n) + QStringLiteral(" round (+") + num(step_cones) +
                    QStringLiteral(" countersinks), ours ") + num(qsizetype(ro.size())) + u'+' + num(qsizetype(co.size())) +
                    QStringLiteral(", theirs ") + num(qsizetype(rt.size())) + u'+' + num(qsizetype(ct.size()));

    const auto plus = [&](const QString& sentence) {
        QStringList out = causes;
        out << sentence;
        return out;
    };
    const auto conflict = [&](const char* extra_code) {
        const auto [t, ev] = conflict_tier(dv_t0, dv_o, kinds, theirs_holes_ok, ours_holes_ok, hole_proof, ours_ok,
                                           inv, ho, ht);
        QStringList e = evid;
        e << ev;
        return Verdict{QStringLiteral("CONFLICT"),
                       plus(QStringLiteral("(ours follows the STEP, theirs does not: ") + ev + u')'), t, e,
                       QString::fromLatin1(extra_code)};
    };
    const bool env = kinds.contains(QStringLiteral("ENV"));
    const bool holes = kinds.contains(QStringLiteral("HOLES"));
    const bool b1 = meta_tier == u"B1";
    const QString b1_env = QStringLiteral("(tier B1: the envelope of the NC part differs from the STEP solid)");

    if (!ours_ok) {
        if (limit_note) {
            if (env && b1 && their_vol_ok == false && _hard_env(fact_causes))
                return Verdict{QStringLiteral("PAIRING"), plus(b1_env), {}, {}, QStringLiteral("pairing")};
            const bool defective = std::any_of(limit_notes.begin(), limit_notes.end(), [](const QString& w) {
                return w.contains(u"STEP solid is defective");
            });
            if (!defective && holes && !theirs_holes_ok && hole_proof && ours_holes_ok) return conflict("limit+holes");
            return Verdict{QStringLiteral("LIMIT"), causes, {}, evid, QStringLiteral("limit")};
        }
        if (fact_causes.isEmpty() && !has_solid_diff && cmpres.ours)
            return Verdict{QStringLiteral("LIMIT"),
                           plus(QStringLiteral("(our NC1 equals the detailer's in every compared fact and in the "
                                               "rebuilt solid: the part carries a feature the NC1 format / builder "
                                               "cannot express)")),
                           {},
                           evid,
                           QStringLiteral("limit")};
        if (env && b1 && _hard_env(fact_causes))
            return Verdict{QStringLiteral("PAIRING"), plus(b1_env), {}, {}, QStringLiteral("pairing")};
        if (their_vol_ok == false && !holes)
            return Verdict{
                QStringLiteral("FAIL"),
                plus(QStringLiteral("(neither file rebuilds to the STEP: theirs ") + py::format(*dv_t0, "+.2f") +
                     QStringLiteral(" %, ours ") + py::format(dv_o, "+.2f") + QStringLiteral(" %)")),
                {},
                {},
                QStringLiteral("neither")};
        return Verdict{QStringLiteral("FAIL"), causes, {}, {}, QStringLiteral("ours differs")};
    }

    if (known)
        return Verdict{QStringLiteral("CONFLICT"),
                       plus(QStringLiteral("(known detailer conflict: ") + *known_conflict + u')'), TIER_CERTAIN, evid,
                       QStringLiteral("known")};
    if (env) {
        QStringList hard, small_len, thickness;
        static const QStringList hard_words{"type", "plate", "section", "diameter"};
        // A flange, web or wall the files state otherwise (the facts hold
        // them as stated) is another section: no volume makes it the same.
        static const QStringList thickness_words{"tf ", "tw ", "wall "};
        for (const QString& c : fact_causes) {
            if (starts_any(c, hard_words) || (c.startsWith(u"length") && _len_diff(c) > 1.5)) hard << c;
            if (c.startsWith(u"length") && _len_diff(c) <= 2.0) small_len << c;
            if (starts_any(c, thickness_words)) thickness << c;
        }
        if (b1 && !hard.isEmpty() && theirs_ok != true)
            return Verdict{QStringLiteral("PAIRING"),
                           plus(QStringLiteral("(tier B1 pairs are geometric: the envelope of the NC part differs from "
                                               "the STEP solid, the NC file very probably belongs to another part)")),
                           {},
                           {},
                           QStringLiteral("pairing")};
        if (!small_len.isEmpty() && hard.isEmpty() && thickness.isEmpty() && only_kinds(kinds, {"ENV"}) &&
            their_vol_ok == true)
            return Verdict{QStringLiteral("CONFLICT"),
                           plus(QStringLiteral("(the NC length differs from the model by ") +
                                py::qfmt_f(_len_diff(small_len.front()), 1) +
                                QStringLiteral(" mm; everything else agrees)")),
                           TIER_UNPROVEN, evid, QStringLiteral("length")};
        if (!hard.isEmpty() || !thickness.isEmpty() || theirs_ok != true) {
            if (b1 && !hard.isEmpty())
                return Verdict{QStringLiteral("PAIRING"),
                               plus(QStringLiteral("(the envelope of the NC part differs from the STEP solid)")),
                               {},
                               {},
                               QStringLiteral("pairing")};
            return conflict("envelope");
        }
    }
    if (holes && !ro.empty() && !rt.empty() && b1 && !theirs_holes_ok) {
        const int common = _common_holes(ho, ht);
        if (common == 0 && ro.size() >= 2 && rt.size() >= 2)
            return Verdict{QStringLiteral("PAIRING"),
                           plus(QStringLiteral("(no hole in common with the model: probably another part with the "
                                               "same envelope)")),
                           {},
                           evid,
                           QStringLiteral("no common hole")};
    }
    if (!their_vol_ok) {
        if (only_kinds(kinds, {"CUTS", "ANG", "SOLID"}))
            return Verdict{QStringLiteral("UNVERIFIED"),
                           plus(QStringLiteral("(the customer file cannot be rebuilt into a solid: ") +
                                inv.their_err.value_or(QString()) + u')'),
                           {},
                           evid,
                           QStringLiteral("unverified")};
        if (holes && !theirs_holes_ok) return conflict("holes");
        return Verdict{QStringLiteral("FAIL"), causes, {}, {}, QStringLiteral("unverified facts differ")};
    }
    if (*their_vol_ok == false || !theirs_holes_ok) return conflict(*their_vol_ok == false ? "solid" : "holes");

    QStringList env_causes, small_len_only;
    for (const QString& c : fact_causes) {
        if (kinds_of({c}) != Kinds{QStringLiteral("ENV")}) continue;
        env_causes << c;
        if (c.startsWith(u"length") && _len_diff(c) <= 2.0) small_len_only << c;
    }
    Kinds kinds_x = kinds;
    if (!env_causes.isEmpty() && env_causes.size() == small_len_only.size()) kinds_x.remove(QStringLiteral("ENV"));

    const QString undecided = QStringLiteral(
                                  "(ours rebuilds to the model; the customer file differs in a fact the "
                                  "volume cannot decide: theirs ") +
                              py::format(*dv_t0, "+.2f") + QStringLiteral(" %, ours ") + py::format(dv_o, "+.2f") +
                              QStringLiteral(" %)");
    const bool cut_like = only_kinds(kinds_x, {"CUTS", "ANG", "SOLID"});
    // Rebuilt solids that differ from each other with no fact to show for
    // it are no encoding difference either.
    if (!same_solid && ((!kinds_x.isEmpty() && cut_like) || (kinds_x.isEmpty() && has_solid_diff)))
        return Verdict{QStringLiteral("CONFLICT"), plus(undecided), TIER_UNPROVEN, evid, QStringLiteral("undecided")};
    // An end cut, cut-out or frame written otherwise is the same part only
    // where the shapes are: a volume within its tolerance excuses no
    // difference their comparison finds.
    if (shape_counts && (cut_like || kinds_x.isEmpty())) return conflict("shape");
    if (cut_like) {
        QStringList out = causes;
        if (kinds_x != kinds)
            out << QStringLiteral("(length differs by ") + py::qfmt_f(_len_diff(small_len_only.front()), 1) +
                       QStringLiteral(" mm)");
        const QString why = angle_explained
                                ? QStringLiteral("flat bar: end cuts written as header angles (ours: in the AK "
                                                 "outline); both describe the model")
                                : QStringLiteral("both rebuild to the model; the end cut / cut-out / frame is encoded "
                                                 "differently");
        out << u'(' + why + u')';
        return Verdict{QStringLiteral("EQUIV"), out, {}, evid, QStringLiteral("equiv")};
    }
    return Verdict{QStringLiteral("FAIL"), causes, {}, {}, QStringLiteral("unexplained")};
}

}  // namespace step2nc1::judge
