// The walk over the instances below a product's placement and
// representation, looking for references to instances the model lacks.

#include "ifc2nc1/model/refs.hpp"

#include <charconv>
#include <string>
#include <vector>

namespace ifc2nc1::model {

namespace {

// The instance number of a reference value ("#57"), 0 when it shows none.
long long ref_number(const ifc::Value& v) {
    const std::string s = v.to_string();
    long long n = 0;
    if (s.size() < 2 || s[0] != '#') return 0;
    std::from_chars(s.data() + 1, s.data() + s.size(), n);
    return n;
}

// The instances one value refers to, and the first reference that leads
// nowhere. The reader bounds how deeply values nest.
void refs_of(const ifc::Value& v, std::vector<const ifc::Entity*>& kids, long long& missing) {
    switch (v.kind()) {
        case ifc::Value::Kind::Entity:
            if (const ifc::Entity* e = v.as_entity())
                kids.push_back(e);
            else if (!missing)
                missing = ref_number(v);
            return;
        case ifc::Value::Kind::List:
            for (size_t k = 0; k < v.size(); ++k) refs_of(v[k], kids, missing);
            return;
        case ifc::Value::Kind::Typed: refs_of(v.wrapped(), kids, missing); return;
        default: return;
    }
}

struct Frame {
    const ifc::Entity* e = nullptr;
    std::vector<const ifc::Entity*> kids{};
    size_t next = 0;
    long long found = 0;
};

// A record whose values do not fit its class is found as its own number,
// negated: none of its values is followed.
Frame frame_of(const ifc::Entity& e) {
    Frame f;
    f.e = &e;
    if (!e.count_problem(true).empty()) {
        f.found = -static_cast<long long>(e.id());
        return f;
    }
    for (size_t i = 0; i < e.attribute_count(); ++i) refs_of(e.get(i), f.kids, f.found);
    return f;
}

// The first missing instance below `root` (depth first, without recursion:
// chains of placements may be long), 0 when there is none.
long long missing_below(const ifc::Entity& root, RefMemo& memo) {
    if (const auto it = memo.missing.find(root.id()); it != memo.missing.end()) return it->second;
    memo.missing[root.id()] = 0;  // under way: a loop adds nothing
    std::vector<Frame> stack;
    stack.push_back(frame_of(root));
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.found == 0 && f.next < f.kids.size()) {
            const ifc::Entity* k = f.kids[f.next++];
            if (const auto it = memo.missing.find(k->id()); it != memo.missing.end()) {
                f.found = it->second;
                continue;
            }
            memo.missing[k->id()] = 0;
            stack.push_back(frame_of(*k));
            continue;
        }
        const long long found = f.found;
        memo.missing[f.e->id()] = found;
        stack.pop_back();
        if (found && !stack.empty() && !stack.back().found) stack.back().found = found;
    }
    return memo.missing[root.id()];
}

}  // namespace

QString missing_reference(const ifc::Entity& product, RefMemo& memo, QString* damaged) {
    if (const std::string why = product.count_problem(true); !why.empty()) {
        if (damaged) *damaged = QString::fromStdString(why) + QStringLiteral(": the product's record is damaged");
        return {};
    }
    for (const char* attr : {"ObjectPlacement", "Representation"}) {
        if (!product.has_attribute(attr)) continue;
        const ifc::Value v = product.get(attr);
        std::vector<const ifc::Entity*> kids;
        long long missing = 0;
        refs_of(v, kids, missing);
        for (size_t k = 0; k < kids.size() && !missing; ++k) missing = missing_below(*kids[k], memo);
        if (!missing) continue;
        const QString which = QString::fromLatin1(attr) == QLatin1String("ObjectPlacement")
                                  ? QStringLiteral("the ObjectPlacement of %1 names")
                                  : QStringLiteral("the Representation of %1 names");
        if (missing < 0) {
            // A damaged record: the product is damaged, not built without it.
            const ifc::Entity* e = product.file().find(static_cast<int>(-missing));
            const QString why = e ? QString::fromStdString(e->count_problem(true))
                                  : QStringLiteral("#%1 does not fit its class").arg(-missing);
            if (damaged)
                *damaged = QStringLiteral("%1, which %2: the record is damaged")
                               .arg(why, which.arg(QString::fromStdString(product.label())));
            return {};
        }
        return QStringLiteral("the IFC model has no instance #%1, which %2 (a line of the file lost?)")
            .arg(missing)
            .arg(which.arg(QString::fromStdString(product.label())));
    }
    return {};
}

QString damaged_material(const ifc::Entity& product, RefMemo& memo) {
    if (!product.has_inverse("HasAssociations")) return {};
    for (const ifc::Entity* rel : product.inverse("HasAssociations")) {
        if (!rel->is_a("IfcRelAssociatesMaterial")) continue;
        long long found = 0;
        if (!rel->count_problem(true).empty()) {
            found = -static_cast<long long>(rel->id());
        } else {
            std::vector<const ifc::Entity*> kids;
            long long missing = 0;
            refs_of(rel->get("RelatingMaterial"), kids, missing);
            for (size_t k = 0; k < kids.size() && !found; ++k) found = missing_below(*kids[k], memo);
        }
        // A reference that leads nowhere leaves the part without the
        // material it names: it is named too.
        if (found > 0)
            return QStringLiteral("the IFC model has no instance #%1, which the material of %2 names")
                .arg(found)
                .arg(QString::fromStdString(product.label()));
        if (found < 0) {
            const ifc::Entity* e = product.file().find(static_cast<int>(-found));
            const QString why = e ? QString::fromStdString(e->count_problem(true))
                                  : QStringLiteral("#%1 does not fit its class").arg(-found);
            return QStringLiteral("%1, which the material of %2 names: the record is damaged")
                .arg(why, QString::fromStdString(product.label()));
        }
    }
    return {};
}

}  // namespace ifc2nc1::model
