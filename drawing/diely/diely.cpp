#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/diely/bloky_na_miesto.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "base/zhluky.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/polylines.hpp"
#include "dxf/tools/printed.hpp"
#include "dxf/tools/textlayout.hpp"
#include "dxf/tools/transform.hpp"
#include "dxf/geom/geometry.hpp"

namespace drawing::diely {

size_t KlucHash::operator()(const Kluc& k) const noexcept {
    size_t h = qHash(k.cesta);
    h ^= std::hash<qint64>()(k.velkost) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<qint64>()(k.cas) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

MapaBehu<Dokument>& DOCS() {
    static MapaBehu<Dokument> m;
    return m;
}

MapaBehu<QString>& OPRAVENE() {
    static MapaBehu<QString> m;
    return m;
}

MapaBehu<std::shared_ptr<std::vector<Pohlad>>>& POHLADY() {
    static MapaBehu<std::shared_ptr<std::vector<Pohlad>>> m;
    return m;
}

const QRegularExpression& _NUM() {
    static const QRegularExpression re(QStringLiteral("^\\d+(?:[.,]\\d+)?$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// ---------------------------------------------------------------------------
// Cache key

namespace {

// The path made absolute against the current folder, "." and ".." resolved
// without following links, compared as the platform compares paths.
QString normalizovana_cesta(const QString& path) {
    QString abs = QDir::cleanPath(QDir::current().absoluteFilePath(path));
#ifdef Q_OS_WIN
    abs = base::py::lower(QDir::toNativeSeparators(abs));
#endif
    return abs;
}

}  // namespace

Kluc kluc(const QString& path) {
    const QString cesta = normalizovana_cesta(path);
    QFileInfo fi(cesta);
    if (!fi.exists()) throw base::IOError(QStringLiteral("[Errno 2] No such file or directory: '%1'").arg(path));
    Kluc k;
    k.cesta = cesta;
    k.velkost = fi.size();
    // Milliseconds divided with truncation toward zero, as int() cuts the
    // fraction of a float modification time.
    k.cas = fi.lastModified().toMSecsSinceEpoch() / 1000;
    return k;
}

// ---------------------------------------------------------------------------
// Document lock

std::recursive_mutex& zamok_dokumentu(dxf::entities::Document& doc) {
    static std::mutex vytvorenie;
    static constexpr std::string_view meno = "_vlb_zamok";
    std::lock_guard<std::mutex> l(vytvorenie);
    if (std::any* a = doc.attr(meno)) {
        if (auto* p = std::any_cast<std::shared_ptr<std::recursive_mutex>>(a)) return **p;
    }
    auto m = std::make_shared<std::recursive_mutex>();
    std::recursive_mutex& ref = *m;
    doc.set_attr(meno, std::move(m));
    return ref;
}

PamatVykresu* pamat_vykresu(dxf::entities::Document& doc) {
    if (std::any* a = doc.attr(VLB_PAMAT))
        if (auto* p = std::any_cast<std::shared_ptr<PamatVykresu>>(a)) return p->get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Fresh reading

std::optional<QString> _text_utf16(const QString& path) {
    // Only a regular file is probed: opening a FIFO would wait for a writer.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray head = f.read(2);
    if (head.size() < 2) return std::nullopt;
    const auto b0 = static_cast<unsigned char>(head[0]);
    const auto b1 = static_cast<unsigned char>(head[1]);
    if (!((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))) return std::nullopt;
    f.seek(0);
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    QString text;
    try {
        text = base::decode(all, "utf-16", base::DecodeErrors::Strict);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!text.isEmpty() && text.front() == QChar(0xFEFF)) text.remove(0, 1);
    // Universal newlines: "\r\n" and a lone "\r" become "\n".
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

namespace {

// Errors of a strict reading that start recovery: every DXF error of the
// library (structure, value, type, exhausted tag stream) and a value error.
bool spusta_opravu(const std::exception& e) {
    return dynamic_cast<const dxf::tags::Error*>(&e) != nullptr ||
           dynamic_cast<const base::ValueError*>(&e) != nullptr ||
           dynamic_cast<const base::UnicodeError*>(&e) != nullptr;
}

// Errors of a failed recovery that become a structure error: a value, a
// wrong type, an exhausted tag stream or an end of file.
bool je_chyba_hodnoty(const std::exception& e) {
    return dynamic_cast<const dxf::tags::ValueError*>(&e) || dynamic_cast<const dxf::tags::TypeError*>(&e) ||
           dynamic_cast<const dxf::tags::TagStreamEnd*>(&e) || dynamic_cast<const dxf::tags::EndOfFile*>(&e) ||
           dynamic_cast<const base::ValueError*>(&e) || dynamic_cast<const base::UnicodeError*>(&e);
}

// What broke a reading, in the user's words (the note of a repaired
// structure and the refusal of one that cannot be repaired name it).
QString pricina_chyby(const std::exception& e) {
    if (dynamic_cast<const dxf::tags::TagStreamEnd*>(&e) || dynamic_cast<const dxf::tags::EndOfFile*>(&e))
        return QStringLiteral("súbor sa skončil pred koncom výkresu");
    if (dynamic_cast<const dxf::tags::ValueError*>(&e) || dynamic_cast<const base::ValueError*>(&e))
        return QStringLiteral("nečitateľná hodnota");
    if (dynamic_cast<const base::UnicodeError*>(&e)) return QStringLiteral("znaky v inom kódovaní, ako súbor uvádza");
    if (dynamic_cast<const dxf::tags::TypeError*>(&e)) return QStringLiteral("hodnota nesprávneho druhu");
    if (dynamic_cast<const dxf::tags::KeyError*>(&e))
        return QStringLiteral("odkaz na blok alebo záznam tabuľky, ktorý chýba");
    if (dynamic_cast<const dxf::tags::AttributeError*>(&e))
        return QStringLiteral("prvok s údajom, ktorý jeho druh nemá");
    if (dynamic_cast<const dxf::tags::StructureError*>(&e))
        return QStringLiteral("sekcie alebo skupiny v nesprávnom poradí");
    return QStringLiteral("chyba formátu DXF");
}

}  // namespace

QString opis_poskodenej(const dxf::entities::recover::DamagedValue& d) {
    return (d.entity.isEmpty() ? QStringLiteral("hlavička") : d.entity) +
           (d.handle.isEmpty() ? QString() : QStringLiteral(" (handle ") + d.handle + QStringLiteral(")")) +
           QStringLiteral(", skupina %1 „%2“ (riadok %3)").arg(d.code).arg(d.value).arg(d.line);
}

namespace {

// The size beyond which a file is no drawing worth reading.
constexpr qint64 MAX_VELKOST_DXF = base::READ_LIMIT;

// Refuses what is no drawing file before it is opened: a device, a FIFO or
// a socket under a drawing's name (reading it would wait or never end) and a
// file beyond any drawing's size. A missing file or a folder is left to the
// reader, which says so as always.
void over_subor(const QString& path) {
    try {
        base::check_regular_file(path, MAX_VELKOST_DXF);
    } catch (const base::NotRegularFile&) {
        throw dxf::tags::FileError("súbor nie je obyčajný súbor (je to zariadenie, rúra alebo zásuvka) — nečíta sa");
    } catch (const base::FileTooLarge&) {
        throw dxf::tags::FileError(QStringLiteral("súbor je väčší ako %1, výkres taký nebýva — nečíta sa")
                                       .arg(base::size_text(MAX_VELKOST_DXF))
                                       .toStdString());
    } catch (const base::IOError&) {
    }
}

}  // namespace

Citanie citaj_subor(const QString& path, bool opravit) {
    QStringList poznamky;
    over_subor(path);
    const std::optional<QString> text16 = _text_utf16(path);
    Citanie out;
    try {
        out.doc = text16 ? dxf::entities::read(*text16, path) : dxf::entities::readfile(path);
    } catch (const dxf::tags::NotDxfFile&) {
        std::throw_with_nested(dxf::tags::NotDxfFile("súbor nie je výkres DXF (nezačína skupinou DXF)"));
    } catch (const std::exception& e) {
        if (!spusta_opravu(e) || !opravit) throw;
        const QString pricina = pricina_chyby(e);
        dxf::entities::recover::Result r;
        try {
            r = text16 ? dxf::entities::recover::read(*text16, path) : dxf::entities::recover::readfile(path);
        } catch (const dxf::tags::NoDrawing&) {
            std::throw_with_nested(dxf::tags::NoDrawing("v súbore nie je výkres DXF (nemá sekcie ani prvky)"));
        } catch (const std::exception& re) {
            if (!je_chyba_hodnoty(re)) throw;
            // The library's own text says where; an error without one is the
            // end of the file.
            const QString text = QString::fromUtf8(re.what());
            const QString co = pricina_chyby(re);
            std::throw_with_nested(dxf::tags::StructureError(
                (text.isEmpty() || co == text ? co : co + QStringLiteral(": ") + text).toStdString()));
        }
        out.doc = std::move(r.doc);
        QString co = pricina;
        if (!r.auditor.damaged.empty()) {
            // Each value that is no number, named with its entity: the entity's
            // reader names it again where a part is read from it.
            QStringList hodnoty;
            for (const dxf::entities::recover::DamagedValue& d : r.auditor.damaged) {
                if (hodnoty.size() == 5) {
                    hodnoty << QStringLiteral("a ďalšie (%1)").arg(qulonglong(r.auditor.damaged.size() - 5));
                    break;
                }
                hodnoty << opis_poskodenej(d);
            }
            co = QStringLiteral("hodnoty, ktoré nie sú číslom, vynechané: ") + hodnoty.join(QStringLiteral("; "));
            out.doc->set_attr(VLB_POSKODENE, r.auditor.damaged);
        }
        poznamky << QStringLiteral("výkres má poškodenú štruktúru (%1) — opravený pri čítaní (%2 opráv), overiť")
                        .arg(co)
                        .arg(qulonglong(r.auditor.fixes.size()));
    }
    if (text16) poznamky << QStringLiteral("výkres bol uložený v kódovaní UTF-16 — prekódovaný pri čítaní");
    if (!poznamky.isEmpty()) out.poznamka = poznamky.join(QStringLiteral("; "));
    ako_vytlaceny(*out.doc);
    return out;
}

namespace {

QString cislo(double v) { return base::py::qfmt_g(base::py::round(v, 1)); }

}  // namespace

QString opis_prvku(const dxf::entities::Entity& e) {
    using namespace Qt::StringLiterals;
    using dxf::entities::TypeId;
    const auto bod = [](const dxf::tags::Vec3& p) { return u"x "_s + cislo(p.x) + u", y "_s + cislo(p.y); };
    try {
        const dxf::geom::OCS ocs(e.dxf().supports("extrusion") ? e.dxf().get_vec3("extrusion", {0, 0, 1})
                                                               : dxf::tags::Vec3{0, 0, 1});
        switch (e.type()) {
            case TypeId::Circle:
            case TypeId::Arc:
                return (e.type() == TypeId::Circle ? u"kružnica r "_s : u"oblúk r "_s) +
                       base::py::qfmt_g(base::py::round(e.dxf().get_double("radius"), 3)) + u" so stredom "_s +
                       bod(ocs.to_wcs(e.dxf().get_vec3("center")));
            case TypeId::Ellipse: return u"elipsa so stredom "_s + bod(e.dxf().get_vec3("center"));
            case TypeId::Line:
                return u"čiara "_s + bod(e.dxf().get_vec3("start")) + u" – "_s + bod(e.dxf().get_vec3("end"));
            case TypeId::Text:
                return u"text „"_s + base::py::strip(e.as<dxf::entities::Text>()->plain_text()) + u"“ ("_s +
                       bod(ocs.to_wcs(e.dxf().get_vec3("insert"))) + u")"_s;
            case TypeId::MText:
                return u"text „"_s + base::py::strip(e.as<dxf::entities::MText>()->plain_text()) + u"“ ("_s +
                       bod(e.dxf().get_vec3("insert")) + u")"_s;
            case TypeId::Insert:
                return u"blok „"_s + e.dxf().get_str("name") + u"“ ("_s + bod(ocs.to_wcs(e.dxf().get_vec3("insert"))) +
                       u")"_s;
            case TypeId::LWPolyline: {
                const auto& v = e.as<dxf::entities::LWPolyline>()->vertices();
                return u"lomená čiara (LWPOLYLINE, "_s + QString::number(qulonglong(v.size())) + u" vrcholov"_s +
                       (v.empty() ? QString() : u", od "_s + bod(ocs.to_wcs({v.front().x, v.front().y, 0}))) + u")"_s;
            }
            default: break;
        }
    } catch (const std::exception&) {
        // an entity that cannot be described further is named by its type
    }
    return QString::fromUtf8(e.dxftype().data(), qsizetype(e.dxftype().size())) +
           (e.handle().isEmpty() ? QString() : u" (handle "_s + e.handle() + u")"_s);
}

std::optional<dxf::tags::Vec3> bodka(const dxf::entities::Entity& e) {
    std::vector<dxf::tags::Vec3> body;
    try {
        if (e.type() == dxf::entities::TypeId::Point) body = {e.dxf().get_vec3("location")};
        else if (const auto* l = e.as<dxf::entities::Line>())
            body = {l->dxf().get_vec3("start"), l->dxf().get_vec3("end")};
        else if (const auto* p = e.as<dxf::entities::LWPolyline>())
            body = p->vertices_in_wcs();
        else if (const auto* q = e.as<dxf::entities::Polyline>())
            body = q->points_in_wcs();
    } catch (const std::exception&) {
        return std::nullopt;  // an entity the library cannot place is no dot
    }
    if (body.empty()) return std::nullopt;
    for (const dxf::tags::Vec3& b : body) {
        if (!std::isfinite(b.x) || !std::isfinite(b.y)) return std::nullopt;
        const double t = 1e-9 * (1.0 + std::fabs(body.front().x) + std::fabs(body.front().y));
        if (std::fabs(b.x - body.front().x) > t || std::fabs(b.y - body.front().y) > t) return std::nullopt;
    }
    return body.front();
}

double sirka_ciary(const dxf::entities::Entity& e) {
    double w = 0.0;
    const auto pridaj = [&](double x) {
        if (std::isfinite(x)) w = std::max(w, std::fabs(x));
    };
    if (const auto* p = e.as<dxf::entities::LWPolyline>()) {
        pridaj(p->dxf().get_double("const_width", 0.0));
        for (const dxf::entities::LwVertex& v : p->vertices()) pridaj(v.start_width), pridaj(v.end_width);
    } else if (const auto* q = e.as<dxf::entities::Polyline>()) {
        pridaj(q->dxf().get_double("default_start_width", 0.0));
        pridaj(q->dxf().get_double("default_end_width", 0.0));
        for (const dxf::entities::Entity* x : q->vertices())
            pridaj(x->dxf().get_double("start_width", 0.0)), pridaj(x->dxf().get_double("end_width", 0.0));
    }
    return w;
}

QString siroka_slucka(std::optional<double> priemer, double sirka, const QString& vrstva) {
    namespace py = base::py;
    QString co = QStringLiteral("vnútorný obrys");
    if (priemer)
        co = QStringLiteral("kružnica Ø") + py::qfmt_g(py::round(*priemer, 2)) + QStringLiteral(" (hrany Ø") +
             py::qfmt_g(py::round(std::max(0.0, *priemer - sirka), 2)) + QStringLiteral(" a Ø") +
             py::qfmt_g(py::round(*priemer + sirka, 2)) + QStringLiteral(")");
    return co + QStringLiteral(" je polyčiara so šírkou čiary ") + py::qfmt_g(sirka) + QStringLiteral(" v hladine ") +
           vrstva + QStringLiteral(" — plný pás, nie obrys diery; ručne");
}

namespace {

QString v_bloku(const dxf::entities::BaseLayout* space) {
    using namespace Qt::StringLiterals;
    const auto* b = dynamic_cast<const dxf::entities::BlockLayout*>(space);
    if (!b || b->layout()) return QString();
    return u" v bloku „"_s + b->name() + u"“"_s;
}

}  // namespace

namespace {

// An entity of the drawing's kinds that draws nothing, not even a dot: a
// circle or an arc of radius 0, an ellipse of no axis, a spline of one point,
// a polyline without vertices; described with its place, none for any other.
std::optional<QString> bez_rozmeru_prvku(const dxf::entities::Entity& e) {
    using namespace Qt::StringLiterals;
    using dxf::entities::TypeId;
    using dxf::tags::Vec3;
    const auto bod = [](const Vec3& p) { return u"x "_s + cislo(p.x) + u", y "_s + cislo(p.y); };
    // Every point one (or none at all): its first, where there is one.
    const auto jeden = [](const std::vector<Vec3>& body) -> std::optional<std::optional<Vec3>> {
        for (const Vec3& p : body) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return std::nullopt;
            const double t = 1e-9 * (1.0 + std::fabs(body.front().x) + std::fabs(body.front().y));
            if (std::fabs(p.x - body.front().x) > t || std::fabs(p.y - body.front().y) > t ||
                std::fabs(p.z - body.front().z) > t)
                return std::nullopt;
        }
        if (body.empty()) return std::optional<Vec3>();
        return std::optional<Vec3>(body.front());
    };
    const auto miesto = [&](const std::optional<Vec3>& p) { return p ? u" ("_s + bod(*p) + u")"_s : u" (bez bodu)"_s; };
    try {
        switch (e.type()) {
            case TypeId::Circle:
            case TypeId::Arc: {
                if (e.dxf().get_double("radius", 1.0) != 0.0) return std::nullopt;
                const dxf::geom::OCS ocs(e.dxf().get_vec3("extrusion", {0, 0, 1}));
                const Vec3 c = ocs.to_wcs(e.dxf().get_vec3("center"));
                if (!std::isfinite(c.x) || !std::isfinite(c.y)) return std::nullopt;
                return (e.type() == TypeId::Circle ? u"kružnica r 0"_s : u"oblúk r 0"_s) + miesto(c);
            }
            case TypeId::LWPolyline:
            case TypeId::Polyline: {
                // One vertex or several at one point is a dot a plot shows
                // (the flame-cut reader's drilling mark): the readers judge it.
                const bool prazdna = e.type() == TypeId::LWPolyline
                                         ? e.as<dxf::entities::LWPolyline>()->vertices().empty()
                                         : e.as<dxf::entities::Polyline>()->points_in_wcs().empty();
                if (!prazdna) return std::nullopt;
                return u"lomená čiara bez vrcholov"_s;
            }
            case TypeId::Ellipse: {
                const Vec3 m = e.dxf().get_vec3("major_axis", {1, 0, 0});
                if (m.x != 0.0 || m.y != 0.0 || m.z != 0.0) return std::nullopt;
                return u"elipsa bez rozmeru"_s + miesto(e.dxf().get_vec3("center"));
            }
            case TypeId::Spline: {
                const dxf::entities::SplineExtra& d = e.as<dxf::entities::Spline>()->data();
                std::vector<Vec3> body = d.control_points;
                body.insert(body.end(), d.fit_points.begin(), d.fit_points.end());
                const auto p = jeden(body);
                if (!p) return std::nullopt;
                return u"krivka (SPLINE) bez rozmeru"_s + miesto(*p);
            }
            default: return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;  // an entity the library cannot describe is the readers' to judge
    }
}

// An entity of the kinds a sheet draws its parts and words with, as the
// figures and words that say what it draws: its kind and words (a text's
// content, style and alignment, a polyline's closing and vertex count, its
// own line weight and type) exactly, its geometry as numbers. None for any
// other kind (a block reference, a dimension, a hatch): those are no item
// drawn twice by a copy.
struct Otlacok {
    QString slova;
    std::vector<double> cisla;
};

std::optional<Otlacok> otlacok(const dxf::entities::Entity& e) {
    using dxf::entities::TypeId;
    using dxf::tags::Vec3;
    const auto& d = e.dxf();
    Otlacok o;
    const auto bod = [&](const Vec3& p) { o.cisla.insert(o.cisla.end(), {p.x, p.y, p.z}); };
    const auto cislo = [&](std::string_view n, double dflt) { o.cisla.push_back(d.get_double(n, dflt)); };
    const Vec3 z{0, 0, 1};
    o.slova = QString::fromUtf8(e.dxftype().data(), qsizetype(e.dxftype().size())) + QChar(0x1F) +
              QString::number(d.get_int("lineweight", -1)) + QChar(0x1F) +
              d.get_str("linetype", QStringLiteral("BYLAYER"));
    switch (e.type()) {
        case TypeId::Line: {
            // Either way round, one line.
            Vec3 a = d.get_vec3("start"), b = d.get_vec3("end");
            if (std::tie(b.x, b.y, b.z) < std::tie(a.x, a.y, a.z)) std::swap(a, b);
            bod(a);
            bod(b);
            break;
        }
        case TypeId::Point: bod(d.get_vec3("location")); break;
        case TypeId::Circle:
        case TypeId::Arc:
            bod(d.get_vec3("center"));
            cislo("radius", 0.0);
            bod(d.get_vec3("extrusion", z));
            if (e.type() == TypeId::Arc) {
                cislo("start_angle", 0.0);
                cislo("end_angle", 360.0);
            }
            break;
        case TypeId::Ellipse:
            bod(d.get_vec3("center"));
            bod(d.get_vec3("major_axis", {1, 0, 0}));
            bod(d.get_vec3("extrusion", z));
            cislo("ratio", 1.0);
            cislo("start_param", 0.0);
            cislo("end_param", 6.283185307179586);
            break;
        case TypeId::LWPolyline: {
            const auto& v = e.as<dxf::entities::LWPolyline>()->vertices();
            o.slova += QChar(0x1F) + QString::number(d.get_int("flags", 0) & 1) + QChar(0x1F) +
                       QString::number(qulonglong(v.size()));
            for (const dxf::entities::LwVertex& p : v)
                o.cisla.insert(o.cisla.end(), {p.x, p.y, p.start_width, p.end_width, p.bulge});
            cislo("const_width", 0.0);
            cislo("elevation", 0.0);
            bod(d.get_vec3("extrusion", z));
            break;
        }
        case TypeId::Text:
            o.slova += QChar(0x1F) + d.get_str("text") + QChar(0x1F) + d.get_str("style") + QChar(0x1F) +
                       QString::number(d.get_int("halign", 0)) + QChar(0x1F) + QString::number(d.get_int("valign", 0));
            bod(d.get_vec3("insert"));
            bod(d.get_vec3("align_point", d.get_vec3("insert")));
            bod(d.get_vec3("extrusion", z));
            cislo("height", 0.0);
            cislo("rotation", 0.0);
            cislo("width", 1.0);
            cislo("oblique", 0.0);
            break;
        case TypeId::MText:
            o.slova += QChar(0x1F) + d.get_str("text") + QChar(0x1F) + d.get_str("style") + QChar(0x1F) +
                       QString::number(d.get_int("attachment_point", 1));
            bod(d.get_vec3("insert"));
            bod(d.get_vec3("text_direction", {1, 0, 0}));
            bod(d.get_vec3("extrusion", z));
            cislo("char_height", 0.0);
            cislo("width", 0.0);
            cislo("rotation", 0.0);
            break;
        default: return std::nullopt;
    }
    for (double c : o.cisla)
        if (!std::isfinite(c)) return std::nullopt;
    return o;
}

// The entities of one space drawn twice over: of one kind and words, their
// geometry within a millionth of a unit, whatever their layers. The later
// copy is taken out, described; a near copy (a hole half a millimetre off)
// stays for the readers to judge.
QStringList bez_dvojitych(dxf::entities::BlockLayout& b) {
    using namespace Qt::StringLiterals;
    constexpr double TOL = 1e-6;
    // A copy's first figures (a line's end, a circle's centre, a text's
    // point) find its candidates; each is held whole against at most a few
    // kept ones there, so that a crowd of items at one point stays linear.
    constexpr std::size_t NAJVIAC_POROVNANI = 16;
    std::unordered_map<QString, std::pair<base::Zhluky<3>, std::vector<std::vector<std::size_t>>>> podla_slov;
    std::vector<Otlacok> kept;
    QStringList out;
    for (dxf::entities::Entity* e : b.snapshot()) {
        std::optional<Otlacok> o;
        try {
            o = otlacok(*e);
        } catch (const std::exception&) {
            continue;  // an entity the library cannot describe is the readers' to judge
        }
        if (!o || o->cisla.size() < 3) continue;
        auto it = podla_slov.try_emplace(o->slova, base::Zhluky<3>(TOL), std::vector<std::vector<std::size_t>>{}).first;
        auto& [zhluky, skupiny] = it->second;
        const std::size_t g = zhluky.pridaj({o->cisla[0], o->cisla[1], o->cisla[2]});
        if (g >= skupiny.size()) skupiny.resize(g + 1);
        bool kopia = false;
        for (std::size_t k = 0; !kopia && k < std::min(skupiny[g].size(), NAJVIAC_POROVNANI); ++k) {
            const Otlacok& t = kept[skupiny[g][k]];
            if (t.cisla.size() != o->cisla.size()) continue;
            kopia = true;
            for (std::size_t i = 0; kopia && i < t.cisla.size(); ++i)
                kopia = std::fabs(t.cisla[i] - o->cisla[i]) <= TOL;
        }
        if (kopia) {
            out << opis_prvku(*e) + v_bloku(&b);
            b.delete_entity(e);
            continue;
        }
        skupiny[g].push_back(kept.size());
        kept.push_back(std::move(*o));
    }
    return out;
}

// A constant attribute definition `a` of the block reference `v` places
// drawn by it: an attribute of the reference, its text where the reference
// draws it. None for one flagged invisible, one without a tag, or one the
// reference's placement cannot carry.
void ukaz_konstantny(dxf::entities::Insert& v, const dxf::entities::Entity& a) {
    using namespace Qt::StringLiterals;
    const auto& d = a.dxf();
    if ((d.get_int("flags", 0) & 1) || d.get_str("tag").isEmpty()) return;
    std::unique_ptr<dxf::entities::Entity> skusobny = dxf::tools::attrib_to_text(a);
    try {
        dxf::tools::transform(*skusobny, v.matrix44());
    } catch (const std::exception&) {
        return;
    }
    dxf::entities::AttrList vlastnosti;
    for (const char* n : {"height", "rotation", "oblique", "style", "width", "halign", "valign", "align_point",
                          "text_generation_flag", "thickness", "extrusion", "color", "linetype", "lineweight"})
        if (d.has(n)) vlastnosti.emplace_back(n, d.get(n));
    // On layer 0 it takes its reference's layer, as the block's drawing does.
    const QString vrstva = d.get_str("layer");
    vlastnosti.emplace_back("layer",
                            dxf::tags::Value(vrstva.isEmpty() || vrstva == u"0"_s ? v.dxf().get_str("layer") : vrstva));
    dxf::entities::Entity* n = v.add_attrib(d.get_str("tag"), d.get_str("text"), d.get_vec3("insert"), vlastnosti);
    dxf::tools::transform(*n, v.matrix44());
}

// Where the references of the model space place each block on the sheet:
// the model space's own references and, bounded in depth and in count, the
// references within the blocks they place.
using Umiestnenia = std::unordered_map<const dxf::entities::BaseLayout*, std::vector<dxf::geom::Matrix44>>;

Umiestnenia umiestnenia_blokov(dxf::entities::Document& doc) {
    constexpr int HLBKA = 16;
    constexpr std::size_t NAJVIAC = 20000;
    Umiestnenia out;
    std::size_t n = 0;
    std::vector<std::pair<const dxf::entities::BaseLayout*, dxf::geom::Matrix44>> rad{{&doc.modelspace(), {}}};
    for (int hlbka = 0; hlbka < HLBKA && !rad.empty() && n < NAJVIAC; ++hlbka) {
        std::vector<std::pair<const dxf::entities::BaseLayout*, dxf::geom::Matrix44>> dalsi;
        for (const auto& [b, nad] : rad)
            for (const dxf::entities::Entity* e : *b) {
                const auto* v = e->as<dxf::entities::Insert>();
                const dxf::entities::BlockLayout* c = v ? v->block() : nullptr;
                if (!c || c->is_modelspace_block() || c->layout() || n >= NAJVIAC) continue;
                try {
                    const dxf::geom::Matrix44 m = v->matrix44() * nad;
                    out[c].push_back(m);
                    dalsi.emplace_back(c, m);
                    ++n;
                } catch (const std::exception&) {
                    // a reference that cannot be placed places nothing
                }
            }
        rad = std::move(dalsi);
    }
    return out;
}

// A hidden entity as the sheet would show it, where it stands: a text by
// its point, a curve, a polyline or a block by its box; none for another
// kind (a dimension, a hatch, a face) or one that cannot be measured.
void skryty_prvok(const dxf::entities::Entity& e, const dxf::entities::BaseLayout* space, const QString& opis,
                  const Umiestnenia& umiestnenia, const dxf::entities::Document& doc, std::vector<SkrytyPrvok>& out) {
    using T = dxf::entities::TypeId;
    using namespace Qt::StringLiterals;
    const T t = e.type();
    const bool text = t == T::Text || t == T::MText;
    if (!text && t != T::Line && t != T::LWPolyline && t != T::Polyline && t != T::Arc && t != T::Circle &&
        t != T::Ellipse && t != T::Spline && t != T::Insert)
        return;
    std::vector<dxf::geom::Matrix44> kde;
    const auto* blok = dynamic_cast<const dxf::entities::BlockLayout*>(space);
    if (space == &doc.modelspace() || (blok && blok->is_modelspace_block())) kde.emplace_back();
    else if (const auto it = umiestnenia.find(space); it != umiestnenia.end())
        kde = it->second;
    if (kde.empty()) return;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    try {
        if (text) {
            const dxf::tags::Vec3 p = dxf::tools::text_point(e);
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        } else {
            const dxf::geom::BoundingBox b = poistka::bbox_extents(e, t != T::Spline && t != T::Ellipse);
            if (!b.has_data) return;
            x0 = b.extmin.x, y0 = b.extmin.y, x1 = b.extmax.x, y1 = b.extmax.y;
        }
    } catch (const ChybaZlozitosti&) {
        throw;
    } catch (const std::exception&) {
        return;
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    QString obsah;
    if (text) obsah = dxf::entities::shown_text(e);
    bool uzavrety = t == T::Circle || t == T::Insert;
    if (t == T::LWPolyline) uzavrety = e.as<dxf::entities::LWPolyline>()->closed();
    if (t == T::Polyline) uzavrety = e.as<dxf::entities::Polyline>()->is_closed();
    for (const dxf::geom::Matrix44& m : kde) {
        SkrytyPrvok p{opis, text, uzavrety, INFINITY, INFINITY, -INFINITY, -INFINITY, obsah};
        for (const dxf::tags::Vec3& r : {dxf::tags::Vec3{x0, y0, 0}, dxf::tags::Vec3{x1, y0, 0},
                                         dxf::tags::Vec3{x0, y1, 0}, dxf::tags::Vec3{x1, y1, 0}}) {
            const dxf::tags::Vec3 q = m.transform(r);
            p.x0 = std::min(p.x0, q.x), p.y0 = std::min(p.y0, q.y);
            p.x1 = std::max(p.x1, q.x), p.y1 = std::max(p.y1, q.y);
        }
        if (std::isfinite(p.x0) && std::isfinite(p.y0) && std::isfinite(p.x1) && std::isfinite(p.y1))
            out.push_back(std::move(p));
    }
    // A hidden reference hides the texts its block draws (and its
    // attributes): each stands where the reference places it. One level:
    // the texts of a part's own block.
    const auto* v = e.as<dxf::entities::Insert>();
    const dxf::entities::BlockLayout* blok_vlozenia = v ? v->block() : nullptr;
    if (!blok_vlozenia || blok_vlozenia->is_modelspace_block() || blok_vlozenia->layout()) return;
    dxf::geom::Matrix44 vlozenie;
    try {
        vlozenie = v->matrix44();
    } catch (const std::exception&) {
        return;  // a reference that cannot be placed places nothing
    }
    const QString za_blokom = u" bloku „"_s + v->name() + u"“"_s + opis.mid(opis_prvku(e).size());
    const auto text_bloku = [&](const dxf::entities::Entity& a, const dxf::geom::Matrix44& mb) {
        if (a.type() != T::Text && a.type() != T::MText && a.type() != T::Attrib) return;
        dxf::tags::Vec3 bod;
        try {
            bod = dxf::tools::text_point(a);
        } catch (const ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            return;
        }
        for (const dxf::geom::Matrix44& m : kde) {
            const dxf::tags::Vec3 q = (mb * m).transform(bod);
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
            SkrytyPrvok p;
            p.obsah = dxf::entities::shown_text(a);
            p.opis = u"text „"_s + base::py::split(p.obsah).join(u' ') + u"“ (x "_s + cislo(q.x) + u", y "_s +
                     cislo(q.y) + u")"_s + za_blokom;
            p.text = p.v_bloku = true;
            p.x0 = p.x1 = q.x;
            p.y0 = p.y1 = q.y;
            out.push_back(std::move(p));
        }
    };
    for (const dxf::entities::Entity* a : *blok_vlozenia) text_bloku(*a, vlozenie);
    for (const dxf::entities::Entity* a : v->attribs()) text_bloku(*a, dxf::geom::Matrix44());
}

}  // namespace

void ako_vytlaceny(dxf::entities::Document& doc) {
    using namespace Qt::StringLiterals;
    if (!ma_appid_bocad(doc)) dxf::tools::one_polyline_form(doc);
    dxf::tools::face_viewer(doc);
    QStringList netlacene;
    std::vector<SkrytyPrvok> skryte_prvky;
    const std::vector<dxf::tools::UnprintedEntity> skryte_entity = dxf::tools::unprinted(doc);
    const Umiestnenia umiestnenia = skryte_entity.empty() ? Umiestnenia() : umiestnenia_blokov(doc);
    for (const dxf::tools::UnprintedEntity& u : skryte_entity) {
        QString preco;
        switch (u.why) {
            case dxf::tools::Unprinted::Frozen: preco = u"na zmrazenej vrstve „"_s + u.layer + u"“"_s; break;
            case dxf::tools::Unprinted::Off: preco = u"na vypnutej vrstve „"_s + u.layer + u"“"_s; break;
            case dxf::tools::Unprinted::NoPlot:
                preco = u"na vrstve „"_s + u.layer + u"“, ktorej tlač je vypnutá"_s;
                break;
            case dxf::tools::Unprinted::Invisible: preco = u"s príznakom neviditeľnosti (skupina 60)"_s; break;
            case dxf::tools::Unprinted::Defpoints: preco = u"na vrstve „"_s + u.layer + u"“, ktorá sa netlačí"_s; break;
        }
        const QString opis = opis_prvku(*u.entity) + v_bloku(u.space) + u" "_s + preco;
        netlacene << opis;
        skryty_prvok(*u.entity, u.space, opis, umiestnenia, doc, skryte_prvky);
    }
    // Measured first, then taken out: a block's hidden entities stand where
    // the references placing it stand, hidden or not.
    for (const dxf::tools::UnprintedEntity& u : skryte_entity) u.space->delete_entity(u.entity);
    if (!skryte_prvky.empty()) doc.set_attr(VLB_SKRYTE_PRVKY, std::move(skryte_prvky));
    // A multileader draws its content where it stands: its text is a text of
    // its space (an MTEXT there), its block a reference of its space placed
    // there with the attributes the multileader gives it, for every reader
    // of the sheet's texts and drawing alike; its leader, like a LEADER's,
    // is no item of a part.
    for (dxf::entities::BlockLayout* b : doc.blocks())
        for (const dxf::entities::Entity* e : b->snapshot()) {
            if (e->type() != dxf::entities::TypeId::MultiLeader) continue;
            try {
                for (std::unique_ptr<dxf::entities::Entity>& v : dxf::tools::virtual_entities(*e))
                    if (v->type() == dxf::entities::TypeId::MText || v->type() == dxf::entities::TypeId::Text ||
                        v->type() == dxf::entities::TypeId::Insert)
                        b->add_entity(std::move(v));
            } catch (const std::exception&) {
                netlacene << opis_prvku(*e) + v_bloku(b) + u" sa nedá prečítať (obsah odkazu)"_s;
            }
        }
    // An attribute flagged invisible (group 70, bit 1) is no text of the
    // printed sheet: the block's exploding leaves it out, named here. It and
    // a constant attribute of a placed block (group 70, bit 2: its value
    // stands in the block's definition, no reference repeats it) are still
    // data the file states, kept for the readers that read them by their
    // tag. A constant attribute is drawn by every reference of its block as
    // well: each reference gets it as an attribute of its own where the
    // reference draws it (one flagged invisible too, or one the reference
    // cannot draw, stretched, excepted), so that every reader reads it as a
    // text of that reference.
    std::vector<SkrytyAtribut> skryte;
    for (dxf::entities::BlockLayout* b : doc.blocks())
        for (dxf::entities::Entity* e : b->snapshot())
            if (auto* v = e->as<dxf::entities::Insert>()) {
                const dxf::entities::BlockLayout* d = doc.blocks().get(v->name());
                if (d && d != b)
                    for (const dxf::entities::Entity* a : *d)
                        if (a->type() == dxf::entities::TypeId::AttDef && (a->dxf().get_int("flags", 0) & 2)) {
                            ukaz_konstantny(*v, *a);
                            skryte.push_back({a->dxf().get_str("tag"), a->dxf().get_str("text"),
                                              u"konštantný atribút (ATTDEF) bloku „"_s + v->name() + u"“"_s,
                                              v->dxf().get_vec3("insert").x, v->dxf().get_vec3("insert").y, v->handle(),
                                              b->is_modelspace_block() ? QString() : b->name()});
                        }
                for (const dxf::entities::Entity* a : v->attribs())
                    if (a->dxf().get_int("flags", 0) & 1) {
                        netlacene << u"atribút (ATTRIB) „"_s + a->dxf().get_str("tag") + u"“ s textom „"_s +
                                         a->dxf().get_str("text") + u"“ bloku „"_s + v->name() + u"“"_s + v_bloku(b) +
                                         u" s príznakom neviditeľnosti (skupina 70)"_s;
                        const dxf::tags::Vec3 p = a->dxf().get_vec3("insert");
                        skryte.push_back({a->dxf().get_str("tag"), a->dxf().get_str("text"),
                                          u"neviditeľný atribút (ATTRIB) bloku „"_s + v->name() + u"“"_s, p.x, p.y,
                                          v->handle(), b->is_modelspace_block() ? QString() : b->name()});
                    }
            }
    if (!skryte.empty()) doc.set_attr(VLB_SKRYTE_ATRIBUTY, std::move(skryte));
    // A table draws its cells where it stands: the texts and lines of its
    // block are texts and lines of its space, placed as the table places its
    // block, for every reader of the sheet's texts and drawing alike (a row
    // of a parts table stored so reads as a drawn row, its lines as the
    // grid); the table gives way to what it draws.
    for (dxf::entities::BlockLayout* b : doc.blocks())
        for (dxf::entities::Entity* e : b->snapshot()) {
            if (e->type() != dxf::entities::TypeId::AcadTable || !e->is_alive()) continue;
            try {
                (void)dxf::tools::explode(*e);
            } catch (const std::exception&) {
                netlacene << opis_prvku(*e) + v_bloku(b) + u" sa nedá prečítať (obsah tabuľky)"_s;
            }
        }
    // A circle, arc or ellipse out of the drawing plane is seen edge-on or
    // foreshortened: no hole and no outline of the sheet.
    for (dxf::entities::BlockLayout* b : doc.blocks())
        for (dxf::entities::Entity* e : b->snapshot()) {
            const dxf::entities::TypeId t = e->type();
            if (t != dxf::entities::TypeId::Circle && t != dxf::entities::TypeId::Arc &&
                t != dxf::entities::TypeId::Ellipse)
                continue;
            if (dxf::tools::in_drawing_plane(*e)) continue;
            const dxf::tags::Vec3 n = e->dxf().get_vec3("extrusion", {0, 0, 1});
            netlacene << opis_prvku(*e) + v_bloku(b) + u" stojí mimo roviny výkresu (vysunutie "_s +
                             base::py::qfmt_g(base::py::round(n.x, 3)) + u", "_s +
                             base::py::qfmt_g(base::py::round(n.y, 3)) + u", "_s +
                             base::py::qfmt_g(base::py::round(n.z, 3)) + u")"_s;
            b->delete_entity(e);
        }
    if (!netlacene.isEmpty()) doc.set_attr(VLB_NETLACENE, netlacene);
    // What draws nothing: no reader takes it, and none may tell a sheet by
    // it (a thick dot of no length among a flame-cut file's lines).
    QStringList bez_rozmeru;
    for (dxf::entities::BlockLayout* b : doc.blocks())
        for (dxf::entities::Entity* e : b->snapshot())
            if (const std::optional<QString> co = bez_rozmeru_prvku(*e)) {
                bez_rozmeru << *co + v_bloku(b);
                b->delete_entity(e);
            }
    if (!bez_rozmeru.isEmpty()) doc.set_attr(VLB_BEZ_ROZMERU, bez_rozmeru);
    // An item drawn twice over is one item for every reader.
    QStringList dvakrat;
    for (dxf::entities::BlockLayout* b : doc.blocks()) dvakrat << bez_dvojitych(*b);
    if (!dvakrat.isEmpty()) doc.set_attr(VLB_DVAKRAT, dvakrat);
    QStringList odkazy;
    for (const dxf::entities::BlockLayout* b : doc.blocks()) {
        const dxf::entities::Entity* blk = b->block_entity();
        if (!blk || !(blk->dxf().get_int("flags", 0) & (4 | 8))) continue;
        const QString cesta = blk->dxf().get_str("xref_path");
        odkazy << u"„"_s + b->name() + u"“"_s + (cesta.isEmpty() ? QString() : u" zo súboru „"_s + cesta + u"“"_s);
    }
    if (!odkazy.isEmpty()) doc.set_attr(VLB_VONKAJSIE_ODKAZY, odkazy);
}

namespace {

// The kinds of entity the in-place transformation moves with their block.
bool presunie_sa(dxf::entities::TypeId t) {
    using T = dxf::entities::TypeId;
    switch (t) {
        case T::Line:
        case T::Point:
        case T::Circle:
        case T::Arc:
        case T::Ellipse:
        case T::Spline:
        case T::Helix:
        case T::LWPolyline:
        case T::Polyline:
        case T::Solid:
        case T::Trace:
        case T::Face3d:
        case T::Text:
        case T::Attrib:
        case T::AttDef:
        case T::Shape:
        case T::MText:
        case T::Insert:
        case T::Hatch:
        case T::MPolygon:
        case T::Dimension:
        case T::ArcDimension:
        case T::LargeRadialDimension:
        case T::Leader:
        case T::MultiLeader:
        case T::MLine:
        case T::Image:
        case T::Wipeout:
        case T::XLine:
        case T::Ray: return true;
        default: return false;
    }
}

// Whether reference `v` can carry the entities `obsah` of its block to where
// it draws them: one placement (no MINSERT array), turning and scaling
// alike in every direction without mirroring, every entity of a kind that
// moves and keeping its shape. Each entity is moved as a copy first: a block
// none of whose entities refuses the move is moved whole, any other stays
// whole as stored.
bool da_sa_presunut(const dxf::entities::Insert& v, const std::vector<dxf::entities::Entity*>& obsah) {
    if (v.is_multi()) return false;
    const dxf::geom::Matrix44 m = v.matrix44();
    const dxf::tools::OcsTransform t(dxf::tags::Vec3{0, 0, 1}, m);
    if (!(t.conformal && !t.mirrored && std::isfinite(t.scale) && t.scale > 0)) return false;
    for (const dxf::entities::Entity* e : obsah)
        if (!presunie_sa(e->type()) || !dxf::tools::keeps_shape(*e, m)) return false;
    for (const dxf::entities::Entity* e : obsah) {
        try {
            const std::unique_ptr<dxf::entities::Entity> kopia = e->copy();
            dxf::tools::transform(*kopia, m);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

// How deep blocks placed inside blocks are read through, and how many
// entities the copies of blocks placed several times may add per entity of
// the file: a file nesting deeper, or repeating a block more, keeps the
// rest as stored.
constexpr int HLBKA_VNORENIA = 32;
constexpr std::size_t KOPII_NA_PRVOK = 8;

// A reference of the model space placed at the origin, unscaled and
// unturned, to a block placed by it alone that holds nothing but
// references (a sheet, or a view, grouped into one block): its references
// stand in the model space in its place, as the sheet draws them; so on
// down, bounded.
using Odkazov = std::unordered_map<const dxf::entities::BlockLayout*, int>;

// How many references place each block, in every layout and block.
Odkazov pocty_odkazov(const dxf::entities::Document& doc) {
    Odkazov odkazov;
    for (const dxf::entities::BlockLayout* b : doc.blocks())
        for (const dxf::entities::Entity* e : *b)
            if (const auto* v = e->as<dxf::entities::Insert>())
                if (const dxf::entities::BlockLayout* c = v->block()) ++odkazov[c];
    return odkazov;
}

// The block that reference `v` places, where it is a group: placed by `v`
// alone (or, `jedina` false, by other references too; one placement, no
// attributes of its own), none of the sheet's objects and holding nothing
// but references; null otherwise.
const dxf::entities::BlockLayout* skupina(const dxf::entities::Insert& v, const Odkazov& odkazov,
                                          const ObjektHarku& objekt, bool jedina = true) {
    const dxf::entities::BlockLayout* b = v.block();
    if (!b || !v.attribs().empty() || v.is_multi() || b->is_modelspace_block() || b->layout()) return nullptr;
    if (objekt && objekt(*b)) return nullptr;
    if (const auto it = odkazov.find(b); it == odkazov.end() || (jedina ? it->second != 1 : it->second < 1))
        return nullptr;
    bool nieco = false;
    for (const dxf::entities::Entity* x : *b) {
        if (x->type() != dxf::entities::TypeId::Insert) return nullptr;
        nieco = true;
    }
    return nieco ? b : nullptr;
}

void zdvihni_skupiny(dxf::entities::Document& doc, Odkazov& odkazov, const ObjektHarku& objekt) {
    using dxf::entities::Entity;
    using dxf::entities::Insert;
    for (int hlbka = 0; hlbka < HLBKA_VNORENIA; ++hlbka) {
        bool zmena = false;
        for (Entity* e : doc.modelspace().snapshot()) {
            auto* v = e->as<Insert>();
            if (!v || !v->matrix44().is_identity(1e-12)) continue;
            const dxf::entities::BlockLayout* b = skupina(*v, odkazov, objekt);
            if (!b) continue;
            const std::vector<Entity*> obsah = b->snapshot();
            for (const Entity* x : obsah) doc.modelspace().add_entity(x->copy());
            doc.modelspace().delete_entity(v);
            odkazov[b] = 0;
            zmena = true;
        }
        if (!zmena) return;
    }
}

// A reference inside a block placed in the sheet to a block of drawn
// entities (one hole's circle placed at every hole, wherever the block
// holding it was moved to): the block's entities drawn in its place, each
// where this reference shows it, as the block holding it then draws them.
// Blocks of blocks so placed follow, bounded; a placement that would mirror
// or change a shape, and a block of attributes (a symbol stating data of
// its own), stay as stored.
void rozloz_vnorene(dxf::entities::Document& doc, Odkazov& odkazov, const ObjektHarku& objekt) {
    using dxf::entities::BlockLayout;
    using dxf::entities::Entity;
    using dxf::entities::Insert;
    std::size_t prvkov = 0;
    for (const BlockLayout* b : doc.blocks()) prvkov += b->size();
    std::size_t zvysok = KOPII_NA_PRVOK * prvkov;
    for (int hlbka = 0; hlbka < HLBKA_VNORENIA; ++hlbka) {
        bool zmena = false;
        for (BlockLayout* b : doc.blocks()) {
            if (b->is_modelspace_block() || b->layout() || odkazov[b] < 1) continue;
            // A group left placed several times keeps its objects whole:
            // drawn into it, a part would be no part of the sheet.
            if (!(objekt && objekt(*b))) {
                bool len_odkazy = true;
                for (const Entity* x : *b) len_odkazy = len_odkazy && x->type() == dxf::entities::TypeId::Insert;
                if (len_odkazy) continue;
            }
            for (Entity* e : b->snapshot()) {
                auto* v = e->as<Insert>();
                if (!v || !v->attribs().empty()) continue;
                BlockLayout* c = v->block();
                if (!c || c == b || c->is_modelspace_block() || c->layout()) continue;
                if (const Entity* blk = c->block_entity(); blk && (blk->dxf().get_int("flags", 0) & (4 | 8))) continue;
                const std::vector<Entity*> obsah = c->snapshot();
                // Only a block of drawn entities: one holding references
                // waits until they are drawn in it.
                if (obsah.empty() || obsah.size() > zvysok ||
                    std::any_of(obsah.begin(), obsah.end(),
                                [](const Entity* x) {
                                    return x->type() == dxf::entities::TypeId::Insert ||
                                           x->type() == dxf::entities::TypeId::AttDef;
                                }) ||
                    !da_sa_presunut(*v, obsah))
                    continue;
                const dxf::geom::Matrix44 m = v->matrix44();
                for (const Entity* x : obsah) {
                    std::unique_ptr<Entity> kopia = x->copy();
                    dxf::tools::transform_placed(*kopia, m);
                    b->add_entity(std::move(kopia));
                }
                zvysok -= obsah.size();
                b->delete_entity(v);
                --odkazov[c];
                zmena = true;
            }
        }
        if (!zmena) return;
    }
}

}  // namespace

void bloky_na_miesto(dxf::entities::Document& doc, const ObjektHarku& objekt) {
    using namespace Qt::StringLiterals;
    using dxf::entities::BlockLayout;
    using dxf::entities::Entity;
    using dxf::entities::Insert;
    std::lock_guard<std::recursive_mutex> zamok(zamok_dokumentu(doc));
    Odkazov odkazov = pocty_odkazov(doc);
    std::vector<Insert*> rad;
    for (Entity* e : doc.modelspace())
        if (auto* v = e->as<Insert>()) rad.push_back(v);
    std::unordered_set<const BlockLayout*> hotove;
    // Whether a placement shows its block mirrored, as the sheet is seen.
    const auto zrkadli = [](const dxf::geom::Matrix44& m) {
        const dxf::tags::Vec3 ux = m.ux(), uy = m.uy();
        return ux.x * uy.y - ux.y * uy.x < 0;
    };
    QStringList zrkadlove;
    while (!rad.empty()) {
        Insert* v = rad.back();
        rad.pop_back();
        BlockLayout* b = v->block();
        if (!b || odkazov[b] != 1 || !hotove.insert(b).second || b->is_modelspace_block() || b->layout()) continue;
        if (const Entity* blk = b->block_entity(); blk && (blk->dxf().get_int("flags", 0) & (4 | 8))) continue;
        const dxf::geom::Matrix44 m = v->matrix44();
        // A group the sheet shows mirrored: its objects, read as shown, are
        // the mirror image of what the export drew.
        if (zrkadli(m) && skupina(*v, odkazov, objekt))
            zrkadlove << u"skupina blokov „"_s + b->name() + u"“ vložená zrkadlovo"_s;
        const auto na_pociatok = [&] {
            v->dxf().set("insert", dxf::tags::Vec3{0, 0, 0});
            for (const char* k : {"xscale", "yscale", "zscale"}) v->dxf().set(k, 1.0);
            v->dxf().set("rotation", 0.0);
            v->dxf().set("extrusion", dxf::tags::Vec3{0, 0, 1});
            if (Entity* blk = b->block_entity()) blk->dxf().set("base_point", dxf::tags::Vec3{0, 0, 0});
        };
        // A placement that moves nothing (a full turn, a shift below the
        // precision of any figure) is written as the origin's.
        if (!v->is_multi() && m.is_identity(1e-12)) na_pociatok();
        const std::vector<Entity*> obsah = b->snapshot();
        const bool da_sa = !m.is_identity(1e-12) && da_sa_presunut(*v, obsah);
        if (da_sa) {
            for (Entity* e : obsah) dxf::tools::transform_placed(*e, m);
            na_pociatok();
        }
        // A reference inside: placed by its own matrix within the block as
        // the sheet now holds it.
        for (Entity* e : obsah)
            if (auto* w = e->as<Insert>()) rad.push_back(w);
    }
    zdvihni_skupiny(doc, odkazov, objekt);
    rozloz_vnorene(doc, odkazov, objekt);
    // A group the model space still places stands as stored: its objects
    // may be read twice, mirrored or off where the sheet shows them, so it
    // is named.
    QStringList skupiny = zrkadlove;
    for (const Entity* e : doc.modelspace()) {
        const auto* v = e->as<Insert>();
        const BlockLayout* b = v ? v->block() : nullptr;
        if (!b || b->is_modelspace_block() || b->layout() || (objekt && objekt(*b)) || b->size() == 0) continue;
        bool len_odkazy = true;
        for (const Entity* x : *b) len_odkazy = len_odkazy && x->type() == dxf::entities::TypeId::Insert;
        if (!len_odkazy) continue;
        const int n = odkazov[b];
        const QString preco = v->is_multi()            ? u"vložená ako pole (MINSERT)"_s
                              : zrkadli(v->matrix44()) ? u"vložená zrkadlovo"_s
                              : n > 1                  ? u"vložená "_s + QString::number(n) + u"×"_s
                                      : u"vložená tak, že sa jej obsah na miesto vloženia presunúť nedá"_s;
        const QString opis = u"skupina blokov „"_s + b->name() + u"“ "_s + preco;
        if (!skupiny.contains(opis)) skupiny << opis;
    }
    if (!skupiny.isEmpty()) doc.set_attr(VLB_SKUPINY_NA_MIESTE, skupiny);
}

std::vector<const dxf::entities::Entity*> odkazy_modelu(const dxf::entities::Document& doc, const ObjektHarku& objekt) {
    const Odkazov odkazov = pocty_odkazov(doc);
    // A group placed several times gives its references at each placement,
    // within as many references in all as the file's entities allow.
    std::size_t zvysok = 0;
    for (const dxf::entities::BlockLayout* b : doc.blocks()) zvysok += b->size();
    zvysok *= KOPII_NA_PRVOK;
    std::vector<const dxf::entities::Entity*> out;
    // (reference, depth), the model space's first, each group's in its place.
    std::vector<std::pair<const dxf::entities::Entity*, int>> rad;
    const std::vector<dxf::entities::Entity*> model = doc.modelspace().snapshot();
    for (auto it = model.rbegin(); it != model.rend(); ++it) rad.emplace_back(*it, 0);
    while (!rad.empty()) {
        const auto [e, hlbka] = rad.back();
        rad.pop_back();
        const auto* v = e->as<dxf::entities::Insert>();
        const dxf::entities::BlockLayout* b =
            v && hlbka < HLBKA_VNORENIA ? skupina(*v, odkazov, objekt, false) : nullptr;
        if (!b || b->size() > zvysok) {
            if (v) out.push_back(e);
            continue;
        }
        zvysok -= b->size();
        const std::vector<dxf::entities::Entity*> obsah = b->snapshot();
        for (auto it = obsah.rbegin(); it != obsah.rend(); ++it) rad.emplace_back(*it, hlbka + 1);
    }
    return out;
}

std::map<std::string, int> _vyrad_neznamy_typ(dxf::entities::Document& doc) {
    std::map<std::string, int> pocty;
    auto vycisti = [&](dxf::entities::BaseLayout& space) {
        for (dxf::entities::Entity* e : space.snapshot()) {
            if (e->dxf().supports("layer")) continue;
            ++pocty[std::string(e->dxftype())];
            space.delete_entity(e);
        }
    };
    vycisti(doc.modelspace());
    for (dxf::entities::BlockLayout* b : doc.blocks()) vycisti(*b);
    return pocty;
}

namespace {

// The explosions of the shared document replayed on a fresh reading.
void ako_zdielany(dxf::entities::Document& doc, const QString& path) {
    std::optional<std::vector<RozlozeneVlozenie>> v;
    std::optional<RamecTextov> ramec;
    try {
        const Kluc k = kluc(path);
        v = ROZLOZENE_VLOZENIA().get(k);
        ramec = RAMCE_TEXTOV().get(k);
    } catch (const base::IOError&) {
        return;  // a file gone since its reading has no explosions to replay
    }
    if (v && !v->empty()) rozloz_ako_zdielany(doc, *v);
    if (ramec) otoc_z_ramca(doc, *ramec);
}

}  // namespace

std::unique_ptr<dxf::entities::Document> cerstvy_doc(const QString& path) {
    std::unique_ptr<dxf::entities::Document> doc = citaj_subor(path).doc;
    poistka::skontroluj(*doc, path);
    (void)_kresba_z_rozlozenia(*doc);
    (void)_texty_z_rozlozenia(*doc);
    ako_zdielany(*doc, path);
    return doc;
}

MapaBehu<std::vector<RozlozeneVlozenie>>& ROZLOZENE_VLOZENIA() {
    static MapaBehu<std::vector<RozlozeneVlozenie>> m;
    return m;
}

MapaBehu<RamecTextov>& RAMCE_TEXTOV() {
    static MapaBehu<RamecTextov> m;
    return m;
}

void otoc_z_ramca(dxf::entities::Document& doc, const RamecTextov& r) {
    // The texts' line D and the way their letters stand U, exactly; the
    // turn takes D to +x and U to +y.
    static constexpr int COS[4] = {1, 0, -1, 0}, SIN[4] = {0, 1, 0, -1};
    const int q = (r.uhol / 90) & 3;
    const double dx = COS[q], dy = SIN[q];
    const double ux = r.zrkadlo ? dy : -dy, uy = r.zrkadlo ? -dx : dx;
    const dxf::geom::Matrix44 m =
        dxf::geom::Matrix44::ucs(dxf::tags::Vec3{dx, ux, 0}, dxf::tags::Vec3{dy, uy, 0}, dxf::tags::Vec3{0, 0, 1});
    for (dxf::entities::Entity* e : doc.modelspace().snapshot()) {
        try {
            // A linear dimension's direction turns with it.
            if (e->dxftype() == "DIMENSION" && (e->dxf().get_int("dimtype", 0) & 15) == 0 && !e->dxf().has("angle"))
                e->dxf().set("angle", dxf::tags::Value(0.0));
            dxf::tools::transform(*e, m);
        } catch (const ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            // An entity the library cannot turn stays where it is.
        }
    }
    doc.set_attr(VLB_RAMEC_TEXTOV, r);
}

bool ma_appid_bocad(const dxf::entities::Document& doc) {
    try {
        for (const dxf::entities::Entity* e : doc.appids())
            if (e->dxf().get_str("name") == BOCAD_APPID) return true;
    } catch (const base::Error&) {
        // a table that cannot be read registers nothing
    }
    return false;
}

bool vrstva_dielov_bocad(const QString& vrstva) { return vrstva.startsWith(QLatin1String("3_Teile")); }

std::optional<QString> zrkadlove_vlozenie(const dxf::entities::Entity& e) {
    using namespace Qt::StringLiterals;
    // One negative factor, or an extrusion against the view, mirrors the
    // block.
    const double sx = e.dxf().get_double("xscale", 1.0), sy = e.dxf().get_double("yscale", 1.0);
    const bool proti = e.dxf().get_vec3("extrusion", dxf::tags::Vec3{0, 0, 1}).z < 0;
    if (((sx < 0) != (sy < 0)) == proti || !std::isfinite(sx) || !std::isfinite(sy)) return std::nullopt;
    return u"blok „"_s + e.dxf().get_str("name") + u"“ vložený zrkadlovo (mierka x "_s + base::py::qfmt_g(sx) +
           u", y "_s + base::py::qfmt_g(sy) + (proti ? u", vysunutie -Z"_s : QString()) + u")"_s;
}

namespace {

// Whether a block placed at factors of two sizes shows on the sheet the
// shapes it draws: lines, straight polylines, ellipses, splines, points and
// texts follow any stretch and stay what they are (an ellipse drawn so that
// the placement makes it a circle is a circle on the sheet). A circle or an
// arc (a polyline's bulge too) turns into an ellipse, a dimension cannot
// follow at all and a nested block is stretched in turn: the sheet then
// shows what the block does not draw.
bool natiahnutie_verne(const dxf::entities::Entity& e) {
    const auto* ins = e.as<dxf::entities::Insert>();
    dxf::entities::BlockLayout* blok = ins ? ins->block() : nullptr;
    if (!blok) return false;
    using T = dxf::entities::TypeId;
    for (const dxf::entities::Entity* p : blok->snapshot()) {
        if (!p) continue;
        switch (p->type()) {
            case T::Line:
            case T::Ellipse:
            case T::Spline:
            case T::Point:
            case T::Text:
            case T::MText:
            case T::AttDef: continue;
            case T::LWPolyline: {
                const auto* lw = p->as<dxf::entities::LWPolyline>();
                if (!lw || p->dxf().get_double("const_width", 0.0) != 0.0) return false;
                for (const auto& v : lw->vertices())
                    if (v.bulge != 0 || v.start_width != 0 || v.end_width != 0) return false;
                continue;
            }
            default: return false;
        }
    }
    return true;
}

}  // namespace

std::vector<dxf::entities::Entity*> rozloz_vlozenie(dxf::entities::Entity& e, PoznamkyRozlozenia& p, bool peciatka) {
    using namespace Qt::StringLiterals;
    // A factor of 0 would draw the block as a point: it is read at the
    // other factor's size (or 1), and the parts are told so.
    const double sx = e.dxf().get_double("xscale", 1.0), sy = e.dxf().get_double("yscale", 1.0);
    if ((sx == 0.0 || sy == 0.0) && std::isfinite(sx) && std::isfinite(sy)) {
        const double nahrada = sx != 0.0 ? std::fabs(sx) : sy != 0.0 ? std::fabs(sy) : 1.0;
        const QString n = u"blok „"_s + e.dxf().get_str("name") + u"“ vložený v mierke x "_s + base::py::qfmt_g(sx) +
                          u", y "_s + base::py::qfmt_g(sy) + u" čítaný v mierke "_s + base::py::qfmt_g(nahrada);
        if (!p.nulove.contains(n)) p.nulove << n;
        if (sx == 0.0) e.dxf().set("xscale", nahrada);
        if (sy == 0.0) e.dxf().set("yscale", nahrada);
    }
    // A mirrored placement: its part is read as drawn, which may be the
    // mirror image of the piece meant.
    if (const std::optional<QString> z = zrkadlove_vlozenie(e); z && !p.zrkadlove.contains(*z)) p.zrkadlove << *z;
    // Factors of two sizes stretch the drawing; a turn off the axes leaves a
    // part's box no size of it. Both are noted for the readers to name. A
    // reference put in the drawing by a stretched one is stretched with it.
    const QString handle = e.handle();
    std::optional<size_t> natiahnuty;
    if (const auto it = p.v_nerovnakom.find(handle); it != p.v_nerovnakom.end()) natiahnuty = it->second;
    {
        const double ax = std::fabs(e.dxf().get_double("xscale", 1.0)),
                     ay = std::fabs(e.dxf().get_double("yscale", 1.0));
        if (std::isfinite(ax) && std::isfinite(ay) && ax > 0 && ay > 0 &&
            std::fabs(ax - ay) > 1e-9 * std::max(ax, ay) && !natiahnutie_verne(e)) {
            const QString n = u"blok „"_s + e.dxf().get_str("name") + u"“ vložený v nerovnakej mierke (x "_s +
                              base::py::qfmt_g(e.dxf().get_double("xscale", 1.0)) + u", y "_s +
                              base::py::qfmt_g(e.dxf().get_double("yscale", 1.0)) + u")"_s;
            if (!p.nerovnake.contains(n)) p.nerovnake << n;
            if (!natiahnuty) {
                natiahnuty = p.nerovnake_prvky.size();
                p.nerovnake_prvky.push_back({n, {handle}});
                p.v_nerovnakom.emplace(handle, *natiahnuty);
            }
        }
        const double uhol = e.dxf().get_double("rotation", 0.0);
        const double zvysok = std::isfinite(uhol) ? std::fmod(std::fabs(uhol), 90.0) : 0.0;
        if (zvysok > 1e-6 && zvysok < 90.0 - 1e-6) {
            const QString n = u"blok „"_s + e.dxf().get_str("name") + u"“ vložený otočený o "_s +
                              base::py::qfmt_g(base::py::round(uhol, 3)) + u"°"_s;
            if (!p.otocene.contains(n)) p.otocene << n;
        }
    }
    // The attributes the explosion turns into texts (the visible ones, as it
    // does), each text kept with its attribute's tag.
    struct Atribut {
        QString tag, text;
        dxf::tags::Vec3 bod;
        bool vzaty = false;
    };
    std::vector<Atribut> atributy;
    if (const auto* ins = e.as<dxf::entities::Insert>())
        for (const dxf::entities::Entity* a : ins->attribs())
            if (a && !(a->dxf().get_int("flags", 0) & 1) && !a->dxf().get_str("tag").isEmpty())
                atributy.push_back({a->dxf().get_str("tag"), a->dxf().get_str("text"), a->dxf().get_vec3("insert")});
    try {
        std::vector<dxf::entities::Entity*> nove = dxf::tools::explode(e);
        if (natiahnuty)
            for (const dxf::entities::Entity* n : nove) {
                p.nerovnake_prvky[*natiahnuty].second.push_back(n->handle());
                p.v_nerovnakom.emplace(n->handle(), *natiahnuty);
            }
        if (peciatka)
            for (const dxf::entities::Entity* n : nove)
                if (n->type() == dxf::entities::TypeId::Text || n->type() == dxf::entities::TypeId::MText)
                    p.texty_peciatok.push_back(n->handle());
        if (!atributy.empty())
            for (const dxf::entities::Entity* n : nove) {
                if (n->type() != dxf::entities::TypeId::Text) continue;
                const QString text = n->dxf().get_str("text");
                const dxf::tags::Vec3 bod = n->dxf().get_vec3("insert");
                for (Atribut& a : atributy)
                    if (!a.vzaty && a.text == text && a.bod == bod) {
                        a.vzaty = true;
                        p.atributy.emplace_back(n->handle(), a.tag);
                        break;
                    }
            }
        return nove;
    } catch (const ChybaZlozitosti&) {
        throw;
    } catch (const std::exception& ex) {
        qDebug("blok sa nerozložil: %s", ex.what());
        return {};
    }
}

void poznac_rozlozenie(dxf::entities::Document& doc, const PoznamkyRozlozenia& p) {
    auto pripoj = [&](std::string_view meno, const QStringList& nove) {
        if (nove.isEmpty()) return;
        QStringList l;
        if (const std::any* a = doc.attr(meno))
            if (const QString* t = std::any_cast<QString>(a); t && !t->isEmpty()) l = t->split(QStringLiteral("; "));
        for (const QString& n : nove)
            if (!l.contains(n)) l << n;
        doc.set_attr(meno, l.join(QStringLiteral("; ")));
    };
    pripoj(VLB_NULOVA_MIERKA, p.nulove);
    pripoj(VLB_ZRKADLOVY_BLOK, p.zrkadlove);
    pripoj(VLB_NEROVNA_MIERKA, p.nerovnake);
    pripoj(VLB_OTOCENY_BLOK, p.otocene);
    if (!p.nerovnake_prvky.empty()) {
        NerovneVlozenia v = nerovne_vlozenia(doc);
        for (const auto& [text, prvky] : p.nerovnake_prvky) v.push_back({text, prvky});
        doc.set_attr(VLB_NEROVNA_MIERKA_PRVKY, std::move(v));
    }
    if (!p.atributy.empty()) {
        using Znacky = std::unordered_map<QString, QString>;
        Znacky z;
        if (const std::any* a = doc.attr(VLB_ATRIBUTY))
            if (const Znacky* t = std::any_cast<Znacky>(a)) z = *t;
        for (const auto& [handle, tag] : p.atributy) z[handle] = tag;
        doc.set_attr(VLB_ATRIBUTY, std::move(z));
    }
    if (!p.texty_peciatok.empty()) {
        std::unordered_set<QString> t;
        if (const std::unordered_set<QString>* a = texty_peciatok(doc)) t = *a;
        t.insert(p.texty_peciatok.begin(), p.texty_peciatok.end());
        doc.set_attr(VLB_TEXTY_PECIATOK, std::move(t));
    }
}

const NerovneVlozenia& nerovne_vlozenia(const dxf::entities::Document& doc) {
    static const NerovneVlozenia ziadne;
    const std::any* a = doc.attr(VLB_NEROVNA_MIERKA_PRVKY);
    const auto* v = a ? std::any_cast<NerovneVlozenia>(a) : nullptr;
    return v ? *v : ziadne;
}

const std::vector<SkrytyPrvok>& skryte_prvky(const dxf::entities::Document& doc) {
    static const std::vector<SkrytyPrvok> ziadne;
    const std::any* a = doc.attr(VLB_SKRYTE_PRVKY);
    const auto* v = a ? std::any_cast<std::vector<SkrytyPrvok>>(a) : nullptr;
    return v ? *v : ziadne;
}

const std::vector<SkrytyAtribut>& skryte_atributy(const dxf::entities::Document& doc) {
    static const std::vector<SkrytyAtribut> ziadne;
    const std::any* a = doc.attr(VLB_SKRYTE_ATRIBUTY);
    const auto* v = a ? std::any_cast<std::vector<SkrytyAtribut>>(a) : nullptr;
    return v ? *v : ziadne;
}

std::vector<SkrytyAtribut> skryte_pocty(const dxf::entities::Document& doc) {
    std::vector<SkrytyAtribut> out;
    for (const SkrytyAtribut& a : skryte_atributy(doc))
        if (tag_poctu(a.tag)) out.push_back(a);
    return out;
}

void skryte_atributy_vyrezu(dxf::entities::Document& doc) {
    if (skryte_atributy(doc).empty()) return;
    std::unordered_set<QString> bloky;  // the blocks a reference of the model space places
    for (const dxf::entities::Entity* e : doc.modelspace())
        if (const auto* i = e->as<dxf::entities::Insert>()) bloky.insert(i->name());
    std::vector<SkrytyAtribut> ostatne;
    for (const SkrytyAtribut& a : skryte_atributy(doc))
        if (a.blok.isEmpty() ? doc.entitydb().get(a.vlozenie) != nullptr : bloky.count(a.blok) > 0)
            ostatne.push_back(a);
    doc.set_attr(VLB_SKRYTE_ATRIBUTY, std::move(ostatne));
}

bool tag_poctu(const QString& tag) { return base::figury::popis_stlpca_poctu(QString(tag).replace(u'_', u' ')); }

QString znenie_atributu(const SkrytyAtribut& a) {
    using namespace Qt::StringLiterals;
    return a.tag + u": "_s + base::py::strip(a.text) + u" ("_s + a.kde + u")"_s;
}

const std::unordered_map<QString, QString>* atributy_rozlozenia(const dxf::entities::Document& doc) {
    const std::any* a = doc.attr(VLB_ATRIBUTY);
    return a ? std::any_cast<std::unordered_map<QString, QString>>(a) : nullptr;
}

const std::unordered_set<QString>* texty_peciatok(const dxf::entities::Document& doc) {
    const std::any* a = doc.attr(VLB_TEXTY_PECIATOK);
    return a ? std::any_cast<std::unordered_set<QString>>(a) : nullptr;
}

void rozloz_ako_zdielany(dxf::entities::Document& doc, const std::vector<RozlozeneVlozenie>& v) {
    PoznamkyRozlozenia p;
    for (const RozlozeneVlozenie& r : v) {
        dxf::entities::Entity* e = doc.entitydb().get(r.handle);
        if (!e || e->dxftype() != "INSERT") continue;
        // The same new handles as in the shared document: its seed then, when
        // no handle of this copy stands at or above it.
        if (r.seed >= doc.handseed()) doc.set_handseed(r.seed);
        (void)rozloz_vlozenie(*e, p, r.peciatka);
    }
    poznac_rozlozenie(doc, p);
}

// ---------------------------------------------------------------------------
// Shared reading

Dokument nacitaj(const QString& path) {
    const Kluc k = kluc(path);
    if (auto hit = DOCS().get(k)) return *hit;

    Citanie c = citaj_pripravene(path);

    // Only a document that went through every step is shared.
    Dokument doc(std::move(c.doc));
    zamok_dokumentu(*doc);
    DOCS().set(k, doc);
    if (c.poznamka) OPRAVENE().set(k, *c.poznamka);
    return doc;
}

Citanie citaj_pripravene(const QString& path) {
    Citanie c = citaj_subor(path, true);
    poistka::skontroluj(*c.doc, path);
    QString poznamka = c.poznamka.value_or(QString());
    const std::map<std::string, int> nezname = _vyrad_neznamy_typ(*c.doc);
    if (!nezname.empty()) {
        long long pocet = 0;
        QStringList typy;
        for (const auto& [typ, n] : nezname) {
            pocet += n;
            typy << QString::fromStdString(typ);
        }
        if (!poznamka.isEmpty()) poznamka += QStringLiteral("; ");
        poznamka += QStringLiteral("výkres obsahuje %1 prvkov neznámeho typu (%2) — preskočené")
                        .arg(pocet)
                        .arg(typy.join(QLatin1Char('/')));
    }
    for (const std::optional<QString>& t : {_kresba_z_rozlozenia(*c.doc), _texty_z_rozlozenia(*c.doc)})
        if (t) {
            if (!poznamka.isEmpty()) poznamka += QStringLiteral("; ");
            poznamka += *t;
        }
    _vyrad_ram_listu(*c.doc);
    ako_zdielany(*c.doc, path);
    c.poznamka = poznamka.isEmpty() ? std::nullopt : std::optional<QString>(poznamka);
    return c;
}

void zabudni(const QString& path) {
    const QString cesta = normalizovana_cesta(path);
    auto tato = [&](const Kluc& k, const auto&) { return k.cesta == cesta; };
    DOCS().erase_if(tato);
    OPRAVENE().erase_if(tato);
    POHLADY().erase_if(tato);
}

// ---------------------------------------------------------------------------
// Paper-space drawings

const std::vector<std::string_view>& _KRESBA() {
    static const std::vector<std::string_view> v = {"LINE",   "LWPOLYLINE", "POLYLINE", "ARC",
                                                    "CIRCLE", "SPLINE",     "ELLIPSE",  "INSERT"};
    return v;
}

const QStringList& _HLADINY_QUENSAR() {
    static const QStringList v = {QStringLiteral("MARKS"), QStringLiteral("DIMENSIONS"), QStringLiteral("TITLES"),
                                  QStringLiteral("LAYOUT"), QStringLiteral("PARTS")};
    return v;
}

const QStringList& _TEXT_QUENSAR() {
    static const QStringList v = {QStringLiteral("PREPARED BY"), QStringLiteral("DRAWING NUMBER"),
                                  QStringLiteral("STRUCTURAL DESIGN BY")};
    return v;
}

namespace {

bool je_kresba(const dxf::entities::Entity* e) {
    const std::string_view t = e->dxftype();
    for (std::string_view k : _KRESBA())
        if (t == k) return true;
    return false;
}

}  // namespace

bool kresba_dielu_v_rozlozeni(const dxf::entities::BaseLayout& l) {
    int kresba = 0;
    bool diel = false;
    for (const dxf::entities::Entity* e : l) {
        if (!e) continue;
        const std::string_view t = e->dxftype();
        if (je_kresba(e)) ++kresba;
        diel = diel || t == "CIRCLE" || t == "ARC" || t == "ELLIPSE" || t == "SPLINE" || t == "DIMENSION";
    }
    return kresba >= MIN_KRESBA_ROZLOZENIA || (kresba > 0 && diel);
}

dxf::entities::Layout* rozlozenie_s_najviac(const dxf::entities::Document& doc,
                                            const std::function<bool(const dxf::entities::Entity&)>& pocita) {
    dxf::entities::Layout* naj = nullptr;
    size_t najviac = 0;
    for (dxf::entities::Layout* l : doc.layouts()) {
        if (!l || l->name() == QLatin1String("Model")) continue;
        size_t n = 0;
        for (const dxf::entities::Entity* e : *l) n += e && pocita(*e) ? 1 : 0;
        if (n > najviac) naj = l, najviac = n;
    }
    return naj;
}

namespace {

// The note naming the entities of layout `l` that could not be carried
// into the model space, none where every one was.
std::optional<QString> neprenesene(const QStringList& prvky, const dxf::entities::Layout& l) {
    using namespace Qt::StringLiterals;
    if (prvky.isEmpty()) return std::nullopt;
    QString t = prvky.mid(0, 8).join(u"; "_s);
    if (prvky.size() > 8) t += u"; a ďalších "_s + QString::number(prvky.size() - 8);
    return u"z rozloženia „"_s + l.name() + u"“ sa do modelspace nepreniesli: "_s + t +
           u" — list ich ukazuje, čítanie ich nemá; overiť"_s;
}

}  // namespace

std::optional<QString> _kresba_z_rozlozenia(dxf::entities::Document& doc) {
    try {
        for (const dxf::entities::Entity* e : doc.modelspace())
            if (je_kresba(e)) return std::nullopt;
        dxf::entities::Layout* najvacsie =
            rozlozenie_s_najviac(doc, [](const dxf::entities::Entity& e) { return je_kresba(&e); });
        if (!najvacsie || !kresba_dielu_v_rozlozeni(*najvacsie)) return std::nullopt;
        dxf::entities::Layout& msp = doc.modelspace();
        QStringList chybne;
        for (dxf::entities::Entity* e : najvacsie->snapshot()) {
            if (e->dxftype() == "VIEWPORT") continue;
            try {
                msp.add_entity(e->copy());
            } catch (const std::exception&) {
                chybne << opis_prvku(*e);
            }
        }
        doc.set_attr(VLB_ROZLOZENIE, najvacsie->name());
        return neprenesene(chybne, *najvacsie);
    } catch (const std::exception&) {
        return std::nullopt;  // what was copied stays; no stamp
    }
}

namespace {

// The viewport of a layout that shows the model (the largest on the paper;
// the layout's own, id 1, shows the paper): the map of the paper onto the
// model space, none where the layout has no such viewport.
std::optional<dxf::geom::Matrix44> papier_na_model(const dxf::entities::Layout& l) {
    const dxf::entities::Entity* naj = nullptr;
    double plocha = 0.0;
    for (const dxf::entities::Entity* e : l.query("VIEWPORT")) {
        const auto& a = e->dxf();
        if (a.get_int("id", 2) == 1) continue;
        const double w = a.get_double("width", 0.0), h = a.get_double("height", 0.0);
        const double vh = a.get_double("view_height", 0.0);
        if (!(w > 0.0 && h > 0.0 && vh > 0.0) || !std::isfinite(w * h) || !std::isfinite(vh)) continue;
        if (!naj || w * h > plocha) naj = e, plocha = w * h;
    }
    if (!naj) return std::nullopt;
    const auto& a = naj->dxf();
    const dxf::tags::Vec3 c = a.get_vec3("center"), vc = a.get_vec3("view_center_point");
    const double s = a.get_double("view_height", 1.0) / a.get_double("height", 1.0);
    if (!std::isfinite(c.x + c.y + vc.x + vc.y + s)) return std::nullopt;
    return dxf::geom::Matrix44::chain({dxf::geom::Matrix44::translate(-c.x, -c.y, 0.0), dxf::geom::Matrix44::scale(s),
                                       dxf::geom::Matrix44::translate(vc.x, vc.y, 0.0)});
}

bool je_text(const dxf::entities::Entity* e) { return e->dxftype() == "TEXT" || e->dxftype() == "MTEXT"; }

}  // namespace

std::optional<QString> _texty_z_rozlozenia(dxf::entities::Document& doc) {
    try {
        bool kresba = false;
        for (const dxf::entities::Entity* e : doc.modelspace()) {
            if (je_text(e)) return std::nullopt;
            if (const auto* i = e->as<dxf::entities::Insert>(); i && !i->attribs().empty()) return std::nullopt;
            kresba = kresba || je_kresba(e);
        }
        if (!kresba || doc.has_attr(VLB_ROZLOZENIE)) return std::nullopt;
        const dxf::entities::Layout* najviac =
            rozlozenie_s_najviac(doc, [](const dxf::entities::Entity& e) { return je_text(&e); });
        if (!najviac) return std::nullopt;
        const std::optional<dxf::geom::Matrix44> m = papier_na_model(*najviac);
        if (!m) return std::nullopt;
        dxf::entities::Layout& msp = doc.modelspace();
        int n = 0;
        QStringList chybne;
        for (dxf::entities::Entity* e : najviac->snapshot()) {
            if (!je_text(e)) continue;
            try {
                std::unique_ptr<dxf::entities::Entity> k = e->copy();
                dxf::tools::transform(*k, *m);
                msp.add_entity(std::move(k));
                ++n;
            } catch (const std::exception&) {
                chybne << opis_prvku(*e);
            }
        }
        if (n == 0) return neprenesene(chybne, *najviac);
        doc.set_attr(VLB_ROZLOZENIE_TEXTY, najviac->name());
        QString t = QStringLiteral(
                        "modelspace nemá text — texty (%1) prevzaté z rozloženia „%2“ cez jeho výrez, "
                        "kde ich list ukazuje")
                        .arg(n)
                        .arg(najviac->name());
        if (const std::optional<QString> c = neprenesene(chybne, *najviac)) t += QStringLiteral("; ") + *c;
        return t;
    } catch (const std::exception&) {
        return std::nullopt;  // what was copied stays
    }
}

namespace {

// The texts a block reference of a layout shows: its visible attributes and
// its block's texts where it places them, as deep as `hlbka`.
void texty_vlozenia(const dxf::entities::Insert& ins, const QString& rozlozenie, const QString& handle, int hlbka,
                    drawing::poistka::Rozpocet& rozpocet, std::vector<TextRozlozenia>& out) {
    for (const dxf::entities::Entity* a : ins.attribs())
        if (a && a->is_alive() && !(a->dxf().get_int("flags", 0) & 1)) {
            const dxf::tags::Vec3 p = dxf::tools::text_point(*a);
            out.push_back({rozlozenie, a, {}, p.x, p.y, dxf::entities::shown_height(*a), handle});
        }
    if (hlbka <= 0 || !ins.block()) return;
    std::vector<std::unique_ptr<dxf::entities::Entity>> virt = dxf::tools::virtual_entities(ins);
    rozpocet.tik(virt.size());
    for (std::unique_ptr<dxf::entities::Entity>& v : virt) {
        if (const auto* vn = v->as<dxf::entities::Insert>()) {
            texty_vlozenia(*vn, rozlozenie, handle, hlbka - 1, rozpocet, out);
            continue;
        }
        if (!je_text(v.get())) continue;
        const dxf::tags::Vec3 p = dxf::tools::text_point(*v);
        const double h = dxf::entities::shown_height(*v);
        std::shared_ptr<const dxf::entities::Entity> k(std::move(v));
        out.push_back({rozlozenie, k.get(), k, p.x, p.y, h, handle});
    }
}

}  // namespace

std::vector<TextRozlozenia> texty_rozlozeni(const dxf::entities::Document& doc) {
    std::vector<TextRozlozenia> out;
    QStringList prevzate;  // read in the model space already
    for (std::string_view a : {VLB_ROZLOZENIE, VLB_ROZLOZENIE_TEXTY})
        if (const std::any* v = doc.attr(a))
            if (const QString* m = std::any_cast<QString>(v)) prevzate << *m;
    drawing::poistka::Rozpocet rozpocet(doc.filename());
    for (const dxf::entities::Layout* l : doc.layouts()) {
        if (!l || l->name() == QLatin1String("Model") || prevzate.contains(l->name())) continue;
        for (const dxf::entities::Entity* e : *l) {
            try {
                if (const auto* i = e->as<dxf::entities::Insert>()) {
                    texty_vlozenia(*i, l->name(), e->handle(), 2, rozpocet, out);
                } else if (je_text(e)) {
                    const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
                    out.push_back({l->name(), e, {}, p.x, p.y, dxf::entities::shown_height(*e), e->handle()});
                }
            } catch (const ChybaZlozitosti&) {
                throw;
            } catch (const std::exception&) {
                // a reference that cannot be expanded gives what it gave so far
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// QUENSAR sheet frame

namespace {

// Upper-case layer names, computed once per distinct name.
class VrstvyVelkymi {
public:
    const QString& operator()(const dxf::entities::Entity* e) {
        const QString vrstva = dxf::tags::to_string(e->dxf().value("layer"));  // AttributeError without a layer
        auto it = cache_.find(vrstva);
        if (it == cache_.end()) it = cache_.insert(vrstva, base::py::upper(vrstva));
        return *it;
    }

private:
    QHash<QString, QString> cache_;
};

struct ChybaAnalyzy : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The grid cell coordinate of a value: value / 0.01 rounded to the nearest
// integer (ties to even). A coordinate that cannot be rounded to an integer
// (not finite, or beyond the exactly representable range) fails the analysis.
long long bunka(double v) {
    const double r = base::py::round_half_even(v / 0.01);
    if (!std::isfinite(r) || std::fabs(r) > 9.0e15) throw ChybaAnalyzy("coordinate out of range");
    return static_cast<long long>(r);
}

struct BunkaHash {
    size_t operator()(const std::pair<long long, long long>& p) const noexcept {
        return std::hash<long long>()(p.first) * 1000003u ^ std::hash<long long>()(p.second);
    }
};

struct Kruh {
    double cx, cy, r;
};

struct Zvisla {
    double x, y0, y1;
    dxf::entities::Entity* e;
};

}  // namespace

void _vyrad_ram_listu(dxf::entities::Document& doc) {
    try {
        dxf::entities::Layout& msp = doc.modelspace();
        const std::vector<dxf::entities::Entity*> entity = msp.snapshot();
        VrstvyVelkymi vrstva;

        // Recognition.
        QSet<QString> vrstvy;
        bool znacka = false;
        for (const dxf::entities::Entity* e : entity) {
            const QString& v = vrstva(e);
            vrstvy.insert(v);
            if (!znacka && e->dxftype() == "TEXT" && v == QLatin1String("LAYOUT")) {
                const QString text = base::py::upper(dxf::entities::shown_text(*e));
                for (const QString& fraza : _TEXT_QUENSAR())
                    if (text.contains(fraza)) znacka = true;
            }
        }
        for (const QString& h : _HLADINY_QUENSAR())
            if (!vrstvy.contains(h)) return;
        if (!znacka) return;

        std::vector<dxf::entities::Entity*> zoznam;
        std::unordered_set<const dxf::entities::Entity*> na_zozname;
        auto pridaj = [&](dxf::entities::Entity* e) {
            if (na_zozname.insert(e).second) zoznam.push_back(e);
        };

        // Frame graphics: everything but texts on LAYOUT and TITLES.
        for (dxf::entities::Entity* e : entity) {
            const QString& v = vrstva(e);
            if ((v == QLatin1String("LAYOUT") || v == QLatin1String("TITLES")) && e->dxftype() != "TEXT" &&
                e->dxftype() != "MTEXT")
                pridaj(e);
        }

        // Centre marks of part-layer circles.
        std::vector<dxf::entities::Entity*> ciary;
        std::unordered_map<std::pair<long long, long long>, std::vector<Kruh>, BunkaHash> mriezka;
        bool su_kruhy = false;
        for (dxf::entities::Entity* e : entity) {
            if (vrstva(e) != QLatin1String("PARTS")) continue;
            if (e->dxftype() == "CIRCLE") {
                const auto* c = e->as<dxf::entities::Circle>();
                const dxf::tags::Vec3 s = c->center();
                mriezka[{bunka(s.x), bunka(s.y)}].push_back({s.x, s.y, c->radius()});
                su_kruhy = true;
            } else if (e->dxftype() == "LINE") {
                ciary.push_back(e);
            }
        }
        if (su_kruhy) {
            for (dxf::entities::Entity* e : ciary) {
                const auto* l = e->as<dxf::entities::Line>();
                const dxf::tags::Vec3 a = l->start(), b = l->end();
                const std::pair<double, double> sondy[2] = {{(a.x + b.x) / 2, a.y}, {a.x, (a.y + b.y) / 2}};
                bool znacka_stredu = false;
                for (const auto& [px, py] : sondy) {
                    const long long gx = bunka(px), gy = bunka(py);
                    for (long long dx = -1; dx <= 1 && !znacka_stredu; ++dx) {
                        for (long long dy = -1; dy <= 1 && !znacka_stredu; ++dy) {
                            auto it = mriezka.find({gx + dx, gy + dy});
                            if (it == mriezka.end()) continue;
                            for (const Kruh& k : it->second) {
                                const bool vodorovna = std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.y - k.cy) < 0.001 &&
                                                       std::fabs((a.x + b.x) / 2 - k.cx) < 0.001 &&
                                                       std::fabs(a.x - b.x) <= 5 * k.r + 1e-6;
                                const bool zvisla = std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.x - k.cx) < 0.001 &&
                                                    std::fabs((a.y + b.y) / 2 - k.cy) < 0.001 &&
                                                    std::fabs(a.y - b.y) <= 5 * k.r + 1e-6;
                                if (vodorovna || zvisla) {
                                    znacka_stredu = true;
                                    break;
                                }
                            }
                        }
                    }
                    if (znacka_stredu) break;
                }
                if (znacka_stredu) pridaj(e);
            }
        }

        // Axis lines between a symmetric pair of shorter vertical lines.
        std::vector<Zvisla> zvisle;
        for (dxf::entities::Entity* e : ciary) {
            if (na_zozname.count(e)) continue;
            const auto* l = e->as<dxf::entities::Line>();
            const dxf::tags::Vec3 a = l->start(), b = l->end();
            if (std::fabs(a.x - b.x) < 1e-6) zvisle.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), e});
        }
        std::stable_sort(zvisle.begin(), zvisle.end(), [](const Zvisla& p, const Zvisla& q) { return p.x < q.x; });
        std::vector<double> xs;
        xs.reserve(zvisle.size());
        for (const Zvisla& z : zvisle) xs.push_back(z.x);
        std::vector<const Zvisla*> lave, prave;
        for (const Zvisla& c : zvisle) {
            const double L = c.y1 - c.y0;
            if (L < 1.0) continue;
            const auto od = std::lower_bound(xs.begin(), xs.end(), c.x - L / 2 - 1e-9) - xs.begin();
            const auto po = std::upper_bound(xs.begin(), xs.end(), c.x + L / 2 + 1e-9) - xs.begin();
            lave.clear();
            prave.clear();
            for (auto i = od; i < po; ++i) {
                const Zvisla& s = zvisle[size_t(i)];
                const double d = std::fabs(s.x - c.x);
                if (0.1 * L <= d && d <= 0.5 * L && s.y0 >= c.y0 - 1e-6 && s.y1 <= c.y1 + 1e-6 &&
                    s.y1 - s.y0 <= 0.6 * L) {
                    if (s.x < c.x) lave.push_back(&s);
                    else if (s.x > c.x)
                        prave.push_back(&s);
                }
            }
            // The right lines are in x order: each left line looks only at
            // those near its mirror position.
            bool os = false;
            for (const Zvisla* l : lave) {
                const double ciel = 2 * c.x - l->x;
                auto it = std::lower_bound(prave.begin(), prave.end(), ciel - 0.03,
                                           [](const Zvisla* z, double v) { return z->x < v; });
                for (; it != prave.end() && (*it)->x <= ciel + 0.03; ++it) {
                    const Zvisla* r = *it;
                    if (std::fabs((c.x - l->x) - (r->x - c.x)) < 0.02 && std::fabs(l->y0 - r->y0) < 0.02 &&
                        std::fabs(l->y1 - r->y1) < 0.02) {
                        os = true;
                        break;
                    }
                }
                if (os) break;
            }
            if (os) pridaj(c.e);
        }

        for (dxf::entities::Entity* e : zoznam) msp.delete_entity(e);
        doc.set_attr(VLB_BEZ_HRUBOK, PravidloHran{QStringLiteral("@hrany"), QStringLiteral("PARTS"), std::nullopt,
                                                  QStringList{QStringLiteral("DIMENSIONS")}});
        doc.set_attr(VLB_QUENSAR, int(zoznam.size()));
    } catch (const std::exception&) {
        // Nothing was deleted before the analysis ended.
    }
}

}  // namespace drawing::diely
