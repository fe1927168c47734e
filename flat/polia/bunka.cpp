// The field of a point, the sheet's dividing lines, table boxes, the
// reference point of an entity, and the cell frames of Advance Steel sheets.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"

namespace flat::polia {

namespace py = base::py;
namespace pois = drawing::poistka;

// ---------------------------------------------------------------------------
// Field of a point

plochy::Kotva _bunka(const plochy::Kotvy& kotvy, double x, double y,
                     const std::optional<std::vector<DeliacaCiara>>& deliace, std::optional<double> x1,
                     const std::vector<plochy::Rozsah>* pohlady) {
    // Narrows the anchors step by step: those above and not too far right of the point, then those
    // no dividing line cuts off, then the lowest row, and of that row the rightmost. Sheets of
    // Advance anchors with a known right end `x1` take a shorter way, and headings get a last
    // correction against the views. Null means the point belongs to no field.
    std::vector<plochy::Kotva> kand;
    // The slack is in the anchor's own text heights. For the point (100, 50) and a height of 2.5,
    // the anchor's lower end may lie down to 47.5 and its x up to 110.
    for (const plochy::Kotva& k : kotvy)
        if (k->y_b >= y - k->vys && k->x <= x + 4 * k->vys) kand.push_back(k);
    const bool vsetky_adv =
        !kotvy.empty() && std::all_of(kotvy.begin(), kotvy.end(), [](const plochy::Kotva& k) { return k->advance; });
    // With Advance anchors alone the right limit is measured from the view's right end, so a
    // header standing over the middle or right part of a wide view is still a candidate.
    if (x1 && vsetky_adv) {
        kand.clear();
        for (const plochy::Kotva& k : kotvy)
            if (k->y_b >= y - k->vys && k->x <= std::max(*x1, x) + 4 * k->vys) kand.push_back(k);
    }
    // The lowest anchor within the view's width, widened by four heights on both sides, wins; at
    // equal height the one closer in x. This answer is returned before the dividing lines are
    // looked at; if nothing fits, the general way below goes on with the same candidates.
    if (x1 && !kand.empty() &&
        std::all_of(kand.begin(), kand.end(), [](const plochy::Kotva& k) { return k->advance; })) {
        plochy::Kotva naj;
        for (const plochy::Kotva& k : kand) {
            if (!(x - 4 * k->vys <= k->x && k->x <= *x1 + 4 * k->vys)) continue;
            if (!naj) {
                naj = k;
                continue;
            }
            const double a = k->y_b - y, b = naj->y_b - y;
            if (a < b || (a == b && std::fabs(k->x - x) < std::fabs(naj->x - x))) naj = k;
        }
        if (naj) return naj;
    }
    if (deliace && !deliace->empty()) {
        // An anchor is dropped when the straight segment from it to the point crosses a dividing
        // line.
        std::erase_if(kand, [&](const plochy::Kotva& k) {
            return std::any_of(deliace->begin(), deliace->end(), [&](const DeliacaCiara& d) {
                return _pretina({k->x, k->y}, {x, y}, {d.x1, d.y1}, {d.x2, d.y2});
            });
        });
    }
    if (kand.empty()) return nullptr;
    // The row of anchors nearest above the point: the lowest anchor's line
    // reaches from its first balloon down to its last (balloons stacked on
    // one description), and an anchor standing on any part of it is of the
    // row; a stack reaching below its neighbours does not take their fields.
    double ymin = kand.front()->y_b, ymin_vrch = kand.front()->y;
    for (const plochy::Kotva& k : kand)
        if (k->y_b < ymin || (k->y_b == ymin && k->y > ymin_vrch)) ymin = k->y_b, ymin_vrch = k->y;
    // Keeps the top of the row from falling under its lower end when an anchor's y is the smaller
    // of the two.
    ymin_vrch = std::max(ymin, ymin_vrch);
    plochy::Kotva naj;
    for (const plochy::Kotva& k : kand) {
        // Headings of one row may differ more in height than balloons. With the row's top at 100
        // and a height of 2.5, a balloon belongs to it up to 102.5 and a heading up to 107.5.
        const double m = k->nadpis ? 3.0 : 1.0;
        if (!(k->y_b <= ymin_vrch + m * k->vys)) continue;
        if (!naj || k->x > naj->x) naj = k;
    }
    // Headings stand over their views at no one height: a lower heading of
    // the row far to the left does not take a view from the heading standing
    // over its corner, with no other view between them.
    if (pohlady && naj && naj->nadpis && !naj->advance && naj->x < x - 4 * naj->vys) {
        const double xp = std::max(x, x1.value_or(x));
        plochy::Kotva nad;
        for (const plochy::Kotva& k : kand) {
            if (!k->nadpis || k->advance || k->x < x - 4 * k->vys) continue;
            // The lowest heading is preferred, and at equal height the rightmost; one that would
            // not improve on the current choice is skipped before the costlier test against the
            // views.
            if (nad && !(k->y_b < nad->y_b || (k->y_b == nad->y_b && k->x > nad->x))) continue;
            const double l = std::min(x, k->x), r = std::max(xp, k->x);
            // A view blocks the heading when it overlaps the strip between point and heading in
            // both directions. The 0.5 keeps a view whose top lies at the point's own height from
            // blocking.
            const bool medzi = std::any_of(pohlady->begin(), pohlady->end(), [&](const plochy::Rozsah& v) {
                return v.x0 < r && l < v.x1 && v.y1 > y + 0.5 && v.y0 < k->y_b;
            });
            if (!medzi) nad = k;
        }
        if (nad) return nad;
    }
    return naj;
}

// True only for a real crossing: each segment's ends must lie strictly on opposite sides of the
// other. A touch or a shared line gives a product of zero and counts as no crossing. For
// (0,10)-(0,0) against (-5,5)-(5,5) the first pair is 50 and -50, the second -50 and 50, so they
// cross.
bool _pretina(plochy::Bod p, plochy::Bod q, plochy::Bod a, plochy::Bod b) {
    auto o = [](plochy::Bod u, plochy::Bod v, plochy::Bod w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    const double d1 = o(a, b, p), d2 = o(a, b, q);
    if (!(d1 * d2 < 0)) return false;
    const double d3 = o(p, q, a), d4 = o(p, q, b);
    return d3 * d4 < 0;
}

// ---------------------------------------------------------------------------
// Dividing lines and tables

std::vector<DeliacaCiara> _deliace_ciary(const dxf::entities::Document& doc, const std::optional<QString>& vrstva,
                                         double dlzka, const plochy::Kotvy& kotvy, const plochy::Prvky* geo) {
    // Collects the layer's long axis-parallel lines, then takes out those that turn out to be the
    // frame of a heading's cell. Without a layer there is nothing to look for and the result is
    // empty.
    std::vector<DeliacaCiara> out;
    if (!vrstva) return out;
    plochy::Prvky osove;  // the layer's solid lines along the axes, any length
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
        if (e->dxf().get_str("layer", QStringLiteral("0")) != *vrstva) continue;
        if (plochy::_os(*e) || plochy::_skryta(*e)) continue;
        const dxf::tags::Vec3 a = e->dxf().get_vec3("start"), b = e->dxf().get_vec3("end");
        const bool os = std::fabs(a.x - b.x) < 1e-6 || std::fabs(a.y - b.y) < 1e-6;
        if (!os || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
        // Short lines are kept here too, because a cell's frame may have sides shorter than
        // `dlzka`; only the long ones become dividing lines.
        osove.push_back(plochy::Prvok::L{a.x, a.y, b.x, b.y});
        if (std::hypot(b.x - a.x, b.y - a.y) >= dlzka) out.push_back({a.x, a.y, b.x, b.y});
    }
    // The headings' points, looked up by a frame's box.
    std::vector<const plochy::KotvaListu*> nadpisy;
    // Runs parallel to `nadpisy`: the index the grid reports for a box is also the index of its
    // heading, so both must be filled together.
    std::vector<plochy::Rozsah> body;
    for (const plochy::Kotva& k : kotvy)
        if (k->nadpis && std::isfinite(k->x) && std::isfinite(k->y) && std::isfinite(k->vys)) {
            nadpisy.push_back(k.get());
            body.push_back({k->x, k->y, k->x, k->y});
        }
    if (out.empty() || nadpisy.empty()) return out;
    const plochy::MriezkaRozsahov mn(body);
    // A heading's cell drawn as separate lines: a frame of lines along the
    // axes round a heading's point, its short side within a dozen of the
    // heading's heights, nothing drawn inside it but texts. Its lines are
    // the cell's, however long, never the sheet's dividing lines (a field
    // between those holds its part's views).
    std::optional<plochy::MriezkaRozsahov> vnutri;
    std::vector<plochy::Rozsah> boxy;
    const auto nic_vnutri = [&](const plochy::Rozsah& a, double tol) {
        if (!geo) return true;
        // The boxes are gathered at the first frame that needs them and reused for later frames;
        // most of the cost is spared when no frame surrounds a heading.
        if (!vnutri) {
            boxy.reserve(geo->size());
            for (const plochy::Prvok& g : *geo) {
                try {
                    const plochy::Rozsah b = kresba::_bbox(g);
                    if (std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1))
                        boxy.push_back(b);
                } catch (const drawing::ChybaZlozitosti&) {
                    // The complexity limit must reach the caller; the general handler below would
                    // swallow it as a curve without points.
                    throw;
                } catch (const std::exception&) {
                    // a curve without points draws nothing inside
                }
            }
            vnutri.emplace(boxy);
        }
        bool nic = true;
        // The window is drawn in by the tolerance so that the frame's own lines do not count as
        // content. The grid offers candidates, and the test inside accepts those lying wholly
        // within; a line running through the frame does not make it occupied.
        vnutri->v_okne(a.x0 + tol, a.y0 + tol, a.x1 - tol, a.y1 - tol, [&](int i) {
            const plochy::Rozsah& b = boxy[size_t(i)];
            if (a.x0 + tol < b.x0 && b.x1 < a.x1 - tol && a.y0 + tol < b.y0 && b.y1 < a.y1 - tol) nic = false;
        });
        return nic;
    };
    // Lines are recognised again by their exact coordinates, which is possible because `osove` and
    // `out` are filled from the same values in the same order of ends.
    std::set<std::array<double, 4>> bunky;
    for (const plochy::Prvky& z : kresba::_zhluky(osove, 1e-3 * dlzka)) {
        const std::optional<kresba::RamOsi> ram = kresba::ram_osi(z);
        if (!ram) continue;
        const plochy::Rozsah& a = ram->r;
        const double kratsia = std::min(a.x1 - a.x0, a.y1 - a.y0);
        bool nadpis = false;
        mn.v_okne(a.x0, a.y0, a.x1, a.y1, [&](int i) {
            const plochy::KotvaListu& k = *nadpisy[size_t(i)];
            // The heading's point must be strictly inside, and the limit follows its text: a
            // height of 2.5 allows a short side of up to 30.
            if (a.x0 < k.x && k.x < a.x1 && a.y0 < k.y && k.y < a.y1 && kratsia <= 12.0 * k.vys) nadpis = true;
        });
        if (!nadpis || !nic_vnutri(a, ram->tol)) continue;
        for (const plochy::Prvok& p : z)
            if (const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>()) bunky.insert({l->x1, l->y1, l->x2, l->y2});
    }
    std::erase_if(out, [&](const DeliacaCiara& d) { return bunky.count({d.x1, d.y1, d.x2, d.y2}) > 0; });
    return out;
}

// Takes a box for a table once six texts with their points in it, edges included, each contain a
// run of at least three letters. Plain numbers such as "120" do not count, so a view full of
// dimensions is not mistaken for a table.
bool _tabulka(const plochy::Rozsah& r, const plochy::Texty& texty) {
    static const py::Re SLOVO(QString::fromUtf8("[A-Za-zÀ-ž]{3,}"));
    int n = 0;
    for (const plochy::TextovyZaznam& t : texty)
        if (r.x0 <= t.x && t.x <= r.x1 && r.y0 <= t.y && t.y <= r.y1 && SLOVO.hladaj(t.text) && ++n >= 6) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Reference point of an entity

std::optional<plochy::Bod> bod_entity(const dxf::entities::Entity& e) {
    // Picks the point by which an entity is assigned to a field; nothing is returned when the
    // entity has no extent or cannot be read.
    const std::string_view t = e.dxftype();
    try {
        if (t == "TEXT" || t == "MTEXT") {
            const dxf::tags::Vec3 p = dxf::tools::text_point(e);
            return plochy::Bod{p.x, p.y};
        }
        if (t == "DIMENSION") {
            const int typ = int(e.dxf().get_int("dimtype", 0)) & 15;
            // Linear and aligned dimensions are placed midway between the two measured points, so
            // they follow the part they measure even when their line and text stand far from it.
            if (typ == 0 || typ == 1) {
                const dxf::tags::Vec3 a = e.dxf().get_vec3("defpoint2"), b = e.dxf().get_vec3("defpoint3");
                return plochy::Bod{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
            }
            if (e.dxf().has("text_midpoint")) {
                const dxf::tags::Vec3 p = e.dxf().get_vec3("text_midpoint");
                // A text midpoint at the origin is treated as not set, and the definition point is
                // used instead.
                if (!(std::fabs(p.x) <= 1e-12 && std::fabs(p.y) <= 1e-12 && std::fabs(p.z) <= 1e-12))
                    return plochy::Bod{p.x, p.y};
            }
            const dxf::tags::Vec3 p = e.dxf().get_vec3("defpoint");
            return plochy::Bod{p.x, p.y};
        }
        const dxf::geom::BoundingBox bb = pois::bbox_extents(e, true);
        if (!bb.has_data) return std::nullopt;
        return plochy::Bod{(bb.extmin.x + bb.extmax.x) / 2.0, (bb.extmin.y + bb.extmax.y) / 2.0};
    } catch (const drawing::ChybaZlozitosti&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Advance Steel cell frames

std::vector<std::pair<plochy::Kotva, plochy::Rozsah>> _ramce_buniek(const dxf::entities::Document& doc,
                                                                    const plochy::Kotvy& kotvy) {
    // Pairs each anchor with the rectangle drawn round it, and gives up with an empty result
    // unless the sheet as a whole shows a consistent grid of cells. One anchor that is not an
    // Advance one is enough to give up.
    if (kotvy.empty() || std::any_of(kotvy.begin(), kotvy.end(), [](const plochy::Kotva& k) { return !k->advance; }))
        return {};
    struct Kandidat {
        plochy::Rozsah r;
        int farba;
        QString vrstva;
    };
    std::vector<Kandidat> obd;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LWPOLYLINE")) {
        std::vector<std::pair<double, double>> b;
        try {
            b = plochy::_body_wcs(*e);
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            continue;
        }
        // Two ways of closing are accepted: four points with the closed flag, or five with the
        // last repeating the first. Five points whose ends differ keep their count and fail the
        // test for four.
        const bool piaty = b.size() == 5;
        if (piaty && std::hypot(b[0].first - b[4].first, b[0].second - b[4].second) < 0.000001) b.pop_back();
        const dxf::entities::LWPolyline* p = e->as<dxf::entities::LWPolyline>();
        const bool uzavreta = (p && p->closed()) || piaty;
        if (b.size() != 4 || !uzavreta) continue;
        // Corners are compared at three decimals, so 10.0001 and 10.0004 are one value; a slanted
        // side brings in a third value and the outline is dropped.
        std::set<double> xs, ys;
        for (const auto& [x, y] : b) {
            xs.insert(py::round(x, 3));
            ys.insert(py::round(y, 3));
        }
        if (xs.size() != 2 || ys.size() != 2) continue;
        const double x0 = *xs.begin(), x1 = *xs.rbegin(), y0 = *ys.begin(), y1 = *ys.rbegin();
        if (!(x1 - x0 >= 1.0) || !(y1 - y0 >= 1.0)) continue;
        obd.push_back({{x0, y0, x1, y1}, plochy::_farba(*e), e->dxf().get_str("layer", QStringLiteral("0"))});
    }
    if (obd.empty()) return {};

    auto obsahuje = [](const plochy::Rozsah& r, double x, double y) {
        return r.x0 <= x && x <= r.x1 && r.y0 <= y && y <= r.y1;
    };
    // Holds pointers into `obd`, which must not grow from here on.
    std::vector<std::pair<plochy::Kotva, const Kandidat*>> ramce;
    std::vector<std::pair<std::pair<int, QString>, int>> farby;  // in order of first count
    for (const plochy::Kotva& k : kotvy) {
        const Kandidat* naj = nullptr;
        for (const Kandidat& c : obd) {
            if (!obsahuje(c.r, k->x, k->y)) continue;
            // A cell holds exactly one anchor, which excludes a sheet border round several of
            // them; counting stops at the second.
            int v = 0;
            for (const plochy::Kotva& o : kotvy)
                if (obsahuje(c.r, o->x, o->y) && ++v > 1) break;
            if (v != 1) continue;
            const double plocha = (c.r.x1 - c.r.x0) * (c.r.y1 - c.r.y0);
            // Of nested rectangles the largest is the cell, so a small box round the header alone
            // does not win over it.
            if (!naj || plocha > (naj->r.x1 - naj->r.x0) * (naj->r.y1 - naj->r.y0)) naj = &c;
        }
        if (!naj) continue;
        ramce.emplace_back(k, naj);
        const std::pair<int, QString> styl{naj->farba, naj->vrstva};
        auto it = std::find_if(farby.begin(), farby.end(), [&](const auto& f) { return f.first == styl; });
        if (it == farby.end()) farby.emplace_back(styl, 1);
        else ++it->second;
    }
    const double n = double(kotvy.size());
    // With ten anchors at least eight need a frame. As there is at least one anchor, passing this
    // also means `farby` is not empty below.
    if (double(ramce.size()) < 0.8 * n) return {};
    const auto* styl = &farby.front();
    // The strict comparison leaves a tie with the style counted first.
    for (const auto& f : farby)
        if (f.second > styl->second) styl = &f;
    // The leading colour and layer must themselves cover four fifths of the anchors; frames of
    // another style are then left out, so a few anchors may be missing from the result.
    if (double(styl->second) < 0.8 * n) return {};
    std::vector<std::pair<plochy::Kotva, plochy::Rozsah>> out;
    for (const auto& [k, c] : ramce)
        if (c->farba == styl->first.first && c->vrstva == styl->first.second) out.emplace_back(k, c->r);
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j) {
            const plochy::Rozsah& a = out[i].second;
            const plochy::Rozsah& b = out[j].second;
            // Neighbouring cells may share a border or overlap by up to 0.6; a larger overlap in
            // both directions means these are no cells, and the whole result is discarded.
            if (std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0.6 && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 0.6)
                return {};
        }
    return out;
}

}  // namespace flat::polia
