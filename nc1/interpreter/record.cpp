// Read defaults and the ordered JSON form of the SolidSpec record.

#include "nc1/interpreter/record.hpp"

namespace nc1::interpreter {

namespace {

using base::Json;

Json qs(const QString& s) { return s.toStdString(); }

Json pair_json(const std::array<double, 2>& p) { return Json::array({p[0], p[1]}); }

Json bev_json(const Bev& b) {
    if (!b.facets || b.facets->empty()) return b.angle();
    Json fs = Json::array();
    for (const Facet& f : *b.facets) fs.push_back(Json::array({f.angle, f.kink}));
    Json o = Json::object();
    o["bevel"] = b.angle();
    o["facets"] = std::move(fs);
    o["t"] = b.t;
    return o;
}

Json pts_json(const Pts& pts) {
    Json a = Json::array();
    for (const Pt& p : pts) a.push_back(to_ordered_json(p));
    return a;
}

Json face_json(const FaceSpec& f) {
    Json o = Json::object();
    o["t"] = f.t;
    o["w"] = f.w;
    o["ak"] = pts_json(f.ak);
    Json ik = Json::array();
    for (const Pts& c : f.ik) ik.push_back(pts_json(c));
    o["ik"] = std::move(ik);
    if (!f.frame.isEmpty()) o["frame"] = qs(f.frame);
    if (!f.base.isEmpty()) o["base"] = qs(f.base);
    return o;
}

Json faces_json(const Faces& faces) {
    Json o = Json::object();
    for (const auto& [k, f] : faces) o[k.toStdString()] = face_json(f);
    return o;
}

Json holes_json(const std::vector<SpecHole>& holes) {
    Json a = Json::array();
    for (const SpecHole& h : holes) a.push_back(to_ordered_json(h));
    return a;
}

Json strings_json(const QStringList& l) {
    Json a = Json::array();
    for (const QString& s : l) a.push_back(qs(s));
    return a;
}

Json angles_json(const std::array<double, 4>& a) { return Json::array({a[0], a[1], a[2], a[3]}); }

Json vertex_json(const TubeVertex& v) {
    return Json::array({v.x, v.s, v.r, bev_json(v.bev), v.o_out, v.o_in, v.exact_plane});
}

Json tube_contour_json(const TubeContour& c) {
    Json a = Json::array();
    for (const TubeVertex& v : c) a.push_back(vertex_json(v));
    return a;
}

Json plane_json(const std::optional<TubeEndPlane>& p) {
    if (!p) return nullptr;
    Json o = Json::object();
    o["kind"] = qs(p->kind);
    o["tw"] = p->tw;
    o["tf"] = p->tf;
    o["x0"] = p->x0;
    o["web"] = p->web;
    o["flange"] = p->flange;
    o["clip"] = p->clip;
    return o;
}

Json tube_json(const TubeSpec& t) {
    Json o = Json::object();
    o["R"] = t.R;
    o["t"] = t.t;
    o["P"] = t.P;
    o["L"] = t.L;
    Json pl = Json::object();
    pl["start"] = plane_json(t.plane_start);
    pl["end"] = plane_json(t.plane_end);
    o["planes"] = std::move(pl);
    o["ak"] = t.ak ? tube_contour_json(*t.ak) : Json(nullptr);
    Json iks = Json::array();
    for (const TubeContour& c : t.iks) iks.push_back(tube_contour_json(c));
    o["iks"] = std::move(iks);
    o["mode"] = qs(t.mode);
    o["xrange"] = Json::array({t.xrange.first, t.xrange.second});
    o["solid"] = t.solid;
    // The bend path is the bend layout's own record.
    o["bends"] = t.bends ? Json("bend path") : Json(nullptr);
    return o;
}

void common_head(Json& o, const SolidSpec& s) {
    o["name"] = qs(s.name);
    o["code"] = qs(s.code);
    o["L"] = s.L;
    o["L_header"] = s.L_header;
    o["h"] = s.h;
    o["b"] = s.b;
    o["tf"] = s.tf;
    o["tw"] = s.tw;
    o["r"] = s.r;
    o["kgm"] = s.kgm;
    o["profile"] = qs(s.profile);
    o["piece"] = qs(s.piece);
    o["grade"] = qs(s.grade);
}

}  // namespace

QString frame_of(const FaceSpec& f) { return f.frame.isEmpty() ? QStringLiteral("v") : f.frame; }

QString base_face(const QString& key) {
    const qsizetype i = key.indexOf(QLatin1Char('#'));
    return i < 0 ? key : key.left(i);
}

QString kind_of(const HoleMap& h) { return h.kind.isEmpty() ? QStringLiteral("through") : h.kind; }

double r_of(const SolidSpec& s) { return s.r > 0.0 ? s.r : 0.0; }
double slope_of(const SolidSpec& s) { return s.slope > 0.0 ? s.slope : 0.0; }
double r2_of(const SolidSpec& s) { return s.r2 > 0.0 ? s.r2 : 0.0; }

Json to_ordered_json(const Pt& p) { return Json::array({p.x, p.y, p.r, bev_json(p.bev)}); }

Json to_ordered_json(const SpecHole& h) {
    Json o = Json::object();
    o["f"] = qs(h.f);
    if (!h.tube) o["side"] = qs(h.side);
    o["x"] = h.x;
    o["y"] = h.y;
    o["d"] = h.d;
    o["dx"] = h.dx;
    o["dy"] = h.dy;
    o["kind"] = qs(kind_of(h));
    o["depth"] = h.depth;
    o["angle"] = h.angle;
    if (h.tube) {
        o["n"] = pair_json(h.tube->n);
        o["m"] = pair_json(h.tube->m);
        o["c"] = h.tube->c;
        o["rho"] = h.tube->rho;
        o["lam0"] = h.tube->lam0;
        o["lam1"] = h.tube->lam1;
    } else if (h.relief) {
        o["relief"] = true;
    }
    return o;
}

Json to_ordered_json(const SolidSpec& s) {
    Json o = Json::object();
    common_head(o, s);
    if (s.code == QLatin1String("SO")) {
        o["qty"] = s.qty;
        o["angles"] = angles_json(s.angles);
        o["angles_header"] = angles_json(s.angles_header);
        o["faces"] = faces_json(s.faces);
        o["holes"] = holes_json(s.holes);
        o["warnings"] = strings_json(s.warnings);
        o["x0"] = s.x0;
        o["x1"] = s.x1;
        Json loops = Json::array();
        for (const SectionLoop& l : s.section) {
            Json pts = Json::array();
            for (const auto& p : l.points) pts.push_back(Json::array({p[0], p[1], p[2]}));
            loops.push_back(Json::array({l.sign, std::move(pts)}));
        }
        o["section"] = std::move(loops);
        o["section_area"] = s.section_area;
        return o;
    }
    if (s.code == QLatin1String("RO")) {
        o["qty"] = s.qty;
        o["angles"] = angles_json(s.angles);
        o["angles_header"] = angles_json(s.angles_header);
        Json bounds = Json::object();
        for (const auto& [k, v] : s.angle_bounds) bounds[k.toStdString()] = Json::array({v.first, v.second});
        o["angle_bounds"] = std::move(bounds);
        Json src = Json::object();
        for (const auto& [k, v] : s.angle_source) src[k.toStdString()] = qs(v);
        o["angle_source"] = std::move(src);
        o["faces"] = faces_json(s.faces);
        o["holes"] = holes_json(s.holes);
        o["warnings"] = strings_json(s.warnings);
        o["x0"] = s.x0;
        o["x1"] = s.x1;
        o["tube"] = s.tube ? tube_json(*s.tube) : Json(nullptr);
        o["solid_bar"] = s.solid_bar;
        return o;
    }
    o["paint"] = s.paint;
    o["slope"] = s.slope;
    o["tf_ref"] = s.tf_ref ? Json(*s.tf_ref) : Json(nullptr);
    o["r2"] = s.r2;
    o["qty"] = s.qty;
    o["angles"] = angles_json(s.angles);
    o["faces"] = faces_json(s.faces);
    o["holes"] = holes_json(s.holes);
    o["warnings"] = strings_json(s.warnings);
    o["has_relief"] = s.has_relief;
    o["absent"] = strings_json(s.absent);
    // The folding plan is the bend layout's own record.
    o["bend_plate"] = s.bend_plate ? Json("bend plan") : Json(nullptr);
    if (s.code_so) o["code_so"] = true;
    return o;
}

}  // namespace nc1::interpreter
