// Diagnosis of a drawing in which no reader found a part.

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QSet>

#include "base/py/pynum.hpp"

#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/diery/natocenie.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/entities.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

QString bez_dielov_vrstva(const dxf::entities::Entity& e) { return e.dxf().get_str("layer"); }

}  // namespace

const QString POZNAMKA_ROZLOZENA = QStringLiteral("kresba celá v bloku — rozložená a čítaná ako plochý výkres");
const QString NEROZPOZNANY_FORMAT = QStringLiteral("nerozpoznaný formát výkresu");
const QString ZRKADLOVY_BLOK_KONIEC =
    QString::fromUtf8(" — diel čítaný tak, ako je nakreslený (zrkadlovo voči bloku); over, či NC1 nemá byť opačný kus");

namespace {

// The explosion changed the shared document of the reading cache; the
// readers of this conversion have seen it (the fresh copies they read
// exploded alike), a later conversion of the file reads the file afresh
// instead of finding a drawing without blocks.
class ZabudniRozlozeny {
public:
    ZabudniRozlozeny(const QString& path, const dxf::entities::Document& doc) : path_(path), doc_(doc) {}
    ~ZabudniRozlozeny() {
        if (!doc_.has_attr(ZNACKA_ROZLOZENA)) return;
        try {
            namespace ddl = drawing::diely;
            const ddl::Kluc k = ddl::kluc(path_);
            if (const auto d = ddl::DOCS().get(k); d && d->get() == &doc_) {
                ddl::DOCS().erase(k);
                ddl::ROZLOZENE_VLOZENIA().erase(k);
            }
        } catch (const std::exception&) {
            // A file that is gone has no cache entry that a later reading could find.
        }
    }
    ZabudniRozlozeny(const ZabudniRozlozeny&) = delete;
    ZabudniRozlozeny& operator=(const ZabudniRozlozeny&) = delete;

private:
    QString path_;
    const dxf::entities::Document& doc_;
};

}  // namespace

int _proxy_objekty(const dxf::entities::Document& doc) {
    try {
        int n = 0;
        for (const dxf::entities::Layout* l : doc.layouts())
            for (const dxf::entities::Entity* e : l->snapshot()) {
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

Zoznam bez_dielov(const QString& path, dxf::entities::Document& doc, const DiagnozaSluzby& s) {
    dxf::entities::BaseLayout& msp = doc.modelspace();
    // A record of the diagnosis answers for the whole sheet: no account of
    // its items follows (the flame-cut reader's records say what they read).
    auto cely_list = [](Zoznam z) {
        for (Vysledok& r : z)
            if (!r._ucet.v) {
                auto u = std::make_shared<UcetDielu>();
                u->cely_list = true;
                r._ucet.v = std::move(u);
            }
        return z;
    };
    for (const auto* citacka : {&s.vypalky, &s.tekla_zoznam, &s.advance})
        if (*citacka) {
            Zoznam z = (*citacka)(path, doc);
            if (!z.empty()) return citacka == &s.vypalky ? z : cely_list(std::move(z));
        }

    static const QSet<QString> TYPY_HRAN = {u"LINE"_s,   u"LWPOLYLINE"_s, u"ARC"_s,
                                            u"CIRCLE"_s, u"POLYLINE"_s,   u"SPLINE"_s};
    auto typ = [](const dxf::entities::Entity& e) {
        return QString::fromLatin1(e.dxftype().data(), static_cast<qsizetype>(e.dxftype().size()));
    };
    // What stood outside the blocks before they are exploded: lines of its
    // own, and the blocks placed directly in the model space.
    bool kresba_mimo = false;
    QStringList bloky;
    for (const dxf::entities::Entity* e : msp.snapshot()) {
        const QString t = typ(*e);
        kresba_mimo = kresba_mimo || TYPY_HRAN.contains(t);
        if (t == u"INSERT"_s) {
            const QString b = e->dxf().get_str("name");
            if (!bloky.contains(b)) bloky << b;
        }
    }

    // The blocks placed in the model space, as a record names them (three at most).
    const auto mena_blokov = [&] {
        QStringList mena = bloky.mid(0, 3);
        if (bloky.size() > 3) mena << u"…"_s;
        return mena.join(u", "_s);
    };

    const ZabudniRozlozeny zabudni(path, doc);
    bool rozlozene = false;
    drawing::diely::PoznamkyRozlozenia poznamky;
    // Every fresh copy the readers take of the file is exploded alike, with
    // the same handles (a sheet of fields cuts its fields out of such copies).
    std::vector<drawing::diely::RozlozeneVlozenie> zaznam;
    try {
        zaznam = drawing::diely::ROZLOZENE_VLOZENIA().get(drawing::diely::kluc(path)).value_or(zaznam);
    } catch (const std::exception&) {
        // a file gone since its reading has no fresh copies to prepare
    }
    for (int priechod = 0; priechod < 3; ++priechod) {
        const std::vector<dxf::entities::Entity*> vlozene = msp.query("INSERT");
        if (vlozene.empty()) break;
        for (dxf::entities::Entity* e : vlozene) {
            const drawing::diely::RozlozeneVlozenie r{e->handle(), doc.handseed()};
            if (!drawing::diely::rozloz_vlozenie(*e, poznamky).empty()) rozlozene = true, zaznam.push_back(r);
        }
    }
    try {
        if (!zaznam.empty()) drawing::diely::ROZLOZENE_VLOZENIA().set(drawing::diely::kluc(path), zaznam);
    } catch (const std::exception&) {
        // as above
    }
    // Nothing the flat reader found before the explosion holds for the
    // exploded drawing: its memory is emptied (any other value under the
    // memory's name is dropped).
    if (drawing::diely::PamatVykresu* p = drawing::diely::pamat_vykresu(doc)) {
        if (!p->empty()) p->clear();
    } else if (doc.has_attr(drawing::diely::VLB_PAMAT)) {
        doc.del_attr(drawing::diely::VLB_PAMAT);
    }
    if (rozlozene) doc.set_attr(ZNACKA_ROZLOZENA, true);
    drawing::diely::poznac_rozlozenie(doc, poznamky);
    const QStringList& nulove = poznamky.nulove;
    const QStringList& zrkadlove = poznamky.zrkadlove;

    if (s.je_plochy && s.plochy && s.je_plochy(doc)) {
        Zoznam rs = s.plochy(path);
        // A drawing whose part stood outside its blocks was not held in a
        // block: its blocks (a title block, say) only kept it from being
        // taken for a flat drawing.
        QString pozn = POZNAMKA_ROZLOZENA;
        if (kresba_mimo && !bloky.isEmpty()) {
            pozn = u"kresba dielu mimo blokov, vo výkrese aj vložené bloky ("_s + mena_blokov() +
                   u") — s nimi výkres nebol uznaný za plochý; bloky rozložené a výkres čítaný ako plochý výkres"_s;
        }
        for (Vysledok& r : rs) r.info << pozn;
        return rs;
    }

    // A flame-cut file drawn wholly inside a block is a flame-cut file once
    // exploded: its reader is asked again, after the flat reader, as for the
    // drawing drawn outside the block (the flat reader's test refuses a
    // flame-cut file, and a sheet of parts is the flat reader's however
    // plain its plates: a flame-cut reading would lose its headings).
    if (rozlozene && s.vypalky) {
        Zoznam z = s.vypalky(path, doc);
        if (!z.empty()) {
            // Where the plate stood outside the blocks, they held something
            // else (a title block's attributes): the blocks were exploded, the
            // drawing was not held in one.
            QString pozn = u"kresba celá v bloku — rozložená a čítaná ako výpalok"_s;
            if (kresba_mimo && !bloky.isEmpty())
                pozn = u"kresba dielu mimo blokov, vo výkrese aj vložené bloky ("_s + mena_blokov() +
                       u") — bloky rozložené a výkres čítaný ako výpalok"_s;
            for (Vysledok& r : z) {
                r.info << pozn;
                // A block placed mirrored or at no scale of its own: its
                // plate as drawn may be the mirror image of the one meant.
                if (!zrkadlove.isEmpty()) r.varovania << zrkadlove.join(u"; "_s) + ZRKADLOVY_BLOK_KONIEC;
                if (!nulove.isEmpty())
                    r.kontrola << nulove.join(u"; "_s) + u" — kresba bloku je v odhadnutej mierke, nie vo svojej"_s;
                // A flame-cut plate is drawn 1:1 and square to the sheet: one
                // stretched has no size of its own, one turned off the axes
                // would be written at the box round it.
                if (!poznamky.nerovnake.isEmpty())
                    r.kontrola << poznamky.nerovnake.join(u"; "_s) +
                                      u" — plech je v kresbe natiahnutý (kružnice ako elipsy), rozmery a diery ručne"_s;
                // A plate read back in its own frame has its own size.
                const bool vlastny = std::any_of(r.varovania.begin(), r.varovania.end(), [](const QString& t) {
                    return t.contains(drawing::diery::VO_VLASTNOM_SMERE);
                });
                if (!poznamky.otocene.isEmpty() && vlastny)
                    r.varovania << poznamky.otocene.join(u"; "_s) + u" — plech "_s + drawing::diery::VO_VLASTNOM_SMERE;
                else if (!poznamky.otocene.isEmpty())
                    r.kontrola
                        << poznamky.otocene.join(u"; "_s) +
                               u" — rozmer dielu by bol obdĺžnik okolo otočeného plechu, nie jeho rozmer; ručne"_s;
            }
            return z;
        }
    }

    Vysledok d(QFileInfo(path).completeBaseName(), 1, QString(), 0.0);
    d.zdroj = u"nerozpoznaný výkres"_s;
    int n_texty = 0, n_outer = 0;
    std::vector<const dxf::entities::Entity*> hrany;
    QSet<QString> vrstvy_;
    for (const dxf::entities::Entity* e : msp.snapshot()) {
        const QString t = typ(*e);
        const QString v = bez_dielov_vrstva(*e).toUpper();
        vrstvy_.insert(v);
        if (v == u"OUTERCONTOURS"_s) ++n_outer;
        if (t == u"TEXT"_s || t == u"MTEXT"_s) ++n_texty;
        if (TYPY_HRAN.contains(t)) hrany.push_back(e);
    }
    QString dovod;
    if (vrstvy_.contains(u"OUTERCONTOURS"_s) && vrstvy_.contains(u"WELDINGPREPARATION"_s)) {
        dovod = u"Advance Steel NC-DXF dielu so zvarovými úkosmi (hladina WeldingPreparation, "_s +
                QString::number(n_outer) + u" "_s + (n_outer == 1 ? u"obrys"_s : u"obrysy"_s) +
                u" v OuterContours — rozložené plechy / pohľady dielu) — súbor nenesie hrúbku ani úkosy hrán, nie je "
                u"to jeden plochý plech; ručne podľa výkresu dielu"_s;
    } else if (hrany.empty() && _proxy_objekty(doc) != 0) {
        dovod =
            u"výkres nesie kresbu len v proxy objektoch (ACAD_PROXY_ENTITY — objekty doplnku Autodesku, "
            u"geometria ani text nie sú v súbore) — prevodník ju nevie prečítať; exportuj výkres znova s "
            u"rozloženými proxy objektmi (DXF / PDF bez proxy), potom ručne"_s;
    } else if (hrany.empty()) {
        dovod = u"vo výkrese nie je kresba dielu (žiadne čiary v modelspace) — ručne"_s;
        // Lines in a paper layout that are not taken for the sheet's drawing
        // (drawing::diely::kresba_dielu_v_rozlozeni: a few lines with no
        // curve and no dimension, a frame or a title block): said so.
        QString rozlozenie;
        int v_rozlozeni = 0;
        const dxf::entities::Layout* najviac = nullptr;
        for (const dxf::entities::Layout* l : doc.layouts()) {
            if (l->name() == u"Model"_s) continue;
            int n = 0;
            for (const dxf::entities::Entity* e : l->snapshot()) n += TYPY_HRAN.contains(typ(*e)) ? 1 : 0;
            if (n > v_rozlozeni) v_rozlozeni = n, rozlozenie = l->name(), najviac = l;
        }
        if (v_rozlozeni > 0 && !drawing::diely::kresba_dielu_v_rozlozeni(*najviac))
            dovod = u"kresba je len v rozložení „"_s + rozlozenie + u"“ ("_s + QString::number(v_rozlozeni) +
                    u" prvkov kresby bez kružnice, oblúka a kóty — rám alebo popisové pole listu?), modelspace je "
                    u"prázdny — výkres sa do modelspace preberá z rozloženia od "_s +
                    QString::number(drawing::diely::MIN_KRESBA_ROZLOZENIA) +
                    u" prvkov kresby alebo s kružnicami, oblúkmi či kótami; prekresli diel do modelspace, ručne"_s;
    } else if (n_texty == 0) {
        dovod = u"výkres nemá popis dielu (pozícia, profil, počet kusov) — profil sa z kresby určiť nedá, ručne"_s;
    } else {
        bool hruba = false;
        if (s.lw)
            for (const dxf::entities::Entity* e : hrany) hruba = hruba || s.lw(*e) >= HRUBA;
        const bool bez_hrubok = s.bez_hrubok && s.bez_hrubok(doc);
        // Thick edges the flat reader counts (lines and lightweight
        // polylines, at least two) and those it does not.
        int ciar = 0, kruhov = 0, oblukov = 0;
        const dxf::entities::Entity* ciara = nullptr;
        if (s.lw)
            for (const dxf::entities::Entity* e : hrany) {
                if (s.lw(*e) < HRUBA) continue;
                const QString t = typ(*e);
                if (t == u"LINE"_s || t == u"LWPOLYLINE"_s) ++ciar, ciara = e;
                else if (t == u"CIRCLE"_s)
                    ++kruhov;
                else if (t == u"ARC"_s)
                    ++oblukov;
            }
        const QStringList pomocna = s.pomocna_kresba ? s.pomocna_kresba(doc) : QStringList();
        if (s.lw && !bez_hrubok && !hruba && !pomocna.isEmpty()) {
            // A drawing without line weights is read as a flame-cut file
            // only where every line is a cut edge: what else it draws is said.
            QString zoznam = pomocna.mid(0, 5).join(u"; "_s);
            if (pomocna.size() > 5) zoznam += u"; a ďalších "_s + QString::number(pomocna.size() - 5);
            dovod = u"výkres bez hrúbok čiar kreslí aj pomocné čiary, ktoré nie sú hranou výpalku ("_s + zoznam +
                    u") — ako výpalok sa s nimi nečíta a hrany dielu sa od nich nedajú odlíšiť, ručne"_s;
        } else if (s.lw && !bez_hrubok && !hruba) {
            dovod =
                u"čiary výkresu nemajú hrúbky (hrúbka podľa farby v CTB) a výkres nemá kótovacie objekty — "
                u"hrany dielu sa nedajú odlíšiť od kót, ručne"_s;
        } else if (s.lw && hruba && ciar == 1 && s.plochy && ciara->type() == dxf::entities::TypeId::LWPolyline &&
                   ciara->as<dxf::entities::LWPolyline>()->closed() &&
                   ciara->as<dxf::entities::LWPolyline>()->vertices().size() >= 3) {
            // A part's outline drawn as one closed polyline at the weight of
            // edges, its holes in it: a flat drawing the flame-cut reader did
            // not take (it has read the drawing above). The flat reader reads
            // its outline with its holes.
            Zoznam rs = s.plochy(path);
            if (!rs.empty()) {
                for (Vysledok& r : rs)
                    r.info << u"obrys dielu je jedna uzavretá lomená čiara — čítaný ako plochý výkres"_s;
                return rs;
            }
            dovod = NEROZPOZNANY_FORMAT + u" (hrubé hrany výkresu: jedna uzavretá lomená čiara) — ručne"_s;
        } else if (s.lw && hruba && ciar < 2) {
            // The sheet has thick edges, but fewer lines among them than a
            // flat drawing is recognised by: say what it holds.
            QString co;
            if (ciara && ciara->type() == dxf::entities::TypeId::LWPolyline &&
                ciara->as<dxf::entities::LWPolyline>()->closed())
                co = u"jedna uzavretá lomená čiara (obrys LWPOLYLINE, "_s +
                     QString::number(qulonglong(ciara->as<dxf::entities::LWPolyline>()->vertices().size())) +
                     u" vrcholov)"_s;
            else if (ciara)
                co = u"jedna hrubá čiara"_s;
            else
                co = u"žiadna hrubá čiara ani lomená čiara"_s;
            if (kruhov) co += u", "_s + QString::number(kruhov) + u" kružníc"_s;
            if (oblukov) co += u", "_s + QString::number(oblukov) + u" oblúkov"_s;
            dovod = NEROZPOZNANY_FORMAT + u" (hrubé hrany výkresu: "_s + co +
                    u" — plochý výkres sa rozpozná podľa aspoň dvoch hrubých čiar hrán (LINE, LWPOLYLINE); obrys dielu "
                    u"z jednej lomenej čiary prevodník ako plochý výkres nečíta) — ručne"_s;
        } else {
            dovod = NEROZPOZNANY_FORMAT +
                    u" (nie je Tekla, HiCAD ani plochý výkres s hrubými čiarami hrán a popisom dielu) — ručne"_s;
        }
    }
    // A block placed at a scale of 0 was read at a guessed size: whatever
    // else the drawing lacks, that comes first.
    if (!nulove.isEmpty())
        d.kontrola << nulove.join(u"; "_s) + u" — kresba bloku je v odhadnutej mierke, nie vo svojej"_s;
    if (!zrkadlove.isEmpty()) d.varovania << zrkadlove.join(u"; "_s) + ZRKADLOVY_BLOK_KONIEC;
    if (!poznamky.nerovnake.isEmpty()) d.varovania << poznamky.nerovnake.join(u"; "_s);
    d.kontrola << dovod;
    return cely_list({d});
}

}  // namespace drawing::prevod
