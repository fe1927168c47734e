// The customer-NC check's tables, number texts, hole matching and grouping,
// the fact differences and the convention, limit and solid-evidence notes.
// Pure logic: nothing here touches a file or the modelling kernel.

#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "step2nc1/cmp_detail.hpp"

namespace step2nc1::nccheck {

namespace py = base::py;

// ---------------------------------------------------------------------------
// Tables

const base::OrderedMap<QString, Label> LABEL{
    {MATCH, {QStringLiteral("ZHODA"), QStringLiteral("MATCH")}},
    {DIFFERENT, {QStringLiteral("ROZDIEL"), QStringLiteral("DIFFERENT")}},
    {UNCERTAIN, {QStringLiteral("NEISTÉ"), QStringLiteral("UNCERTAIN")}},
    {NOT_COMPARABLE, {QStringLiteral("NEPORIADNE"), QStringLiteral("NOT COMPARABLE")}},
};

const base::OrderedMap<QString, QString> _TIER_EN{
    {judge::TIER_CERTAIN, judge::tier_en(judge::TIER_CERTAIN)},
    {judge::TIER_PROBABLE, judge::tier_en(judge::TIER_PROBABLE)},
    {judge::TIER_UNPROVEN, judge::tier_en(judge::TIER_UNPROVEN)},
};

const QStringList NC_EXT{QStringLiteral(".nc1"), QStringLiteral(".nc"), QStringLiteral(".nc2"), QStringLiteral(".dstv")};

const base::OrderedMap<QString, int> DIFF_ORDER{
    {QStringLiteral("PROFILE"), 0},        {QStringLiteral("LENGTH"), 1},         {QStringLiteral("OUTLINE"), 2},
    {QStringLiteral("HOLES_EXTRA"), 3},    {QStringLiteral("HOLES_MISSING"), 4},  {QStringLiteral("CUTOUT_AREA"), 5},
    {QStringLiteral("CUTOUT_MISSING"), 6}, {QStringLiteral("CUTOUT_EXTRA"), 7},   {QStringLiteral("AK_ENDCUTS"), 8},
    {QStringLiteral("ANGLES"), 9},         {QStringLiteral("SOLID_LOCATED"), 10}, {QStringLiteral("SOLID"), 11},
};

int diff_place(const QString& code) {
    const int* p = DIFF_ORDER.get(code);
    return p ? *p : DIFF_ORDER_OTHER;
}

const base::OrderedMap<QString, int> FILLET_K{
    {QStringLiteral("I"), 4},
    {QStringLiteral("U"), 2},
    {QStringLiteral("L"), 1},
    {QStringLiteral("T"), 2},
};

// ---------------------------------------------------------------------------
// Number texts and wording helpers

QString _num(double x, int d, bool sk) {
    QString s = py::qfmt_f(x, d < 0 ? 0 : d);
    if (d > 0 && s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (sk) s.replace(u'.', u',');
    return s;
}

QString _sgn(double x, int d, bool sk) { return (x > 0 ? QStringLiteral("+") : QString()) + _num(x, d, sk); }

QString _pl(long long n, const QString& one, const QString& few, const QString& many) {
    if (n == 1) return one;
    if (n >= 2 && n <= 4) return few;
    return many;
}

QString _en_pl(long long n, const QString& one, const QString& many) { return n == 1 ? one : many; }

QString _hole_text(const NcHole& h, bool sk) {
    // As the NC1 states them: to 0.01 mm.
    QString t = QStringLiteral("Ø") + _num(h.d, 2, sk);
    if (h.slot) t += (sk ? QStringLiteral(" × ") : QStringLiteral(" x ")) + _num(h.sl, 2, sk);
    return t;
}

namespace {

QString num_text(long long n) { return QString::number(n); }

}  // namespace

QString _shape_text(const same::Finding& f, bool sk) {
    if (!sk) return same::describe(f, QStringLiteral("the solid of our NC1"), QStringLiteral("the solid of the NC"));
    const auto at = [&] {
        return QStringLiteral("(") + _num(f.at.x(), 1, true) + QStringLiteral("; ") + _num(f.at.y(), 1, true) +
               QStringLiteral("; ") + _num(f.at.z(), 1, true) + QStringLiteral(")");
    };
    switch (f.kind) {
        case same::Finding::Kind::None: return {};
        case same::Finding::Kind::Length:
            return QStringLiteral("teleso z NC je dlhé ") + _num(f.of_b, 2, true) +
                   QStringLiteral(" mm, teleso nášho NC1 ") + _num(f.of_a, 2, true) + QStringLiteral(" mm");
        case same::Finding::Kind::Figure:
            return QStringLiteral("rovnobežné plochy telesa z NC pri ") + at() + QStringLiteral(" sú od seba ") +
                   _num(f.of_b, 2, true) + QStringLiteral(" mm, na telese nášho NC1 ") + _num(f.of_a, 2, true) +
                   QStringLiteral(" mm (rozmery medzi plochami sa porovnávajú na ") + _num(f.fit, 3, true) +
                   QStringLiteral(" mm)");
        case same::Finding::Kind::Hole: {
            QString what = QStringLiteral("dieru Ø") + _num(f.d, 2, true);
            if (!f.name.isEmpty()) what += QStringLiteral(" (") + f.name + u')';
            return f.in_b ? QStringLiteral("teleso z NC má ") + what + QStringLiteral(" pri ") + at() +
                                QStringLiteral(", ktorú teleso nášho NC1 nemá")
                          : QStringLiteral("telesu z NC chýba ") + what + QStringLiteral(" pri ") + at() +
                                QStringLiteral(", ktorú má teleso nášho NC1");
        }
        case same::Finding::Kind::EndCut: {
            const auto cut = [](double v) {
                return std::isnan(v) ? QStringLiteral("nie je rezaný jednou rovinou")
                                     : QStringLiteral("je rezaný pod uhlom ") + _num(v, 1, true) + QStringLiteral("°");
            };
            if (f.plane)
                return QStringLiteral("koniec telesa z NC pri ") + at() + u' ' + cut(f.of_b) +
                       QStringLiteral(", koniec telesa nášho NC1 ") + cut(f.of_a) +
                       QStringLiteral(": ich roviny zvierajú ") + _num(f.largest, 3, true) +
                       QStringLiteral("° (roviny koncov sa porovnávajú na ") + _num(f.fit, 3, true) +
                       QStringLiteral("°)");
            return QStringLiteral("koniec telesa z NC pri ") + at() + u' ' + cut(f.of_b) +
                   QStringLiteral(", koniec telesa nášho NC1 ") + cut(f.of_a) + QStringLiteral(" (plochy sú až ") +
                   _num(f.largest, 2, true) + QStringLiteral(" mm od seba, tolerancia ") + _num(f.fit, 2, true) +
                   QStringLiteral(" mm)");
        }
        case same::Finding::Kind::Boundary:
            return QStringLiteral("plochy telesa z NC sú až ") + _num(f.largest, 2, true) +
                   QStringLiteral(" mm od plôch telesa nášho NC1 pri ") + at() + QStringLiteral(" (tolerancia ") +
                   _num(f.fit, 2, true) + QStringLiteral(" mm)");
    }
    return {};
}

// ---------------------------------------------------------------------------
// Holes

HoleMatch match_holes(const Facts& a, const Facts& b, const FactTolerance& t) {
    const HolePairing p = pair_holes(a, b, t);
    HoleMatch out;
    out.comparable = p.comparable;
    for (size_t j : p.order)
        if (p.partner[j] < 0) {
            KeyedHole k{b.holes[j]};
            k.key = p.keys_theirs[j];
            out.only_theirs.push_back(std::move(k));
        }
    for (size_t i = 0; i < a.holes.size(); ++i)
        if (!p.used[i]) {
            KeyedHole k{a.holes[i]};
            k.key = p.keys_ours[i];
            out.only_ours.push_back(std::move(k));
        }
    return out;
}

std::vector<HoleGroup> _group(const std::vector<KeyedHole>& holes) {
    std::vector<HoleGroup> groups;
    for (const KeyedHole& h : holes) {
        HoleGroupKey k{py::round(h.d, 2), h.slot, h.slot ? py::round(h.sl, 2) : 0.0};
        auto it = std::find_if(groups.begin(), groups.end(), [&](const HoleGroup& g) {
            return g.key.d == k.d && g.key.slot == k.slot && g.key.sl == k.sl;
        });
        if (it == groups.end()) {
            groups.push_back(HoleGroup{k, {}});
            it = groups.end() - 1;
        }
        it->holes.push_back(h);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const HoleGroup& p, const HoleGroup& q) {
        if (p.key.d != q.key.d) return p.key.d > q.key.d;
        return p.key.sl < q.key.sl;
    });
    return groups;
}

QString _pos(const NcHole& h, double L, bool plate, bool sk, bool short_form) {
    // Places as the NC1 states them, to 0.01 mm.
    const double x = h.x, y = h.y;
    const double xe = L > 0 ? std::min(x, L - x) : x;
    if (plate) return QStringLiteral("x=") + _num(x, 2, sk) + QStringLiteral(", y=") + _num(y, 2, sk);
    if (short_form) return QStringLiteral("x=") + _num(x, 2, sk);
    return QStringLiteral("x=") + _num(x, 2, sk) + QStringLiteral(" (") +
           (sk ? QStringLiteral("od najbližšieho konca") : QStringLiteral("from the nearest end")) +
           QStringLiteral(" ") + _num(xe, 2, sk) + QStringLiteral(")");
}

QString _positions(const std::vector<KeyedHole>& holes, double L, bool plate, bool sk, int limit, bool short_form) {
    std::vector<const KeyedHole*> hs;
    hs.reserve(holes.size());
    for (const KeyedHole& h : holes) hs.push_back(&h);
    std::stable_sort(hs.begin(), hs.end(), [](const KeyedHole* p, const KeyedHole* q) {
        if (p->x != q->x) return p->x < q->x;
        return p->y < q->y;
    });
    const long long more = static_cast<long long>(hs.size()) - limit;
    const size_t shown = std::min(hs.size(), static_cast<size_t>(std::max(limit, 0)));
    QStringList parts;
    // A profile's hole is found by y as well as x (which flange, how far
    // up the web): one hole "x=60, y=50 mm", several in brackets as on a
    // plate.
    if (short_form && !plate && shown == 1 && more <= 0)
        return QStringLiteral("x=") + _num(hs[0]->x, 2, sk) + QStringLiteral(", y=") + _num(hs[0]->y, 2, sk) +
               QStringLiteral(" mm");
    if (short_form) {
        for (size_t i = 0; i < shown; ++i)
            parts << QStringLiteral("(x=") + _num(hs[i]->x, 2, sk) + QStringLiteral(", y=") + _num(hs[i]->y, 2, sk) +
                         QStringLiteral(")");
        QString t = parts.join(QStringLiteral(", "));
        if (more > 0) t += QStringLiteral(", … (+") + num_text(more) + QStringLiteral(")");
        return t + QStringLiteral(" mm");
    }
    for (size_t i = 0; i < shown; ++i) parts << _pos(*hs[i], L, plate, sk, false);
    QString t = parts.join(QStringLiteral("; "));
    if (more > 0) t += QStringLiteral("; … (+") + num_text(more) + QStringLiteral(")");
    return t;
}

QString _dims(const Facts& f) {
    auto n = [](double v) { return _num(v, 1, false); };
    const QString x = QStringLiteral("×");
    if (f.type == u"B") return QStringLiteral("PL ") + n(std::min(f.h, f.b)) + x + n(std::max(f.h, f.b));
    if (f.type == u"RO") return QStringLiteral("Ø") + n(f.h) + x + n(std::max(f.tf, f.tw));
    if (f.type == u"RU") return QStringLiteral("Ø") + n(f.h);
    return n(f.h) + x + n(f.b) + x + n(f.tw) + x + n(f.tf);
}

// ---------------------------------------------------------------------------
// Fact differences

namespace {

QString designation(const Facts& f) { return f.name.isEmpty() ? f.type : f.name; }

QString diff_angles_text(const Facts& f, bool sk) {
    QStringList parts;
    for (double v : f.angles) parts << _num(v, 2, sk);
    return parts.join(QStringLiteral(" / "));
}

double sum_of(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return s;
}

// One pass of the hole differences: the missing holes of ours or the extra
// holes of theirs.
void hole_pass(std::vector<Diff>& diffs, const std::vector<KeyedHole>& list, bool missing, double L, bool plate,
               bool comparable) {
    if (list.empty()) return;
    QStringList long_sk, long_en, short_sk, short_en;
    for (const HoleGroup& g : _group(list)) {
        const std::vector<KeyedHole>& hs = g.holes;
        const long long n = static_cast<long long>(hs.size());
        const QString t_sk = _hole_text(hs.front(), true);
        const QString t_en = _hole_text(hs.front(), false);
        const QString noun_sk = g.key.slot ? _pl(n, QStringLiteral("drážka"), QStringLiteral("drážky"), QStringLiteral("drážok"))
                                           : _pl(n, QStringLiteral("diera"), QStringLiteral("diery"), QStringLiteral("dier"));
        const QString noun_en = (g.key.slot ? QStringLiteral("slot") : QStringLiteral("hole")) +
                                (n == 1 ? QString() : QStringLiteral("s"));
        QString where_sk, where_en;
        if (comparable) {
            where_sk = QStringLiteral(" ") + _positions(hs, L, plate, true);
            where_en = QStringLiteral(" ") + _positions(hs, L, plate, false);
        }
        QStringList faces;
        for (const KeyedHole& h : hs)
            if (!faces.contains(h.face)) faces << h.face;
        std::sort(faces.begin(), faces.end(), py::cp_less);
        const QString fj = faces.join(QStringLiteral("/"));
        const QString ns = num_text(n);
        long_sk << ns + QStringLiteral("× ") + noun_sk + QStringLiteral(" ") + t_sk + QStringLiteral(", strana ") + fj +
                       QStringLiteral(":") + where_sk;
        long_en << ns + QStringLiteral("× ") + noun_en + QStringLiteral(" ") + t_en + QStringLiteral(", face ") + fj +
                       QStringLiteral(":") + where_en;
        QString s_sk, s_en;
        if (missing) {
            s_sk = QStringLiteral("chýba") + (n > 1 ? QStringLiteral("jú") : QString()) + QStringLiteral(" ") + ns +
                   QStringLiteral(" ") + noun_sk + QStringLiteral(" ") + t_sk;
            s_en = ns + QStringLiteral(" ") + noun_en + QStringLiteral(" ") + t_en + QStringLiteral(" missing");
        } else {
            s_sk = QStringLiteral("NC má navyše ") + ns + QStringLiteral(" ") + noun_sk + QStringLiteral(" ") + t_sk;
            s_en = QStringLiteral("the NC has ") + ns + QStringLiteral(" extra ") + noun_en + QStringLiteral(" ") + t_en;
        }
        if (comparable) {
            s_sk += QStringLiteral(" pri ") + _positions(hs, L, plate, true, 3, true);
            s_en += QStringLiteral(" at ") + _positions(hs, L, plate, false, 3, true);
        }
        short_sk << s_sk;
        short_en << s_en;
    }
    const QString lead_sk =
        missing ? QStringLiteral("V 3D modeli sú diery / drážky, ktoré NC projektanta nemá (súradnice podľa vygenerovaného "
                                 "NC1, x od začiatku dielu): ")
                : QStringLiteral("NC projektanta obsahuje diery / drážky, ktoré 3D model nemá (súradnice podľa NC projektanta): ");
    const QString lead_en =
        missing ? QStringLiteral("The 3D model has holes / slots that the customer NC does not have (coordinates of the NC1 "
                                 "generated from the model, x from the start of the part): ")
                : QStringLiteral("The customer NC contains holes / slots that the 3D model does not have (coordinates of the "
                                 "customer NC): ");
    QString tail_sk, tail_en;
    if (!comparable) {
        tail_sk = QStringLiteral(" (polohy sa nedajú porovnať: plech je v NC nakreslený v inom súradnicovom systéme)");
        tail_en = QStringLiteral(" (positions cannot be compared: the plate is drawn in another frame in the NC)");
    }
    Diff d{missing ? QStringLiteral("HOLES_MISSING") : QStringLiteral("HOLES_EXTRA"),
           lead_sk + long_sk.join(QStringLiteral(" | ")) + tail_sk,
           lead_en + long_en.join(QStringLiteral(" | ")) + tail_en,
           short_sk.join(QStringLiteral("; ")),
           short_en.join(QStringLiteral("; ")),
           {}};
    d.data.holes = list;
    diffs.push_back(std::move(d));
}

}  // namespace

FactDiffs diff_facts(const Facts& a, const Facts& b, const nc1::Part& /*part_a*/,
                     const nc1::Part& /*part_b*/) {
    FactDiffs out;
    std::vector<Diff>& diffs = out.diffs;
    const bool plate = a.type == u"B";
    const bool same_frame_plate =
        plate && a.ak_area > 0 && b.ak_area > 0 &&
        std::fabs(a.ak_area - b.ak_area) <= std::max(same::OUTLINE_AREA_REL * b.ak_area, same::OUTLINE_AREA_MM2);

    // Profile.
    QStringList prof = cmp_profile(a, b);
    if (same_frame_plate) {
        const double ta = std::min(a.h, a.b), tb = std::min(b.h, b.b);
        prof.clear();
        if (!same::same_figure(ta, tb, same::STATED_FACTS.thickness))
            prof << QStringLiteral("plate thickness ") + py::qfmt_g(ta, 6) + QStringLiteral(" vs ") + py::qfmt_g(tb, 6);
    }
    if (!prof.isEmpty()) {
        const QString da = _dims(a), db = _dims(b);
        const QString causes = prof.join(QStringLiteral("; "));
        diffs.push_back(Diff{QStringLiteral("PROFILE"),
                             QStringLiteral("Profil / rozmery: 3D model má ") + designation(a) + QStringLiteral(" (") + da +
                                 QStringLiteral(" mm), NC má ") + designation(b) + QStringLiteral(" (") + db +
                                 QStringLiteral(" mm) [") + causes + QStringLiteral("]."),
                             QStringLiteral("Profile / dimensions: the 3D model has ") + designation(a) + QStringLiteral(" (") +
                                 da + QStringLiteral(" mm), the NC has ") + designation(b) + QStringLiteral(" (") + db +
                                 QStringLiteral(" mm) [") + causes + QStringLiteral("]."),
                             QStringLiteral("iný profil / rozmery (") + da + QStringLiteral(" vs ") + db + QStringLiteral(")"),
                             QStringLiteral("different profile / dimensions (") + da + QStringLiteral(" vs ") + db +
                                 QStringLiteral(")"),
                             {}});
    } else if (_clean(a.name) != _clean(b.name) && !a.name.isEmpty() && !b.name.isEmpty() && !plate) {
        out.notes.emplace_back(QStringLiteral("Názov profilu: v NC „") + b.name + QStringLiteral("“, vo vygenerovanom NC1 „") +
                                   a.name + QStringLiteral("“ (rozmery sedia)."),
                               QStringLiteral("Profile name: the NC says “") + b.name +
                                   QStringLiteral("”, the NC1 generated from the model says “") + a.name +
                                   QStringLiteral("” (dimensions agree)."));
    }

    // Length.
    if (!same_frame_plate && !cmp_length(a, b).isEmpty()) {
        const double dl = b.L - a.L;
        auto text = [&](bool sk) {
            return (sk ? QStringLiteral("Dĺžka: 3D model ") : QStringLiteral("Length: 3D model ")) + _num(a.L, 2, sk) +
                   QStringLiteral(" mm, NC ") + _num(b.L, 2, sk) +
                   (sk ? QStringLiteral(" mm (rozdiel ") : QStringLiteral(" mm (difference ")) + _sgn(dl, 2, sk) +
                   QStringLiteral(" mm).");
        };
        diffs.push_back(Diff{QStringLiteral("LENGTH"), text(true), text(false),
                             QStringLiteral("iná dĺžka (") + _num(a.L, 2, true) + QStringLiteral(" vs ") + _num(b.L, 2, true) +
                                 QStringLiteral(" mm)"),
                             QStringLiteral("different length (") + _num(a.L, 2, false) + QStringLiteral(" vs ") +
                                 _num(b.L, 2, false) + QStringLiteral(" mm)"),
                             {}});
    }

    // End angles.
    if (!cmp_angles(a, b).isEmpty()) {
        const QString as = diff_angles_text(a, true), bs = diff_angles_text(b, true);
        const QString ae = diff_angles_text(a, false), be = diff_angles_text(b, false);
        diffs.push_back(Diff{
            QStringLiteral("ANGLES"),
            QStringLiteral("Uhly rezu na koncoch (hlavička: stojina začiatok / koniec, pásnica začiatok / koniec): 3D model ") +
                as + QStringLiteral("°, NC ") + bs + QStringLiteral("°."),
            QStringLiteral("End cut angles (header: web start / end, flange start / end): 3D model ") + ae +
                QStringLiteral("°, NC ") + be + QStringLiteral("°."),
            QStringLiteral("iné uhly rezu (") + as + QStringLiteral(" vs ") + bs + QStringLiteral("°)"),
            QStringLiteral("different end cut angles (") + ae + QStringLiteral(" vs ") + be + QStringLiteral("°)"),
            {}});
    }

    // Holes.
    const HoleMatch m = match_holes(a, b);
    hole_pass(diffs, m.only_ours, true, a.L, plate, m.comparable);
    hole_pass(diffs, m.only_theirs, false, b.L, plate, m.comparable);

    // Plate outline and inner cut-out area.
    if (plate) {
        if (b.ak_area > 0 &&
            std::fabs(a.ak_area - b.ak_area) > std::max(same::OUTLINE_AREA_REL * b.ak_area, same::OUTLINE_AREA_MM2)) {
            const double pc = a.ak_area != 0.0 ? (b.ak_area / a.ak_area - 1.0) * 100.0 : 0.0;
            auto text = [&](bool sk) {
                return (sk ? QStringLiteral("Obrys plechu (AK): plocha v 3D modeli ")
                           : QStringLiteral("Plate outline (AK): area in the 3D model ")) +
                       _num(a.ak_area, 0, sk) + (sk ? QStringLiteral(" mm², v NC ") : QStringLiteral(" mm², in the NC ")) +
                       _num(b.ak_area, 0, sk) + QStringLiteral(" mm² (") + _sgn(pc, 1, sk) + QStringLiteral(" %).");
            };
            diffs.push_back(Diff{QStringLiteral("OUTLINE"), text(true), text(false),
                                 QStringLiteral("iný obrys plechu (") + _sgn(pc, 1, true) + QStringLiteral(" % plochy)"),
                                 QStringLiteral("different plate outline (") + _sgn(pc, 1, false) +
                                     QStringLiteral(" % area)"),
                                 {}});
        }
        if (std::fabs(a.ik_area - b.ik_area) >
            std::max(same::CUTOUT_AREA_REL * std::max(b.ik_area, 1.0), same::CUTOUT_AREA_MM2)) {
            diffs.push_back(Diff{QStringLiteral("CUTOUT_AREA"),
                                 QStringLiteral("Vnútorné výrezy (IK): plocha v 3D modeli ") + _num(a.ik_area, 0, true) +
                                     QStringLiteral(" mm², v NC ") + _num(b.ik_area, 0, true) + QStringLiteral(" mm²."),
                                 QStringLiteral("Inner cut-outs (IK): area in the 3D model ") + _num(a.ik_area, 0, false) +
                                     QStringLiteral(" mm², in the NC ") + _num(b.ik_area, 0, false) + QStringLiteral(" mm²."),
                                 QStringLiteral("iné vnútorné výrezy"), QStringLiteral("different inner cut-outs"), {}});
        }
    } else {
        // End cuts and copes in the outline.
        const std::vector<double>& da = a.ak_defic;
        const std::vector<double>& db = b.ak_defic;
        const double sa = sum_of(da), sb = sum_of(db);
        if (da.size() != db.size() ||
            std::fabs(sa - sb) > std::max(same::END_PIECES_REL * std::max(sa, sb), same::END_PIECES_MM2)) {
            const QString na = num_text(static_cast<long long>(da.size()));
            const QString nb = num_text(static_cast<long long>(db.size()));
            diffs.push_back(Diff{
                QStringLiteral("AK_ENDCUTS"),
                QStringLiteral("Rezy na koncoch a vykrojenia v obryse AK: 3D model ") + na + QStringLiteral("× odoberá spolu ") +
                    _num(sa, 0, true) + QStringLiteral(" mm², NC ") + nb + QStringLiteral("× odoberá spolu ") +
                    _num(sb, 0, true) + QStringLiteral(" mm²."),
                QStringLiteral("End cuts and cope in the AK outline: the 3D model has ") + na +
                    QStringLiteral(" cut(s) removing ") + _num(sa, 0, false) + QStringLiteral(" mm2, the NC ") + nb +
                    QStringLiteral(" removing ") + _num(sb, 0, false) + QStringLiteral(" mm2."),
                QStringLiteral("iné rezy / vykrojenia v obryse AK (") + _num(sa, 0, true) + QStringLiteral(" vs ") +
                    _num(sb, 0, true) + QStringLiteral(" mm²)"),
                QStringLiteral("different end cuts / cope in the AK outline (") + _num(sa, 0, false) +
                    QStringLiteral(" vs ") + _num(sb, 0, false) + QStringLiteral(" mm2)"),
                {}});
        }
    }

    // Number of inner contours.
    if (a.n_ik != b.n_ik) {
        const long long dn = static_cast<long long>(a.n_ik) - b.n_ik;
        const QString ia = num_text(a.n_ik), ib = num_text(b.n_ik);
        if (dn > 0) {
            const QString c = num_text(dn);
            const QString n_sk = _pl(dn, QStringLiteral("chýba 1 výrez"), QStringLiteral("chýbajú ") + c + QStringLiteral(" výrezy"),
                                     QStringLiteral("chýba ") + c + QStringLiteral(" výrezov"));
            diffs.push_back(Diff{QStringLiteral("CUTOUT_MISSING"),
                                 QStringLiteral("V NC ") + n_sk + QStringLiteral(" (vnútorná kontúra IK): 3D model ich má ") + ia +
                                     QStringLiteral(", NC ") + ib + QStringLiteral("."),
                                 QStringLiteral("The NC lacks ") + c + QStringLiteral(" cut-out") +
                                     (dn > 1 ? QStringLiteral("s") : QString()) +
                                     QStringLiteral(" (inner contour IK) of the 3D model: model ") + ia + QStringLiteral(", NC ") +
                                     ib + QStringLiteral("."),
                                 QStringLiteral("v NC ") + n_sk + QStringLiteral(" (IK ") + ia + QStringLiteral(" vs ") + ib +
                                     QStringLiteral(")"),
                                 c + QStringLiteral(" cut-out(s) missing in the NC (IK ") + ia + QStringLiteral(" vs ") + ib +
                                     QStringLiteral(")"),
                                 {}});
        } else {
            const long long mm = -dn;
            const QString c = num_text(mm);
            const QString n_sk = _pl(mm, QStringLiteral("1 výrez"), c + QStringLiteral(" výrezy"), c + QStringLiteral(" výrezov"));
            diffs.push_back(Diff{QStringLiteral("CUTOUT_EXTRA"),
                                 QStringLiteral("NC má navyše ") + n_sk +
                                     QStringLiteral(" (vnútorná kontúra IK), ktoré 3D model nemá: 3D model ") + ia +
                                     QStringLiteral(", NC ") + ib + QStringLiteral("."),
                                 QStringLiteral("The NC has ") + c +
                                     QStringLiteral(" extra cut-out(s) (inner contour IK) that the 3D model does not have: model ") +
                                     ia + QStringLiteral(", NC ") + ib + QStringLiteral("."),
                                 QStringLiteral("NC má navyše ") + n_sk,
                                 QStringLiteral("the NC has ") + c + QStringLiteral(" extra cut-out(s)"), {}});
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Convention and limit notes

std::optional<ConventionNote> _convention_note(const driver::Result& res, const Facts& a, const Facts& /*b*/,
                                               const nc1::Part& part_a, const nc1::Part& part_b, const InvView& inv) {
    const int* k = FILLET_K.get(a.type);
    if (!k || !inv.their_dev_pct) return std::nullopt;
    const double ra = part_a.header.radius, rb = part_b.header.radius;
    const double dev = *inv.their_dev_pct;
    if (rb <= ra + 0.3 || dev <= 0) return std::nullopt;
    const double vin = res.volume_in;
    if (!(vin > 0)) return std::nullopt;
    const double pred = *k * (1.0 - std::numbers::pi / 4.0) * (rb * rb - ra * ra) * a.L / vin * 100.0;
    const double act = dev;
    if (!(0.5 * pred - 0.4 <= act && act <= 1.6 * pred + 0.4)) return std::nullopt;
    ConventionNote n;
    n.sk = QStringLiteral("Objem telesa zostaveného z NC je o ") + _sgn(act, 1, true) +
           QStringLiteral(" % vyšší než v 3D modeli. Vysvetľuje to polomer zaoblenia koreňa r=") + _num(rb, 1, true) +
           QStringLiteral(" mm v NC (3D model má ostré rohy, r=") + _num(ra, 1, true) + QStringLiteral("; očakávaný prírastok ") +
           _sgn(pred, 1, true) + QStringLiteral(" %): ide o rozdiel konvencie, nie o chybu NC.");
    n.en = QStringLiteral("The solid built from the NC is ") + _sgn(act, 1, false) +
           QStringLiteral(" % heavier than the 3D model. The root radius r=") + _num(rb, 1, false) +
           QStringLiteral(" mm in the NC explains it (the model has sharp corners, r=") + _num(ra, 1, false) +
           QStringLiteral("; expected ") + _sgn(pred, 1, false) + QStringLiteral(" %): a convention difference, not an NC error.");
    n.short_sk = QStringLiteral("jediný rozdiel je polomer zaoblenia koreňa r=") + _num(rb, 1, true) +
                 QStringLiteral(" mm v NC (3D model má ostré rohy), objem NC ") + _sgn(act, 1, true) + QStringLiteral(" %");
    n.short_en = QStringLiteral("the only difference is the root radius r=") + _num(rb, 1, false) +
                 QStringLiteral(" mm in the NC (the model has sharp corners), NC volume ") + _sgn(act, 1, false) +
                 QStringLiteral(" %");
    return n;
}

QString _limit_sk(const QString& w) {
    if (w.startsWith(QStringLiteral("the plate carries blind pocket")))
        return QStringLiteral(
            "plech má slepé vybrania / kapsy (plocha prierezu sa mení s hĺbkou); vnútorný výrez IK vo formáte DSTV je vždy "
            "priechodný, hĺbku vybrania nemožno zapísať – plech je zapísaný s obrysom a s priechodnými výrezmi videnými v "
            "strede hrúbky. Prestavané teleso sa preto od 3D modelu mierne líši.");
    if (w.startsWith(QStringLiteral("the web is")))
        return QStringLiteral(
            "stojina je v 3D modeli mimo osi pásnic; profil I vo formáte DSTV má stojinu vždy v strede, preto je zapísaná "
            "vycentrovaná.");
    if (w.startsWith(QStringLiteral("the bar is turned")))
        return QStringLiteral(
            "tyč je sústružená / stupňovitá (viac priemerov); typ RU v DSTV má jediný priemer, zapísaná je rovná tyč "
            "najväčšieho priemeru.");
    return w;
}

// ---------------------------------------------------------------------------
// Solid evidence

InvView inv_view(const judge::PairRecord& inv) {
    auto flat = [](const auto& slot) -> std::optional<std::decay_t<decltype(**slot)>> {
        if (slot && *slot) return **slot;
        return std::nullopt;
    };
    InvView v;
    v.their_err = inv.their_err.value_or(QString());
    v.their_dev_pct = inv.their_dev_pct;
    v.their_dev0_pct = inv.their_dev0_pct;
    v.ours_dev_pct = flat(inv.ours_dev_pct);
    v.vol_ok = flat(inv._vol_ok);
    v.ang_pct = inv._ang_pct;
    return v;
}

void _solid_evidence(const InvView& inv, PartReport& rep, const QString& judged, bool /*has_diffs*/) {
    if (!inv.their_err.isEmpty()) {
        rep.evidence_sk << QStringLiteral("NC projektanta sa nepodarilo zostaviť do telesa (") + inv.their_err + QStringLiteral(").");
        rep.evidence_en << QStringLiteral("The customer NC could not be built into a solid (") + inv.their_err + QStringLiteral(").");
        return;
    }
    const std::optional<double> d = inv.their_dev_pct;
    const std::optional<double> d0 = inv.their_dev0_pct ? inv.their_dev0_pct : inv.their_dev_pct;
    if (!d0) return;
    const double ours = inv.ours_dev_pct.value_or(0.0);
    QString near, near_en;
    if (d && std::fabs(*d - *d0) > 0.3) {
        near = QStringLiteral(" (s rovnakým polomerom rohov ako 3D model; bez úpravy polomeru ") + _sgn(*d, 2, true) +
               QStringLiteral(" %)");
        near_en = QStringLiteral(" (with the same corner radius as the 3D model; as written ") + _sgn(*d, 2, false) +
                  QStringLiteral(" %)");
    }
    QString sk, en;
    if (judged == u"PASS" || judged == u"EQUIV") {
        sk = QStringLiteral(" – NC popisuje 3D model.");
        en = QStringLiteral(" - the NC describes the model.");
    } else if (judged == u"CONFLICT" && inv.vol_ok.has_value() && !*inv.vol_ok) {
        sk = QStringLiteral(" – teleso z NC sa od 3D modelu líši (objem / povrch / momenty zotrvačnosti sa nezhodujú).");
        en = QStringLiteral(" - the solid of the NC differs from the model (volume / area / moments of inertia disagree).");
    } else if (judged == u"CONFLICT" || judged == u"PAIRING") {
        sk = QStringLiteral(" – objem je v tolerancii, rozdiel tvoria len prvky uvedené vyššie.");
        en = QStringLiteral(" - the volume is within the tolerance, the difference consists of the features listed above.");
    } else {
        sk = QStringLiteral(" (orientačne).");
        en = QStringLiteral(" (indicative).");
    }
    const double ang = inv.ang_pct.value_or(0.0);
    if (ang != 0.0) {
        near += QStringLiteral(" (z toho ") + _num(ang, 2, true) +
                QStringLiteral(" % tvoria šikmé konce zapísané uhlami hlavičky – builder plechu ich ignoruje)");
        near_en += QStringLiteral(" (") + _num(ang, 2, false) +
                   QStringLiteral(" % of it are the slanted ends written as header angles - the plate builder ignores them)");
    }
    if (std::fabs(ours) > 0.3) {
        near += QStringLiteral(" (naše NC1 z modelu: ") + _sgn(ours, 2, true) +
                QStringLiteral(" % – zjednodušenie tvaru, napr. šikmé hrany profilu)");
        near_en += QStringLiteral(" (our NC1 of the model: ") + _sgn(ours, 2, false) +
                   QStringLiteral(" % - a simplification of the shape, e.g. the sloped edges of the profile)");
    }
    rep.evidence_sk << QStringLiteral("Teleso zostavené z NC projektanta: objem ") + _sgn(*d0, 2, true) +
                           QStringLiteral(" % oproti 3D modelu") + near + sk;
    rep.evidence_en << QStringLiteral("Solid built from the customer NC: volume ") + _sgn(*d0, 2, false) +
                           QStringLiteral(" % against the 3D model") + near_en + en;
}

}  // namespace step2nc1::nccheck
