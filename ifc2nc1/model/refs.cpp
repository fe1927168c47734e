// The walk over the records a product rests on, through ifc::RefWalk.

#include "ifc2nc1/model/refs.hpp"

#include <optional>
#include <string>

namespace ifc2nc1::model {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The fault in words, `where` naming the place of the product it lies below
// ("the ObjectPlacement of #12=IfcBeam"), `owner` the record that holds the
// value walked.
QString described(const ifc::RefFault& f, const ifc::Entity& owner, const QString& where) {
    switch (f.kind) {
        case ifc::RefFault::Kind::Missing:
            if (f.record == owner.id())
                return QStringLiteral("the IFC model has no instance #%1, which %2 names (a line of the file lost?)")
                    .arg(f.target)
                    .arg(where);
            return QStringLiteral(
                       "the IFC model has no instance #%1, which %2 names, below %3 (a line of the file lost?)")
                .arg(f.target)
                .arg(q(owner.file().by_id(f.record).label()), where);
        case ifc::RefFault::Kind::Damaged:
            return QStringLiteral("%1, which %2 names: the record is damaged").arg(q(f.text), where);
        case ifc::RefFault::Kind::Loop:
        case ifc::RefFault::Kind::TooDeep: break;
    }
    return QStringLiteral("%1, below %2").arg(q(f.text), where);
}

// The fault of a record the product needs but does not own (a relation, an
// assembly): its own fit, and the one value of it the product rests on.
QString relation_fault(const ifc::Entity& rel, const char* attr, RefMemo& memo, const QString& where) {
    if (const std::string& why = memo.walk.fit(rel); !why.empty())
        return QStringLiteral("%1 (%2): the record is damaged").arg(q(why), where);
    if (!rel.has_attribute(attr)) return {};
    if (const auto f = memo.walk.check(rel.get(attr), rel))
        return described(*f, rel, QStringLiteral("the %1 of %2 (%3)").arg(QLatin1String(attr), q(rel.label()), where));
    return {};
}

}  // namespace

QString reference_fault(const ifc::Entity& product, RefMemo& memo) {
    const QString self = q(product.label());
    if (const std::string& why = memo.walk.fit(product); !why.empty())
        return q(why) + QStringLiteral(": the product's record is damaged");
    // The product's own values, each by its attribute.
    const ifc::EntityDef* def = product.definition();
    for (size_t a = 0; def && a < def->attributes.size(); ++a) {
        const ifc::Value v = product.get(a);
        if (const auto f = memo.walk.check(v, product))
            return described(*f, product,
                             QStringLiteral("the %1 of %2")
                                 .arg(QString::fromUtf8(def->attributes[a].name.data(),
                                                        static_cast<qsizetype>(def->attributes[a].name.size())),
                                      self));
    }
    // The relations it is read through.
    struct Through {
        const char* inverse;
        const char* cls;
        const char* attr;
        const char* what;
    };
    static const Through kThrough[] = {
        {"HasOpenings", "IfcRelVoidsElement", "RelatedOpeningElement", "an opening relation of"},
        {"HasAssociations", "IfcRelAssociatesMaterial", "RelatingMaterial", "the material association of"},
        {"IsDefinedBy", "IfcRelDefinesByProperties", "RelatingPropertyDefinition", "a property relation of"},
        {"IsDefinedBy", "IfcRelDefinesByType", "RelatingType", "the type relation of"},
        {"IsTypedBy", "IfcRelDefinesByType", "RelatingType", "the type relation of"},
    };
    for (const Through& t : kThrough) {
        if (!product.has_inverse(t.inverse)) continue;
        for (const ifc::Entity* rel : product.inverse(t.inverse)) {
            if (!rel->is_a(t.cls)) continue;
            const QString where = QStringLiteral("%1 %2").arg(QLatin1String(t.what), self);
            const QString why = relation_fault(*rel, t.attr, memo, where);
            if (!why.isEmpty()) return why;
        }
    }
    // The assembly it belongs to: the relation and the assembly's record.
    if (product.has_inverse("Decomposes"))
        for (const ifc::Entity* rel : product.inverse("Decomposes")) {
            const QString where = QStringLiteral("the assembly relation of %1").arg(self);
            if (const std::string& why = memo.walk.fit(*rel); !why.empty())
                return QStringLiteral("%1 (%2): the record is damaged").arg(q(why), where);
            if (!rel->has_attribute("RelatingObject")) continue;
            const ifc::Value whole = rel->get("RelatingObject");
            const ifc::Entity* e = whole.kind() == ifc::Value::Kind::Entity ? whole.as_entity() : nullptr;
            if (whole.kind() == ifc::Value::Kind::Entity && !e)
                return QStringLiteral(
                           "the IFC model has no instance #%1, which the RelatingObject of %2 (%3) names (a "
                           "line of the file lost?)")
                    .arg(whole.ref_number())
                    .arg(q(rel->label()), where);
            if (e)
                if (const std::string& why = memo.walk.fit(*e); !why.empty())
                    return QStringLiteral("%1, which the RelatingObject of %2 (%3) names: the record is damaged")
                        .arg(q(why), q(rel->label()), where);
        }
    return {};
}

}  // namespace ifc2nc1::model
