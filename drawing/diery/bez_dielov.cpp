// Diagnosis of a drawing in which no reader found a part.

#include <QFileInfo>
#include <QSet>

#include "drawing/diery/prevod.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities.hpp"
#include "dxf/explode.hpp"

namespace dxf_diery {

namespace {

QString bez_dielov_u8(const char* s) { return QString::fromUtf8(s); }

QString bez_dielov_vrstva(const dxf::Entity& e) { return e.dxf().get_str("layer"); }

}  // namespace

const QString POZNAMKA_ROZLOZENA = QStringLiteral("kresba celá v bloku — rozložená a čítaná ako plochý výkres");
const QString NEROZPOZNANY_FORMAT = QStringLiteral("nerozpoznaný formát výkresu");

namespace {

// The explosion changed the shared document of the reading cache; the
// readers of this conversion have seen it, a later conversion of the file
// reads the file afresh instead of finding a drawing without blocks.
class ZabudniRozlozeny {
public:
    ZabudniRozlozeny(const QString& path, const dxf::Document& doc) : path_(path), doc_(doc) {}
    ~ZabudniRozlozeny() {
        if (!doc_.has_attr(ZNACKA_ROZLOZENA)) return;
        try {
            namespace ddl = drawing::dxf_diely;
            const ddl::Kluc k = ddl::_kluc(path_);
            if (const auto d = ddl::_DOCS().get(k); d && d->get() == &doc_) ddl::_DOCS().erase(k);
        } catch (const std::exception&) {
            // A file that is gone has no cache entry that a later reading could find.
        }
    }
    ZabudniRozlozeny(const ZabudniRozlozeny&) = delete;
    ZabudniRozlozeny& operator=(const ZabudniRozlozeny&) = delete;

private:
    QString path_;
    const dxf::Document& doc_;
};

}  // namespace

int _proxy_objekty(const dxf::Document& doc) {
    try {
        int n = 0;
        for (const dxf::Layout* l : doc.layouts())
            for (const dxf::Entity* e : l->snapshot()) {
                const auto t = e->dxftype();
                if (t == "ACAD_PROXY_ENTITY" || t == "PROXY_ENTITY") ++n;
            }
        return n;
    } catch (const drawing::ChybaZlozitosti&) {
        throw;
    } catch (const std::exception&) {
        return 0;
    }
}

Zoznam _bez_dielov(const QString& path, dxf::Document& doc, const DiagnozaSluzby& s) {
    dxf::BaseLayout& msp = doc.modelspace();
    for (const auto* citacka : {&s.vypalky, &s.tekla_zoznam, &s.advance})
        if (*citacka) {
            Zoznam z = (*citacka)(path, doc);
            if (!z.empty()) return z;
        }

    static const QSet<QString> TYPY_HRAN = {bez_dielov_u8("LINE"), bez_dielov_u8("LWPOLYLINE"), bez_dielov_u8("ARC"), bez_dielov_u8("CIRCLE"), bez_dielov_u8("POLYLINE"),
                                            bez_dielov_u8("SPLINE")};
    auto typ = [](const dxf::Entity& e) { return QString::fromLatin1(e.dxftype().data(), static_cast<qsizetype>(e.dxftype().size())); };
    // What stood outside the blocks before they are exploded: lines of its
    // own, and the blocks placed directly in the model space.
    bool kresba_mimo = false;
    QStringList bloky;
    for (const dxf::Entity* e : msp.snapshot()) {
        const QString t = typ(*e);
        kresba_mimo = kresba_mimo || TYPY_HRAN.contains(t);
        if (t == bez_dielov_u8("INSERT")) {
            const QString b = e->dxf().get_str("name");
            if (!bloky.contains(b)) bloky << b;
        }
    }

    const ZabudniRozlozeny zabudni(path, doc);
    bool rozlozene = false;
    for (int priechod = 0; priechod < 3; ++priechod) {
        const std::vector<dxf::Entity*> vlozene = msp.query("INSERT");
        if (vlozene.empty()) break;
        for (dxf::Entity* e : vlozene) {
            try {
                dxf::explode(*e);
                rozlozene = true;
            } catch (const drawing::ChybaZlozitosti&) {
                throw;
            } catch (const std::exception& ex) {
                qDebug("bez dielov: blok sa nerozložil: %s", ex.what());
            }
        }
    }
    // Nothing the flat reader found before the explosion holds for the
    // exploded drawing: its memory is emptied (any other value under the
    // memory's name is dropped).
    if (drawing::dxf_diely::PamatVykresu* p = drawing::dxf_diely::pamat_vykresu(doc)) {
        if (!p->empty()) p->clear();
    } else if (doc.has_attr(drawing::dxf_diely::VLB_PAMAT)) {
        doc.del_attr(drawing::dxf_diely::VLB_PAMAT);
    }
    if (rozlozene) doc.set_attr(ZNACKA_ROZLOZENA, true);

    if (s.je_plochy && s.plochy && s.je_plochy(doc)) {
        Zoznam rs = s.plochy(path);
        // A drawing whose part stood outside its blocks was not held in a
        // block: its blocks (a title block, say) only kept it from being
        // taken for a flat drawing.
        QString pozn = POZNAMKA_ROZLOZENA;
        if (kresba_mimo && !bloky.isEmpty()) {
            QStringList mena = bloky.mid(0, 3);
            if (bloky.size() > 3) mena << bez_dielov_u8("…");
            pozn = bez_dielov_u8("kresba dielu mimo blokov, vo výkrese aj vložené bloky (") + mena.join(bez_dielov_u8(", ")) +
                   bez_dielov_u8(") — s nimi výkres nebol uznaný za plochý; bloky rozložené a výkres čítaný ako plochý výkres");
        }
        for (Vysledok& r : rs) r.info << pozn;
        return rs;
    }

    Vysledok d(QFileInfo(path).completeBaseName(), 1, QString(), 0.0);
    d.zdroj = bez_dielov_u8("nerozpoznaný výkres");
    int n_texty = 0, n_outer = 0;
    std::vector<const dxf::Entity*> hrany;
    QSet<QString> vrstvy_;
    for (const dxf::Entity* e : msp.snapshot()) {
        const QString t = typ(*e);
        const QString v = bez_dielov_vrstva(*e).toUpper();
        vrstvy_.insert(v);
        if (v == bez_dielov_u8("OUTERCONTOURS")) ++n_outer;
        if (t == bez_dielov_u8("TEXT") || t == bez_dielov_u8("MTEXT")) ++n_texty;
        if (TYPY_HRAN.contains(t)) hrany.push_back(e);
    }
    QString dovod;
    if (vrstvy_.contains(bez_dielov_u8("OUTERCONTOURS")) && vrstvy_.contains(bez_dielov_u8("WELDINGPREPARATION"))) {
        dovod = bez_dielov_u8("Advance Steel NC-DXF dielu so zvarovými úkosmi (hladina WeldingPreparation, ") +
                QString::number(n_outer) + bez_dielov_u8(" ") + (n_outer == 1 ? bez_dielov_u8("obrys") : bez_dielov_u8("obrysy")) +
                bez_dielov_u8(" v OuterContours — rozložené plechy / pohľady dielu) — súbor nenesie hrúbku ani úkosy hrán, nie je "
                   "to jeden plochý plech; ručne podľa výkresu dielu");
    } else if (hrany.empty() && _proxy_objekty(doc) != 0) {
        dovod = bez_dielov_u8("výkres nesie kresbu len v proxy objektoch (ACAD_PROXY_ENTITY — objekty doplnku Autodesku, "
                   "geometria ani text nie sú v súbore) — prevodník ju nevie prečítať; exportuj výkres znova s "
                   "rozloženými proxy objektmi (DXF / PDF bez proxy), potom ručne");
    } else if (hrany.empty()) {
        dovod = bez_dielov_u8("vo výkrese nie je kresba dielu (žiadne čiary v modelspace) — ručne");
    } else if (n_texty == 0) {
        dovod = bez_dielov_u8("výkres nemá popis dielu (pozícia, profil, počet kusov) — profil sa z kresby určiť nedá, ručne");
    } else {
        bool hruba = false;
        if (s.lw)
            for (const dxf::Entity* e : hrany) hruba = hruba || s.lw(*e) >= HRUBA;
        const bool bez_hrubok = s.bez_hrubok && s.bez_hrubok(doc);
        // Thick edges the flat reader counts (lines and lightweight
        // polylines, at least two) and those it does not.
        int ciar = 0, kruhov = 0, oblukov = 0;
        const dxf::Entity* ciara = nullptr;
        if (s.lw)
            for (const dxf::Entity* e : hrany) {
                if (s.lw(*e) < HRUBA) continue;
                const QString t = typ(*e);
                if (t == bez_dielov_u8("LINE") || t == bez_dielov_u8("LWPOLYLINE")) ++ciar, ciara = e;
                else if (t == bez_dielov_u8("CIRCLE")) ++kruhov;
                else if (t == bez_dielov_u8("ARC")) ++oblukov;
            }
        if (s.lw && !bez_hrubok && !hruba) {
            dovod = bez_dielov_u8("čiary výkresu nemajú hrúbky (hrúbka podľa farby v CTB) a výkres nemá kótovacie objekty — "
                       "hrany dielu sa nedajú odlíšiť od kót, ručne");
        } else if (s.lw && hruba && ciar < 2) {
            // The sheet has thick edges, but fewer lines among them than a
            // flat drawing is recognised by: say what it holds.
            QString co;
            if (ciara && ciara->type() == dxf::TypeId::LWPolyline && ciara->as<dxf::LWPolyline>()->closed())
                co = bez_dielov_u8("jedna uzavretá lomená čiara (obrys LWPOLYLINE, ") +
                     QString::number(qulonglong(ciara->as<dxf::LWPolyline>()->vertices().size())) + bez_dielov_u8(" vrcholov)");
            else if (ciara)
                co = bez_dielov_u8("jedna hrubá čiara");
            else
                co = bez_dielov_u8("žiadna hrubá čiara ani lomená čiara");
            if (kruhov) co += bez_dielov_u8(", ") + QString::number(kruhov) + bez_dielov_u8(" kružníc");
            if (oblukov) co += bez_dielov_u8(", ") + QString::number(oblukov) + bez_dielov_u8(" oblúkov");
            dovod = NEROZPOZNANY_FORMAT + bez_dielov_u8(" (hrubé hrany výkresu: ") + co +
                    bez_dielov_u8(" — plochý výkres sa rozpozná podľa aspoň dvoch hrubých čiar hrán (LINE, LWPOLYLINE); obrys dielu "
                                  "z jednej lomenej čiary prevodník ako plochý výkres nečíta) — ručne");
        } else {
            dovod = NEROZPOZNANY_FORMAT +
                    bez_dielov_u8(" (nie je Tekla, HiCAD ani plochý výkres s hrubými čiarami hrán a popisom dielu) — ručne");
        }
    }
    d.kontrola << dovod;
    return {d};
}

}  // namespace dxf_diery
