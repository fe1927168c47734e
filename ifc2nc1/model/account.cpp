// The account of a model after reading: what became of every fastener and
// every opening the file holds, by the classes its schema makes them.

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "base/text.hpp"
#include "ifc/util.hpp"
#include "ifc2nc1/model/model.hpp"

namespace ifc2nc1::model {

namespace {

// At most this many records are named in one note; the rest are counted.
constexpr int kNamedInANote = 10;

QString named_with_guid(const ifc::Entity& e) {
    QString s = base::to_q(e.label());
    try {
        if (e.has_attribute("GlobalId") && e.count_problem().empty()) {
            const ifc::Value g = e.get("GlobalId");
            if (g.kind() == ifc::Value::Kind::String) s += QStringLiteral(" (%1)").arg(g.as_qstring());
        }
    } catch (const std::exception&) {
    }
    return s;
}

// "#49=IfcFastener (guid), #50=… and 3 more".
QString listed(const QStringList& names) {
    QStringList shown = names.mid(0, kNamedInANote);
    QString out = shown.join(QStringLiteral(", "));
    if (names.size() > kNamedInANote) out += QStringLiteral(" and %1 more").arg(names.size() - kNamedInANote);
    return out;
}

}  // namespace

void account_fasteners_and_openings(const ifc::File& f, const std::vector<IfcPart>& parts,
                                    const std::vector<Bolt>& bolts, std::vector<Bolt>& unread,
                                    const std::vector<Bolt>& no_holes, QStringList& notes) {
    std::unordered_set<int> seen;
    for (const std::vector<Bolt>* list : {&bolts, &std::as_const(unread), &no_holes})
        for (const Bolt& b : *list) seen.insert(b.id);
    // A fastener the reader gave back as nothing: its holes are not known,
    // so no part is written short of them.
    for (const ifc::Entity* el : ifc::fasteners(f)) {
        if (seen.count(el->id())) continue;
        Bolt u;
        u.id = el->id();
        u.label = base::to_q(el->label());
        u.unread = QStringLiteral(
                       "%1 is a fastener the reader passed over: where it stands and what it cuts are not "
                       "known")
                       .arg(named_with_guid(*el));
        unread.push_back(std::move(u));
    }
    if (!no_holes.empty()) {
        QStringList names;
        for (const Bolt& b : no_holes) names << b.unread;
        notes << QStringLiteral("NOTE: %1 fastener(s) cut no hole, being no bolt: %2")
                     .arg(no_holes.size())
                     .arg(listed(names));
    }
    // Every opening voids a part: the part's row answers for it (cut, or
    // named as lost or as removing nothing). One that voids none is named.
    std::unordered_set<const ifc::Entity*> hosts;
    for (const IfcPart& p : parts)
        if (p.el) hosts.insert(p.el);
    QStringList alone;
    for (const ifc::Entity* o : ifc::subtractions(f)) {
        bool voids_a_part = false;
        QStringList others;
        if (o->has_inverse("VoidsElements"))
            for (const ifc::Entity* rel : o->inverse("VoidsElements")) {
                if (!rel->is_a("IfcRelVoidsElement") || !rel->count_problem().empty()) continue;
                const ifc::Value h = rel->get("RelatingBuildingElement");
                const ifc::Entity* host = h.kind() == ifc::Value::Kind::Entity ? h.as_entity() : nullptr;
                if (host && hosts.count(host)) voids_a_part = true;
                else if (host)
                    others << base::to_q(host->label());
            }
        if (voids_a_part) continue;
        alone << (others.isEmpty()
                      ? named_with_guid(*o) + QStringLiteral(", which voids nothing")
                      : named_with_guid(*o) + QStringLiteral(", which voids ") + others.join(QStringLiteral(", ")));
    }
    if (!alone.isEmpty())
        notes << QStringLiteral("NOTE: %1 opening(s) void no part the converter reads, so cut nothing: %2")
                     .arg(alone.size())
                     .arg(listed(alone));
}

void account_products(const ifc::File& f, const std::vector<IfcPart>& parts, QStringList& notes) {
    std::unordered_set<int> taken;
    for (const IfcPart& p : parts)
        if (p.el) taken.insert(p.el->id());
    for (const ifc::Entity* e : ifc::fasteners(f)) taken.insert(e->id());
    for (const ifc::Entity* e : ifc::subtractions(f)) taken.insert(e->id());
    // Containers of parts (an assembly, a virtual element) hold no solid of
    // their own that a part would lack.
    static const char* const containers[] = {"IfcElementAssembly", "IfcVirtualElement"};
    QStringList shaped, shapeless;
    std::map<QString, int> by_class;
    for (const ifc::Entity* e : f.by_type("IfcElement", true)) {
        if (taken.count(e->id())) continue;
        if (std::any_of(std::begin(containers), std::end(containers), [&](const char* c) { return e->is_a(c); }))
            continue;
        bool has_shape = false;
        try {
            has_shape = e->has_attribute("Representation") && !e->get("Representation").is_none();
        } catch (const std::exception&) {
            has_shape = true;  // one that cannot be told is named
        }
        const QString cls = base::to_q(std::string(e->is_a()));
        if (has_shape) {
            shaped << named_with_guid(*e);
            ++by_class[cls];
        } else if (std::any_of(PART_CLASSES.begin(), PART_CLASSES.end(),
                               [&](const QString& c) { return e->is_a(c.toStdString()); })) {
            shapeless << named_with_guid(*e);
        }
    }
    if (!shaped.isEmpty()) {
        QStringList classes;
        for (const auto& [c, n] : by_class) classes << QStringLiteral("%1 %2").arg(n).arg(c);
        notes << QStringLiteral(
                     "NOTE: %1 product(s) of the model with a representation are no part the converter reads, "
                     "so no NC1 is written for them (%2): %3")
                     .arg(shaped.size())
                     .arg(classes.join(QStringLiteral(", ")), listed(shaped));
    }
    if (!shapeless.isEmpty())
        notes << QStringLiteral(
                     "NOTE: %1 product(s) of a part's class have no shape, so no part is written for them: "
                     "%2")
                     .arg(shapeless.size())
                     .arg(listed(shapeless));
}

}  // namespace ifc2nc1::model
