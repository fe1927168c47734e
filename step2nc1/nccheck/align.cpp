// The 3D localisation of the customer-NC check: both files rebuilt into
// solids, the customer's laid on ours by the best turn of the part's frame
// group, the two cut against each other, and the pieces grouped and worded.
//
// Failures of the commons, the cuts and the hole test are scored (0.0, no
// pieces, no diameter); a file that cannot be read or rebuilt ends the
// localisation without a note. Every other kernel failure leaves as
// nc1::solid::KernelError, whose type name is the kernel's class name.

#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <Standard_Failure.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/geom.hpp"

namespace step2nc1::nccheck {

namespace py = base::py;

// ---------------------------------------------------------------------------
// Laying the customer solid on ours

Vec3 _bbox_center(const TopoDS_Shape& shape) {
    const Box b = tight_bbox(shape);
    return (b.lo + b.hi) / 2.0;
}

Mat3 _rot(int axis, double deg) {
    const double a = deg * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    Mat3 R;
    if (axis == 0)
        R << 1, 0, 0, 0, c, -s, 0, s, c;
    else if (axis == 1)
        R << c, 0, s, 0, 1, 0, -s, 0, c;
    else
        R << c, -s, 0, s, c, 0, 0, 0, 1;
    return R;
}

TopoDS_Shape _place(const TopoDS_Shape& shape, const Mat3& Rm, const Vec3& ref_center) {
    const Vec3 c = _bbox_center(shape);
    const Vec3 t = ref_center - Rm * c;
    return rigid(shape, Rm, t);
}

double _common_vol(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    try {
        const TopoDS_Shape args[1] = {a};
        const TopoDS_Shape tools[1] = {b};
        const TopoDS_Shape r = nc1::solid::bop(nc1::solid::Bop::Common, args, tools, 1e-06);
        const double v = vol(r);
        return std::isfinite(v) ? v : 0.0;
    } catch (const Standard_Failure&) {
    } catch (const std::exception&) {
    } catch (...) {
    }
    return 0.0;
}

namespace {

bool round_code(const QString& code) { return code == u"RO" || code == u"RU"; }

}  // namespace

std::optional<Aligned> align(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const QString& code, int* commons) {
    return nc1::solid::kernel_guard([&]() -> std::optional<Aligned> {
        int made = 0;
        auto common = [&](const TopoDS_Shape& s) {
            ++made;
            if (commons) *commons = made;
            return _common_vol(ours, s);
        };
        if (commons) *commons = 0;
        // A solid without geometry has no box: the kernel's failure.
        (void)tight_bbox(ours);
        const double vmin = std::min(vol(ours), vol(theirs));
        // The common fraction divides by the smaller volume: an empty or
        // inside-out solid has none to give.
        if (vmin == 0.0) throw base::Error(std::string("float division by zero"), "ZeroDivisionError");
        if (!(vmin > 0.0))
            throw base::ValueError(QStringLiteral("the solids cannot be laid on each other: volume ") +
                                   QString::fromStdString(py::repr(vmin)) + QStringLiteral(" mm3"));

        // theirs turned by R and laid on ours at the part's start: the low
        // ends along x together (x is measured from there), the box centres
        // together across. A part 10 mm longer then differs by 10 mm at its
        // end, not by 5 mm at both ends with every hole 5 mm off.
        auto place = [&](const Mat3& Rm) {
            const Eigen::Matrix4d M = laid_on(ours, theirs, Rm);
            return rigid(theirs, M.block<3, 3>(0, 0), M.block<3, 1>(0, 3));
        };
        const std::vector<Mat3> cands = nc_turns(code);

        bool have = false;
        double v = 0.0;
        Mat3 R = Mat3::Identity();
        TopoDS_Shape s;
        for (const Mat3& Rc : cands) {
            TopoDS_Shape sc = place(Rc);
            const double vc = common(sc);
            if (!have || vc > v) {
                have = true;
                v = vc;
                R = Rc;
                s = sc;
            }
            if (vc > 0.9995 * vmin) break;
        }
        if (round_code(code)) {
            for (double step : {7.5, 3.0, 1.0, 0.4}) {
                for (double sign : {-1.0, 1.0}) {
                    const Mat3 Rn = _rot(0, sign * step) * R;
                    TopoDS_Shape s2 = place(Rn);
                    const double v2 = common(s2);
                    if (v2 > v) {
                        v = v2;
                        R = Rn;
                        s = s2;
                    }
                }
            }
        }
        if (v < 0.9 * vmin) return std::nullopt;
        return Aligned{s, v / vmin};
    });
}

// ---------------------------------------------------------------------------
// Differing pieces

namespace {

// The diameter of a round plug: cylinder faces over a quarter of the area
// and the two larger box extents equal to the largest cylinder's diameter.
double plug_diameter(const TopoDS_Shape& solid, const Vec3& lo, const Vec3& hi) {
    const Census census = face_census(solid);
    double tot = 0.0, cyl = 0.0, rmax = 0.0;
    bool any = false;
    for (const FaceRec& f : census) {
        tot += f.A;
        if (f.type == Surf::Cyl) {
            any = true;
            cyl += f.A;
            rmax = std::max(rmax, f.R);
        }
    }
    if (tot == 0.0) tot = 1.0;
    if (!any || !(cyl > 0.25 * tot)) return 0.0;
    std::array<double, 3> dd{hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()};
    std::sort(dd.begin(), dd.end());
    const double dia = 2.0 * rmax;
    const double tol = 0.06 * dia + 0.3;
    if (std::fabs(dd[2] - dia) <= tol && std::fabs(dd[1] - dia) <= tol) return dia;
    return 0.0;
}

}  // namespace

std::vector<Piece> pieces(const TopoDS_Shape& a, const TopoDS_Shape& b, double min_v, double min_frac) {
    TopoDS_Shape diff;
    try {
        const TopoDS_Shape args[1] = {a};
        const TopoDS_Shape tools[1] = {b};
        diff = nc1::solid::bop(nc1::solid::Bop::Cut, args, tools, 1e-06);
    } catch (const Standard_Failure&) {
        return {};
    } catch (const std::exception&) {
        return {};
    } catch (...) {
        return {};
    }
    return nc1::solid::kernel_guard([&] {
        const double va = vol(a);
        const Box box_a = tight_bbox(a);
        const double floor = std::max(min_v, min_frac * va);
        std::vector<Piece> out;
        for (TopExp_Explorer ex(diff, TopAbs_SOLID); ex.More();) {
            const TopoDS_Solid solid = TopoDS::Solid(ex.Current());
            ex.Next();
            const double v = std::fabs(vol(solid));
            if (!(v >= floor)) continue;  // a volume the kernel cannot give counts as none
            const Box bb = tight_bbox(solid);
            Piece p;
            p.v = v;
            p.c = (bb.lo + bb.hi) / 2.0;
            p.size = {bb.hi.x() - bb.lo.x(), bb.hi.y() - bb.lo.y(), bb.hi.z() - bb.lo.z()};
            try {
                p.d = plug_diameter(solid, bb.lo, bb.hi);
            } catch (const Standard_Failure&) {
                p.d = 0.0;
            } catch (const std::exception&) {
                p.d = 0.0;
            } catch (...) {
                p.d = 0.0;
            }
            p.at_end = bb.lo.x() <= box_a.lo.x() + 1.0 || bb.hi.x() >= box_a.hi.x() - 1.0;
            out.push_back(p);
        }
        std::stable_sort(out.begin(), out.end(), [](const Piece& p, const Piece& q) { return p.v > q.v; });
        return out;
    });
}

// ---------------------------------------------------------------------------
// Groups and their sentences

namespace {

struct PieceKey {
    double d = 0.0;
    bool at_end = false;
    std::array<double, 3> size{};
    double bin = 0.0;
    bool operator==(const PieceKey&) const = default;  // -0.0 == 0.0
};

PieceKey key_of(const Piece& p) {
    PieceKey k;
    k.d = py::round(p.d, 1);
    k.at_end = p.at_end;
    k.size = p.size;
    std::sort(k.size.begin(), k.size.end());
    for (double& s : k.size) s = py::round_half_even(s);
    k.bin = py::round_half_even(p.xe / 5.0);
    return k;
}

}  // namespace

std::vector<PieceGroup> _group_pieces(const std::vector<Piece>& lst) {
    std::vector<PieceKey> keys;
    std::vector<PieceGroup> groups;
    for (const Piece& p : lst) {
        const PieceKey k = key_of(p);
        auto it = std::find(keys.begin(), keys.end(), k);
        if (it == keys.end()) {
            keys.push_back(k);
            groups.push_back({p});
        } else {
            groups[static_cast<size_t>(it - keys.begin())].push_back(p);
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const PieceGroup& g, const PieceGroup& h) {
        return g.front().v * static_cast<double>(g.size()) > h.front().v * static_cast<double>(h.size());
    });
    return groups;
}

QString _piece_text(const PieceGroup& grp, bool sk) {
    const Piece& p = grp.front();
    std::array<double, 3> sz = p.size;
    std::sort(sz.begin(), sz.end(), [](double u, double w) { return u > w; });
    QStringList size_parts;
    for (double s : sz) size_parts << _num(s, 0, sk);
    std::vector<const Piece*> byx;
    for (const Piece& q : grp) byx.push_back(&q);
    std::stable_sort(byx.begin(), byx.end(), [](const Piece* u, const Piece* w) { return u->x < w->x; });
    QStringList pos;
    for (size_t i = 0; i < byx.size() && i < 6; ++i) {
        const QString t = _num(byx[i]->x, 0, sk);
        if (!pos.contains(t)) pos << t;
    }
    QString kind;
    if (p.layer)
        kind = (sk ? QStringLiteral("vrstva cez celú plochu hrúbky ") : QStringLiteral("layer over a whole face, ")) +
               _num(sz[2], 2, sk) +
               (sk ? QStringLiteral(" mm (stena inej hrúbky)")
                   : QStringLiteral(" mm thick (a wall of another thickness)"));
    else if (p.d != 0.0)
        kind = (sk ? QStringLiteral("diera Ø") : QStringLiteral("hole Ø")) + _num(p.d, 1, sk);
    else if (p.at_end)
        kind = sk ? QStringLiteral("výrez / drážka na konci dielu") : QStringLiteral("cut-out / groove at the end of the part");
    else
        kind = sk ? QStringLiteral("výrez / vybranie") : QStringLiteral("cut-out / recess");
    return QString::number(static_cast<qlonglong>(grp.size())) + QStringLiteral("× ") + kind +
           (sk ? QStringLiteral(", objem ") : QStringLiteral(", volume ")) + _num(p.v, 0, sk) +
           (sk ? QStringLiteral(" mm³, rozmer ") : QStringLiteral(" mm³, size ")) + size_parts.join(QStringLiteral("×")) +
           QStringLiteral(" mm, x=") + pos.join(QStringLiteral(", ")) +
           (sk ? QStringLiteral(" mm od začiatku (") : QStringLiteral(" mm from the start (")) + _num(p.xe, 0, sk) +
           (sk ? QStringLiteral(" od najbližšieho konca)") : QStringLiteral(" from the nearest end)"));
}

// ---------------------------------------------------------------------------
// The localisation note

namespace {

// A file's bytes as Latin-1 text; a leading UTF-8 byte-order mark is not
// part of the NC text.
QString latin1_text(const QString& path) {
    QByteArray bytes = base::read_bytes(path);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return QString::fromLatin1(bytes);
}

}  // namespace

std::optional<PieceGroups> _pieces_note(PartReport& rep, const driver::Result& res, const QString& their_path,
                                        int lim) {
    TopoDS_Shape ours, theirs;
    try {
        const QString ta = latin1_text(res.nc1);
        const QString tb = latin1_text(their_path);
        ours = rebuild(ta, QStringLiteral("o"), true).shape;
        theirs = rebuild(tb, QStringLiteral("t"), true).shape;
    } catch (const Standard_Failure&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }

    const std::optional<Aligned> al = align(ours, theirs, res.type);
    if (!al) {
        rep.evidence_sk << QStringLiteral(
            "Lokalizácia rozdielu v 3D: telesá sa nepodarilo preložiť cez seba (iný súradnicový systém NC).");
        rep.evidence_en << QStringLiteral(
            "Locating the difference in 3D: the two solids could not be laid on top of each other (another NC frame).");
        return std::nullopt;
    }

    return nc1::solid::kernel_guard([&]() -> std::optional<PieceGroups> {
        const Box box = tight_bbox(ours);
        const double x0 = box.lo.x();
        const double length = box.hi.x() - box.lo.x();
        int strips = 0;
        auto keep = [&](std::vector<Piece> lst) {
            std::vector<Piece> rest;
            for (Piece& p : lst) {
                p.x = p.c.x() - x0;
                p.xe = std::min(p.x, length - p.x);
                const bool strip =
                    p.size[0] >= 0.8 * length && std::max(p.size[1], p.size[2]) <= 14.0 && p.d == 0.0;
                if (strip) {
                    ++strips;
                    continue;
                }
                // Along the whole part and over most of one of its widths,
                // thin across it: the walls of one part are thicker.
                const auto ext = (box.hi - box.lo).eval();
                const bool broad_y = p.size[1] >= 0.8 * ext.y(), broad_z = p.size[2] >= 0.8 * ext.z();
                p.layer = p.d == 0.0 && p.size[0] >= 0.8 * length &&
                          ((broad_y && p.size[2] <= 0.25 * p.size[1]) || (broad_z && p.size[1] <= 0.25 * p.size[2]));
                rest.push_back(p);
            }
            return _group_pieces(rest);
        };
        PieceGroups out;
        out.missing = keep(pieces(al->shape, ours));
        out.extra = keep(pieces(ours, al->shape));

        if (strips > 0) {
            rep.evidence_sk << QString::number(strips) +
                                   QStringLiteral(" úzkych pásov po celej dĺžke dielu (rozdiel polomeru zaoblenia rohov / "
                                                  "koreňa) sa medzi rozdiely nepočíta.");
            rep.evidence_en << QString::number(strips) +
                                   QStringLiteral(" narrow strips along the whole length (corner / root radius difference) are "
                                                  "not counted as differences.");
        }
        auto write = [&](const std::vector<PieceGroup>& groups, const QString& label_sk, const QString& label_en) {
            const size_t n = std::min(groups.size(), static_cast<size_t>(std::max(lim, 0)));
            for (size_t i = 0; i < n; ++i) {
                rep.evidence_sk << QStringLiteral("3D lokalizácia: ") + label_sk + QStringLiteral(": ") +
                                       _piece_text(groups[i], true) + QStringLiteral(".");
                rep.evidence_en << QStringLiteral("3D location: ") + label_en + QStringLiteral(": ") +
                                       _piece_text(groups[i], false) + QStringLiteral(".");
            }
            if (groups.size() > n) {
                const QString left = QString::number(static_cast<qlonglong>(groups.size() - n));
                rep.evidence_sk << QStringLiteral("… a ďalších ") + left + QStringLiteral(" skupín menších rozdielov.");
                rep.evidence_en << QStringLiteral("... and ") + left + QStringLiteral(" more groups of smaller differences.");
            }
        };
        write(out.extra,
              QStringLiteral("NC má odobratý materiál, ktorý 3D model nemá odobratý (v NC je navyše diera / výrez / drážka)"),
              QStringLiteral("the NC removes material the model keeps (an extra hole / cut-out / groove in the NC)"));
        write(out.missing,
              QStringLiteral("NC nemá odobratý materiál, ktorý 3D model má odobratý (v NC chýba diera / výrez / drážka)"),
              QStringLiteral("the NC keeps material the model removes (a hole / cut-out / groove is missing in the NC)"));
        if (out.extra.empty() && out.missing.empty()) {
            const QString pct = py::qfmt_f(al->common_frac * 100.0, 1);
            rep.evidence_sk << QStringLiteral("3D lokalizácia: po preložení cez seba (zhoda ") + pct +
                                   QStringLiteral(" %) nie je rozdiel väčší ako prahová hodnota.");
            rep.evidence_en << QStringLiteral("3D location: after laying the solids on top of each other (") + pct +
                                   QStringLiteral(" % common) no difference above the threshold.");
        }
        return out;
    });
}

}  // namespace step2nc1::nccheck
