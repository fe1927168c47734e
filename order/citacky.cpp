/*
 * Wires the drawing readers, the order context, the preview and the PDF table reader into one
 * engine, built once per process. Small factory functions fill tables of callables; where two
 * modules use different record types, a lambda copies one into the other, so neither module needs
 * the other's types. zostav runs the factories in a fixed order and registers the process-wide
 * tables, and motor keeps the result in a function-local static. The three public accessors go
 * through motor, so the first call to one of them triggers the whole assembly. Code run during
 * assembly must not call those accessors.
 */
#include "order/citacky.hpp"

#include <algorithm>
#include <limits>
#include <variant>

#include <QDir>
#include <QFileInfo>

#include "base/child.hpp"
#include "base/errors.hpp"
#include "base/json.hpp"

#include "bocad/bocad.hpp"
#include "drawing/diely/diely.hpp"
#include "flat/advance/advance.hpp"
#include "flat/advance/kontext.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/plechy/list.hpp"
#include "flat/plechy/obrys.hpp"
#include "flat/kresba/otocenie.hpp"
#include "flat/spracuj.hpp"
#include "flat/ucet.hpp"
#include "flat/polia/polia.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/plechy/stitky.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/zrkadlo.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/pdf_kusovnik.hpp"
#include "order/mierka_prierez.hpp"
#include "order/susedia.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "order/vypalky_dxf/plocha_diery.hpp"
#include "order/vypalky_dxf/plocha_diery_detail.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"
#include "tekla/citacky_dwg.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_zoznam.hpp"
#include "drawing/prevod/prevod.hpp"

namespace order {

namespace {

namespace oo = drawing::obrazok_originalu;

// --- the flat reader's neighbours above its folder ---------------------------

flat::plochy::Susedia susedia_plochych() {
    // Starts from the flat reader's own table and then sets the entries that need code from order,
    // so assignments below replace whatever the table held under the same name.
    flat::plochy::Susedia s = flat::plochy::vlastne_susedia();
    order::mierka_prierez::pripoj_mierku(s);
    // Converts the order module's match record into the flat reader's type. Without a match z
    // stays empty, but the thickness and the reason text are still handed back, so a caller can
    // tell why nothing matched.
    s.hrubka_uholnika_z_prierezu = [](const std::vector<flat::plochy::Prvky>& sk, double a,
                                      std::optional<double> mierka, const std::vector<flat::plochy::Rozsah>& rozsahy) {
        const order::mierka_prierez::HrubkaUholnika h = order::mierka_prierez::hrubka_uholnika_z_prierezu(sk, a, mierka, rozsahy);
        std::optional<flat::plochy::ZhodaPrierezu> z;
        if (h.zhoda) {
            z.emplace();
            z->k = h.zhoda->k;
            z->bezna = h.zhoda->bezna;
            // Measurements are rebuilt one by one, in their original order, as name, value and k.
            for (const order::mierka_prierez::Meranie& m : h.zhoda->merania)
                z->merania.emplace_back(m.nazov, m.hodnota, m.k);
            z->odchylka = h.zhoda->odchylka;
            z->popis = h.zhoda->popis;
        }
        return std::tuple{h.hrubka, z, h.dovod};
    };
    s.vypalok_kazdej_hrubky = [](const dxf::entities::Document& doc) {
        return order::vypalky_dxf::vypalok_kazdej_hrubky(doc);
    };
    s.riadky_tabuliek = [](dxf::entities::Document& doc, const QString& path) {
        return order::tabulky_dxf::riadky_tabuliek(doc, path);
    };
    s.tabulka_dielov = [](dxf::entities::Document& doc) { return order::zakazka_kontext::tabulka_dielov(doc); };
    s.kusovnik_riadky = [](dxf::entities::Document& doc) { return order::riadky_kusovnika::kusovnik_riadky(doc); };
    return s;
}

// --- the neighbours of the part tables, the order context and the cut-outs ---

KotvaPola kotva_pola(const flat::plochy::KotvaListu& k) {
    // Flattens the optional fields: a missing profile or grade becomes an empty string, a missing
    // count 0 and a missing scale 0.0. From here on an absent count can't be told from a count of
    // 0.
    KotvaPola a;
    a.druh = k.druh;
    a.poz = k.poz;
    a.x = k.x;
    a.y = k.y;
    a.popis = k.popis;
    a.profil = k.profil.value_or(QString());
    a.n = k.n.value_or(0);
    a.akost = k.akost.value_or(QString());
    a.mierka = k.mierka.value_or(0.0);
    return a;
}

// Empty anchors are dropped, so the result may be shorter than the input and its indices need not
// match: for anchor, empty, anchor the third input comes out at index 1. The order is kept.
std::vector<KotvaPola> kotvy_pola(const flat::plochy::Kotvy& kotvy) {
    std::vector<KotvaPola> out;
    out.reserve(kotvy.size());
    for (const flat::plochy::Kotva& k : kotvy)
        if (k) out.push_back(kotva_pola(*k));
    return out;
}

// Saturates instead of wrapping: with a 32-bit int, 3000000000 becomes 2147483647, where a plain
// cast would give -1294967296 and turn a huge score into a negative one.
int na_int(long long x) {
    return int(std::clamp<long long>(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Susedia susedia_objednavky() {
    Susedia s;
    s.stitky_plechov = [](const flat::plochy::Texty& texty) {
        std::vector<Stitok> out;
        for (const flat::plechy::StitokPlechu& st : flat::plechy::stitky_plechov(texty)) {
            Stitok t;
            t.t = st.t;
            t.x = st.x;
            t.y = st.y;
            t.hgt = st.hgt;
            t.poz = st.poz;
            t.n = st.n;
            t.akost = st.akost;
            // A label fills one of two groups: a profile gets its designation and length, a plate
            // its thickness and two sides. The group not filled keeps the defaults of Stitok, so
            // readers must allow for both forms.
            if (st.je_profil()) {
                t.profil = st.profil;
                t.L = st.L;
            } else {
                t.hr = st.hr;
                t.a = st.a;
                t.b = st.b;
            }
            t.mierka = st.mierka;
            out.push_back(std::move(t));
        }
        return out;
    };
    s.skore_dielov = [](const std::vector<drawing::diery::Vysledok>& rs) {
        // Both totals come back wider than the int pair wanted here, hence the saturating na_int
        // on each.
        const auto [chyby, varovania] = flat::plechy::skore_dielov(rs);
        return std::pair{na_int(chyby), na_int(varovania)};
    };
    s.obrys_z_prvkov = [](const flat::plochy::Prvky& prvky, double mierka) -> std::optional<ObrysPlechu> {
        const std::optional<flat::plechy::ObrysPlechu> o = flat::plechy::obrys_z_prvkov(prvky, mierka);
        // No outline stays "none" instead of turning into an outline with an empty point list.
        if (!o) return std::nullopt;
        ObrysPlechu out;
        for (const auto& [x, y, r] : o->body) out.body.push_back(drawing::diery::Bod{x, y, r});
        out.sirka = o->sirka;
        out.vyska = o->vyska;
        out.diery = o->diery;
        out.natocenie = o->natocenie;
        return out;
    };
    s.hlavicky_advance = [](const flat::plochy::Texty& texty, int min_diely) -> std::optional<std::vector<KotvaPola>> {
        const auto h = flat::advance::hlavicky_advance(texty, min_diely);
        // "No headings" and "headings without a usable anchor" stay distinct: the first gives
        // nullopt, the second an empty list, since kotvy_pola may drop every entry.
        if (!h) return std::nullopt;
        return kotvy_pola(h->first);
    };
    s.nadpisy_listu = [](const flat::plochy::Texty& texty) { return kotvy_pola(flat::stitky::nadpisy_listu(texty)); };
    s.kruzky_listu = [](dxf::entities::Document& doc, const flat::plochy::Texty& texty) {
        return kotvy_pola(flat::stitky::kruzky_listu(doc, texty).first);
    };
    s.bod_entity = [](const dxf::entities::Entity& e) { return flat::polia::bod_entity(e); };
    s.polia_listu = [](const QString& path, dxf::entities::Document& doc,
                       const flat::plochy::Jedn& jedn) -> std::optional<FaktyListu> {
        const flat::polia::OdpovedPoli o = flat::polia::polia_listu(path, doc, jedn);
        // The answer is a variant; only the PoliaListu alternative carries facts about the sheet.
        // Every other alternative becomes nullopt here, and what it held is not passed on.
        const auto* polia = std::get_if<flat::polia::PoliaListu>(&o);
        if (!polia) return std::nullopt;
        return FaktyListu{polia->hrana_lw, polia->hrany_vrstiev, polia->bez_hrubok};
    };
    s.do_mierky_1_1 = [](dxf::entities::Document& doc) { return flat::polia::do_mierky_1_1(doc); };
    s.spracuj_otoc = [](const QString& path, dxf::entities::Document& doc, const flat::plochy::Jedn& jedn,
                        bool len_eur) { return flat::spracuj_otoc(path, doc, jedn, len_eur); };
    s.narovnaj = [](dxf::entities::Document& doc) { return flat::kresba::narovnaj(doc); };
    s.otoc_zvisly = [](dxf::entities::Document& doc, double jednotka) {
        (void)flat::kresba::otoc_zvisly(doc, jednotka);
    };
    s.prierez_sedi = [](dxf::entities::Document& doc, const drawing::diery::Rez& rez, double jednotka) {
        return flat::kresba::prierez_sedi(doc, rez, jednotka);
    };
    // The kind of a sheet is the driver's: the entry of its dispatch that
    // reads the drawing, on the document the driver reads.
    s.druh_listu = [](const QString& path) -> QString {
        // Looked up when the callable runs, not when it is registered: the registration happens
        // inside zostav, while the engine is still being built. Calling this callable from there
        // would re-enter the initialisation of the static in motor, which C++ leaves undefined.
        const drawing::prevod::Citacky& c = uplne_citacky();
        if (!c.nacitaj) return {};
        const drawing::diely::Dokument d = c.nacitaj(path);
        if (!d) return {};
        // Held in a named local so that the entry chosen from it is still alive when its kind is
        // read; the return copies the string out. No loader, an unreadable document or no matching
        // entry all give an empty kind.
        const std::vector<drawing::prevod::CitackaVykresu> citacky = drawing::prevod::citacky_vykresu(c);
        const drawing::prevod::CitackaVykresu* k = drawing::prevod::citacka_listu(path, *d, citacky);
        return k ? k->druh : QString();
    };
    return s;
}

// --- the order context of a flame-cut file -------------------------------------

order::vypalky_dxf::SusediaKontextu kontext_vypalkov() {
    order::vypalky_dxf::SusediaKontextu s;
    // The part's Advance Steel sheet heading ("356x pl1000 PL 30x300x440").
    s.z_nadpisu = [](const QString& path, const QString& stem, double L,
                     double W) -> std::optional<order::vypalky_dxf::ZoZoznamu> {
        const std::optional<flat::advance::PlechZNadpisu> n = flat::advance::z_nadpisu(path, stem, L, W);
        if (!n) return std::nullopt;
        order::vypalky_dxf::ZoZoznamu z;
        z.poz = n->poz;
        z.hrubka = n->hrubka;
        z.a = n->a;
        z.b = n->b;
        // A count of 0 from the heading means nothing to pass on: z.pocet then keeps its default,
        // so the caller doesn't receive 0 as a real count.
        if (n->pocet != 0) z.pocet = n->pocet;
        z.pocet_ok = n->pocet_ok;
        z.pocet_popis = n->pocet_popis;
        z.pocet_chyba = n->pocet_chyba;
        z.akost = n->akost;
        z.profil = n->profil;
        z.zdroj = n->zdroj;
        z.vykres = n->vykres;
        z.rozpor = n->rozpor;
        z.rozmery_ok = n->rozmery_ok;
        z.rozmery_txt = n->rozmery_txt;
        z.diery_popisy = n->diery_popisy;
        return z;
    };
    // The parts lists of the job's exploded Tekla drawings.
    s.z_zoznamu = [](const QString& path, const QString& stem, double L,
                     double W) -> std::optional<order::vypalky_dxf::ZoZoznamu> {
        const std::optional<tekla::tekla_zoznam::UdajePlechu> u = tekla::tekla_zoznam::z_zoznamu(path, stem, L, W);
        if (!u) return std::nullopt;
        order::vypalky_dxf::ZoZoznamu z;
        z.poz = u->poz;
        z.hrubka = u->hrubka;
        z.a = u->a;
        z.b = u->b;
        // Taken over as it stands, without the zero test that the heading lookup above applies.
        z.pocet = u->pocet;
        z.pocet_ok = u->pocet_ok;
        z.pocet_popis = u->pocet_popis;
        z.pocet_chyba = u->pocet_chyba;
        z.akost = u->akost;
        z.profil = u->profil;
        z.zdroj = u->zdroj;
        z.vykres = u->vykres;
        z.rozpor = u->rozpor;
        z.rozmery_ok = u->rozmery_ok;
        z.rozmery_txt = u->rozmery_txt;
        return z;
    };
    s.cista_plocha = [](const QString& path) { return order::vypalky_dxf::_cista_plocha(path); };
    return s;
}

// --- the source-drawing preview ------------------------------------------------

oo::Susedia nahlad() {
    oo::Susedia s;
    s.pohlady = [](const QString& path) {
        // The views arrive through a shared pointer that may be null; null becomes an empty list,
        // and otherwise the list is copied, so the preview can't alter the shared one.
        const std::shared_ptr<std::vector<drawing::diely::Pohlad>> p = drawing::diely::pohlady(path);
        return p ? *p : std::vector<drawing::diely::Pohlad>{};
    };
    tekla::tekla_dxf::pripoj_nahlad(s);
    flat::pripoj_nahlad(s);
    bocad::pripoj_nahlad(s);
    // Last: a part the user cut out shows its cut-out's field before the
    // field the flat reader registered.
    order::vykroje::pripoj(s);
    return s;
}

// --- the PDF table reader of the bill parser --------------------------------------

// The program beside the running one, else the one the build made.
QString program_pdf_tabulky() {
    // The directory comes from the running executable, not from the working directory, so the
    // lookup doesn't depend on where the program was started. An empty result means neither place
    // holds an executable file, which pdf_riadky turns into MissingLibraryError.
    const QString vedla = QDir(QFileInfo(base::child::executable_path()).absolutePath()).filePath(QStringLiteral("pdf_tabulky"));
    if (QFileInfo(vedla).isExecutable()) return vedla;
    const QString zostava = QStringLiteral(VELBRANT_PDF_TABULKY_EXE);
    if (QFileInfo(zostava).isExecutable()) return zostava;
    return {};
}

// The table rows of a PDF file and its text outside the tables, read by the
// program in a child process of its own within two minutes.
order::kusovnik_parser::PdfTabulky pdf_riadky(const QString& cesta) {
    const QString program = program_pdf_tabulky();
    if (program.isEmpty())
        throw order::kusovnik_parser::parser::MissingLibraryError(
            QStringLiteral("pdf_tabulky"), QStringLiteral("čitateľ tabuliek PDF pdf_tabulky nie je vedľa programu"));
    base::child::Options o;
    o.program = program;
    o.raw = true;
    o.extra_args = {QStringLiteral("--s-textom"), QStringLiteral("--"), cesta};  // a bill named "-x.pdf" stays a file
    o.timeout = std::chrono::minutes(2);
    const base::child::Result r = base::child::run(o);
    // Success needs both a normal exit and code 0. Otherwise the child's own error text is
    // preferred, and the switch supplies a message only when that text is blank: exit code 3 with
    // blank stderr is reported as ending with code 3.
    if (r.outcome != base::child::Outcome::Exited || r.exit_code != 0) {
        QString dovod = QString::fromStdString(r.stderr_tail).trimmed();
        if (dovod.isEmpty()) switch (r.outcome) {
                case base::child::Outcome::TimedOut: dovod = QStringLiteral("čítanie PDF nedobehlo do 2 minút"); break;
                case base::child::Outcome::Crashed: dovod = QStringLiteral("čítanie PDF spadlo"); break;
                case base::child::Outcome::FailedToStart:
                    dovod = QStringLiteral("čitateľ tabuliek PDF sa nedal spustiť");
                    break;
                case base::child::Outcome::Killed: dovod = QStringLiteral("čítanie PDF bolo prerušené"); break;
                case base::child::Outcome::Exited:
                    dovod = QStringLiteral("čítanie PDF skončilo s kódom %1").arg(r.exit_code);
                    break;
            }
        throw base::IOError(dovod);
    }
    order::kusovnik_parser::PdfTabulky out;
    try {
        // Expects an object such as {"riadky":[["1","PL10"]],"mimo":[[2,"text"]]}, which gives one
        // row of two cells and the pair (2, "text"). A missing key or a cell that is not a string
        // throws, so a damaged answer fails as a whole and no partial table gets out.
        const base::Json j = base::parse_json(r.output, false);
        for (const base::Json& riadok : j.at("riadky")) {
            QStringList l;
            for (const base::Json& b : riadok) l << QString::fromStdString(b.get<std::string>());
            out.riadky.push_back(std::move(l));
        }
        for (const base::Json& m : j.at("mimo"))
            out.mimo.emplace_back(m.at(0).get<int>(), QString::fromStdString(m.at(1).get<std::string>()));
    } catch (const std::exception& e) {
        // The two-argument arg replaces both markers in one pass, so a "%2" inside the file path
        // is not mistaken for the marker of the error text.
        throw base::IOError(QStringLiteral("%1: riadky tabuliek PDF sa nedajú prečítať (%2)").arg(cesta, QString::fromUtf8(e.what())));
    }
    return out;
}

// --- the whole engine ------------------------------------------------------------

struct Motor {
    drawing::prevod::Citacky citacky;
    Zostava zostava;
    // Shared and const: callers of uplny_nahlad hold their own reference to one table that nobody
    // changes after assembly.
    std::shared_ptr<const oo::Susedia> nahlad;
};

Motor zostav() {
    Motor m;
    // Must come first, because the diagnosis below builds its order context from this field.
    m.zostava.kontext_vypalkov = kontext_vypalkov();

    // The diagnosis of a drawing without parts: flame-cut files with their
    // order context, exploded Tekla sheets, Advance Steel assembly sheets,
    // the flat reader after the explosion and its line-weight judgement.
    drawing::prevod::DiagnozaSluzby& d = m.zostava.diagnoza;
    order::vypalky_dxf::diel::pripoj(d, order::vypalky_dxf::kontext_zakazky(m.zostava.kontext_vypalkov));
    tekla::pripoj_diagnozu(d);
    flat::pripoj_diagnozu(d);

    // The readers: the Bocad test first, because the HiCAD question of the
    // Tekla-through-DWG entries asks it.
    drawing::prevod::Citacky& c = m.citacky;
    // Assigns the whole table, so it has to precede the registrations below; placed later it would
    // wipe them out.
    c = drawing::prevod::CITACKY();
    bocad::pripoj_bocad(c);
    tekla::pripoj_dwg(c);
    tekla::tekla_dxf::pripoj_teklu(c);
    flat::pripoj_plochy(c);
    flat::pripoj_ucet(c);
    order::vykroje::pripoj(c);
    flat::zrkadlo::pripoj_zrkadlo(c);
    // Captures a copy of the services, since d refers into the local m, which is gone once zostav
    // returns. The copy is taken here, so a service added to the diagnosis after this line would
    // not reach bez_dielov.
    c.bez_dielov = [d](const QString& p, dxf::entities::Document& doc) {
        return drawing::prevod::bez_dielov(p, doc, d);
    };

    m.nahlad = std::make_shared<const oo::Susedia>(nahlad());

    // The process-wide tables.
    flat::plochy::nastav_susedov(susedia_plochych());
    nastav_susedov(susedia_objednavky());
    // Like the two registrations above, this takes effect only once the engine is built, so code
    // relying on them needs one of the accessors to have run first.
    order::kusovnik_parser::set_table_reader(pdf_riadky);
    return m;
}

// If zostav throws, the static stays uninitialised and the next call runs the whole assembly
// again, registrations included.
const Motor& motor() {
    // Built once, by the first caller; callers on other threads meanwhile
    // wait for it.
    static const Motor m = zostav();
    return m;
}

}  // namespace

const drawing::prevod::Citacky& uplne_citacky() { return motor().citacky; }

std::shared_ptr<const drawing::obrazok_originalu::Susedia> uplny_nahlad() { return motor().nahlad; }

const Zostava& zostava() { return motor().zostava; }

}  // namespace order
