/*
 * Turns a Document into a map of text records and lists where two such maps differ. dump() runs a
 * Dumper: document() walks the header, the raw sections, the tables, blocks, layouts and objects,
 * and passes entities to entity(), which writes one record each and calls itself for the children
 * of an entity. document() has to fill linked_ before the first call of entity(), which looks it
 * up. compare() then matches two dumps by key and field, using the default tables that dump()
 * shares among its calls and that records point into.
 */
#pragma once
// What a document holds, as text records for comparing two documents: the
// header variables, the kept sections, every table entry, block, layout,
// entity and object with its type, handle, attributes and side data. Each
// record is keyed by where it lies and its handle; each field of a record is
// named (an attribute "layer", "raw", "xdata", "vertices" ...), so that a
// difference names the type and the field that differ.

#include <map>
#include <string>
#include <vector>

#include "base/py/pynum.hpp"
#include "dxf/entities/entities.hpp"

namespace dxftest {

struct Record {
    std::string type;
    std::map<std::string, std::string> fields;
    // The schema's defaults of the attributes the type supports: an absent
    // attribute reads as its default, so writing the default is no change.
    const std::map<std::string, std::string>* defaults = nullptr;
    // A layout object's block record, or a block record's layout object.
    std::string linked;
};
using Dump = std::map<std::string, Record>;

// Text is quoted, so the integer 5 (5) and the text 5 ('5') give different strings and a change of
// kind shows as a difference. What is neither none, integer, real nor text goes through to_vec3
// and reads as three coordinates.
inline std::string show(const dxf::tags::Value& v) {
    using namespace dxf::tags;
    using namespace dxf::entities;
    if (is_none(v)) return "None";
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return base::py::repr(*d);
    if (auto* s = std::get_if<QString>(&v)) return "'" + s->toStdString() + "'";
    const Vec3 p = to_vec3(v);
    return "(" + base::py::repr(p.x) + ", " + base::py::repr(p.y) + ", " + base::py::repr(p.z) + ")";
}

inline std::string show(const dxf::tags::Vec3& p) { return show(dxf::tags::Value(p)); }

// Covers the half-open range from..to, and an empty range gives an empty string. Each tag ends
// with a bar, the last one too: codes 100 and 8 give "100=AcDbText|8=0|". unmarked_same() cuts its
// strings at these bars, so the two must change together.
inline std::string show_tags(const std::vector<dxf::tags::RawTag>& tags, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += std::to_string(tags[i].code) + "=" + tags[i].value + "|";
    return s;
}

class Dumper {
public:
    Dump out;
    // Held by reference: records keep pointers to the inner maps, so the map must outlive the Dump
    // and not just the Dumper.
    std::map<const dxf::entities::TypeInfo*, std::map<std::string, std::string>>& defaults_;
    explicit Dumper(std::map<const dxf::entities::TypeInfo*, std::map<std::string, std::string>>& d) : defaults_(d) {}
    std::map<const dxf::entities::Entity*, std::string> linked_;

    void document(const dxf::entities::Document& d) {
        using namespace dxf::tags;
        using namespace dxf::entities;
        // Both directions are collected before anything is dumped, since the block record lies in
        // the tables and the layout object in the objects, and either record needs the handle of
        // the other.
        for (Layout* l : d.layouts())
            if (l->layout_object() && l->block()->block_record()) {
                linked_[l->layout_object()] = l->block()->block_record()->handle().toStdString();
                linked_[l->block()->block_record()] = l->layout_object()->handle().toStdString();
            }
        Record& h = out["HEADER"];
        h.type = "HEADER";
        // The group code and the planar mark go in front of the value, so a variable that comes
        // back with the same numbers but another code or dimension still counts as changed.
        for (const auto& v : d.header().vars())
            h.fields[v.name] = std::to_string(v.code) + ":" + (v.planar ? "2d:" : "") + show(v.value);
        for (const auto& s : d.raw_sections()) {
            Record& r = out["SECTION " + s.name];
            r.type = "SECTION " + s.name;
            r.fields["tags"] = show_tags(s.tags, 0, s.tags.size());
        }
        for (const auto& t : d.tables()) {
            const std::string where = "TABLE " + t->name();
            if (t->head()) entity(where + " head", t->head());
            // The records lie in a map sorted by key, which loses the order in the document. The
            // handles joined in sequence keep it, so two swapped entries show up in the "entries"
            // field. Blocks, layouts and objects are treated likewise.
            std::string order;
            for (Entity* e : t->entries()) {
                order += e->handle().toStdString() + " ";
                entity(where, e);
            }
            out[where].type = where;
            out[where].fields["entries"] = order;
        }
        std::string block_order;
        for (BlockLayout* b : d.blocks()) {
            // Names may repeat or be empty: the BLOCK entity's handle tells blocks apart.
            const std::string where = "BLOCK '" + b->name().toStdString() + "' #" +
                                      (b->block_entity() ? b->block_entity()->handle().toStdString() : "");
            block_order += "'" + b->name().toStdString() + "' ";
            entity(where + " BLOCK", b->block_entity());
            entity(where + " ENDBLK", b->endblk());
            std::string order;
            for (Entity* e : *b) {
                order += e->handle().toStdString() + " ";
                entity(where, e);
            }
            // The key is the bare block name and handle. Entities of the block add their type and
            // handle to it, so they do not run into this record.
            Record& r = out[where];
            r.type = "BLOCK";
            r.fields["entities"] = order;
            r.fields["record"] = b->block_record() ? b->block_record()->handle().toStdString() : "";
            r.fields["layout"] = b->layout() ? b->layout()->name().toStdString() : "";
        }
        out["BLOCKS"].type = "BLOCKS";
        out["BLOCKS"].fields["order"] = block_order;
        std::string layouts;
        for (Layout* l : d.layouts())
            layouts += "'" + l->name().toStdString() + "'=" + l->block()->name().toStdString() + "/" +
                       (l->layout_object() ? l->layout_object()->handle().toStdString() : "") + " ";
        out["LAYOUTS"].type = "LAYOUTS";
        out["LAYOUTS"].fields["order"] = layouts;
        std::string objects;
        for (Entity* o : d.objects()) {
            objects += o->handle().toStdString() + " ";
            entity("OBJECTS", o);
        }
        out["OBJECTS"].type = "OBJECTS";
        out["OBJECTS"].fields["order"] = objects;
    }

    void entity(const std::string& where, const dxf::entities::Entity* e) {
        using namespace dxf::tags;
        using namespace dxf::entities;
        if (!e) return;
        // Place, type and handle make the key, so two entities that agree in all three would write
        // into one record. A changed handle or type shows as one record missing and another added.
        Record& r = out[where + " " + std::string(e->dxftype()) + " #" + e->handle().toStdString()];
        r.type = std::string(e->dxftype());
        for (const std::string& n : e->dxf().present()) r.fields[n] = show(e->dxf().get(n));
        // Filled when the first entity of a schema comes along and reused after that. The defaults
        // go through the same show() as the attributes, so compare() can match them as plain
        // strings.
        auto& defaults = defaults_[&e->schema()];
        if (defaults.empty())
            for (const auto& a : e->schema().attrs)
                if (!is_none(a.dflt)) defaults[a.name] = show(a.dflt);
        r.defaults = &defaults;
        if (auto it = linked_.find(e); it != linked_.end()) r.linked = it->second;
        const auto& tags = e->raw_tags();
        // Group code 1001 opens the XDATA, so x splits the tags in two. With codes 100, 40, 1001,
        // 1070 x becomes 2: tags 0 and 1 are "raw", 2 and 3 are "xdata". Without a 1001 tag x
        // equals the size and there is no "xdata" field.
        size_t x = 0;
        while (x < tags.size() && tags[x].code != 1001) ++x;
        if (x) r.fields["raw"] = show_tags(tags, 0, x);
        if (x < tags.size()) r.fields["xdata"] = show_tags(tags, x, tags.size());
        const Extra* extra = e->extra();
        // An entity without extra data gives a null pointer here; dynamic_cast turns that into
        // null again, so it falls through every branch.
        if (auto* lw = dynamic_cast<const LwPolylineExtra*>(extra)) {
            std::string s;
            for (const auto& v : lw->vertices)
                s += "(" + base::py::repr(v.x) + "," + base::py::repr(v.y) + "," + base::py::repr(v.start_width) +
                     "," + base::py::repr(v.end_width) + "," + base::py::repr(v.bulge) + ")";
            r.fields["vertices"] = s;
        } else if (auto* sp = dynamic_cast<const SplineExtra*>(extra)) {
            auto numbers = [](const std::vector<double>& v) {
                std::string s;
                for (double d : v) s += base::py::repr(d) + ",";
                return s;
            };
            auto points = [](const std::vector<Vec3>& v) {
                std::string s;
                for (const Vec3& p : v) s += show(p);
                return s;
            };
            // All four lists are written even when empty, so a list that lost its contents is
            // reported as a changed value and not as an absent field.
            r.fields["knots"] = numbers(sp->knots);
            r.fields["weights"] = numbers(sp->weights);
            r.fields["control_points"] = points(sp->control_points);
            r.fields["fit_points"] = points(sp->fit_points);
        } else if (auto* pe = dynamic_cast<const PointsExtra*>(extra)) {
            std::string s;
            for (const Vec3& p : pe->vertices) s += show(p);
            r.fields["vertices"] = s;
        } else if (auto* de = dynamic_cast<const DictionaryExtra*>(extra)) {
            std::string s;
            for (size_t i = 0; i < de->entries.size(); ++i)
                s += de->entries[i].first.toStdString() + "=" + de->entries[i].second.toStdString() + "/" +
                     std::to_string(de->entry_code(i)) + " ";
            r.fields["entries"] = s;
        } else if (auto* ce = dynamic_cast<const ChildrenExtra*>(extra)) {
            std::string s;
            for (const Entity* c : ce->children) {
                s += std::string(c->dxftype()) + "#" + c->handle().toStdString() + " ";
                // The parent's own key serves as the place of the child, so a child that moves to
                // another parent is reported even if its handle stays the same.
                entity(where + " " + std::string(e->dxftype()) + " #" + e->handle().toStdString(), c);
            }
            r.fields["children"] = s;
            if (ce->seqend) {
                r.fields["seqend"] = ce->seqend->handle().toStdString();
                entity(where + " " + std::string(e->dxftype()) + " #" + e->handle().toStdString(), ce->seqend);
            }
        }
        // Stands outside the chain above, so it is tested whichever branch was taken.
        if (auto* raw = dynamic_cast<const RawExtra*>(extra)) r.fields["dxftype"] = raw->dxftype;
    }
};

inline Dump dump(const dxf::entities::Document& d) {
    // Static, because the returned records point into it after the Dumper is gone. Nodes of a
    // std::map do not move, so adding further types leaves earlier pointers valid.
    static std::map<const dxf::entities::TypeInfo*, std::map<std::string, std::string>> defaults;
    Dumper dd(defaults);
    dd.document(d);
    // A member is not moved implicitly on return; without std::move the whole dump would be
    // copied.
    return std::move(dd.out);
}

// One difference: the record's type and the field that differs ("missing"
// when the record is gone, "added" when it is new).
struct Difference {
    std::string key, type, field, before, after;
};

// Raw tags of a record without subclass markers (R12) come back under
// the marker of the subclass they are written in.
inline bool unmarked_same(const std::string& before, const std::string& after) {
    // A marker in the earlier text, at its start or after a bar, means the record had subclasses,
    // and then any difference counts.
    if (before.rfind("100=", 0) == 0 || before.find("|100=") != std::string::npos) return false;
    std::string stripped;
    size_t at = 0;
    while (at < after.size()) {
        size_t end = after.find('|', at);
        // Without a closing bar the last piece reaches to the end of the text. For example
        // "100=AcDbText|40=2.5|" is reduced to "40=2.5|", which equals an unmarked earlier text.
        if (end == std::string::npos) end = after.size() - 1;
        if (after.compare(at, 4, "100=") != 0) stripped.append(after, at, end + 1 - at);
        at = end + 1;
    }
    return stripped == before;
}

inline std::vector<Difference> compare(const Dump& before, const Dump& after) {
    std::vector<Difference> out;
    for (const auto& [key, r] : before) {
        auto it = after.find(key);
        if (it == after.end()) {
            out.push_back({key, r.type, "missing", "", ""});
            // A lost record is reported once, not again for each of its fields.
            continue;
        }
        // The init capture gives the lambda an ordinary reference, as C++17 does not let it
        // capture a structured binding. Records not written by entity() have no defaults, so every
        // field added to them is reported.
        auto is_default = [&r = r](const std::string& f, const std::string& v) {
            if (!r.defaults) return false;
            auto d = r.defaults->find(f);
            return d != r.defaults->end() && d->second == v;
        };
        // The test is one-sided: a field that vanished is reported even if its value equalled the
        // default, while the loop after this one lets an added default pass.
        for (const auto& [f, v] : r.fields) {
            auto jt = it->second.fields.find(f);
            if (jt == it->second.fields.end()) out.push_back({key, r.type, f, v, "<absent>"});
            else if (jt->second != v && !(f == "raw" && unmarked_same(v, jt->second)))
                out.push_back({key, r.type, f, v, jt->second});
        }
        for (const auto& [f, v] : it->second.fields)
            if (!r.fields.count(f) && !is_default(f, v)) out.push_back({key, r.type, f, "<absent>", v});
    }
    for (const auto& [key, r] : after)
        if (!before.count(key)) out.push_back({key, r.type, "added", "", ""});
    return out;
}

}  // namespace dxftest
