#pragma once
// The internal helpers of order/vykroje/ behind vykroje.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"
#include "order/vykroje/vykroje.hpp"

namespace order::vykroje {

const QStringList& _HRANY_TYPY();
const QStringList& _KLUCE_HLAVICKY();

// Drawing kinds whose parts the automatic readers separate: "tekla", "bocad",
// "hicad", in this order, with their tooltips.
const base::OrderedMap<QString, QString>& _TIPY();
// podpora_vykrojov for a drawing whose kind `druh` is known.
std::pair<bool, QString> _podpora(const QString& path, const QString& druh, const std::vector<Obdlznik>& obdlzniky);

// A cleaned header: only the known keys in their order, blank and absent
// values left out, `pocet` a whole number of at least 1, `dlzka`, `mierka`,
// `plech_t` positive finite numbers, the rest trimmed text. Never fails.
Hlavicka _cista_hlavicka(const base::Json& h);

double _mm_na_jednotku(const dxf::entities::Document& doc);
std::optional<Obdlznik> _bbox_entity(const dxf::entities::Entity& e);
Obdlznik _zvacsi(const Obdlznik& o, double d);
bool _vnutri(const Obdlznik& b, const Obdlznik& o);
bool _pretina(const Obdlznik& b, const Obdlznik& o);
// Whether a box lies wholly in the rectangles taken together (borders
// inclusive): in one of them, or covered by several that meet or overlap.
bool _v_obdlznikoch(const Obdlznik& b, const std::vector<Obdlznik>& o);
inline double _vzdialenost(const flat::plochy::Bod& bod, const std::vector<Obdlznik>& obdlzniky) {
    return order::tabulky_dxf::_vzdialenost(bod, obdlzniky);
}

QStringList _viac_dielov(dxf::entities::Document& doc);
int _bez_riadkov(dxf::entities::Document& doc, const Riadky& riadky);

// The whole sheet's line-weight facts, kept per file key for the run.
std::shared_ptr<const Statistiky> _statistiky(dxf::entities::Document& doc, const QString& path);
void _pripni(dxf::entities::Document& doc, const Statistiky& st);

// The header in the flat reader's key names, for `_vlb_hlavicka`.
flat::plochy::Hlavicka _prepis(const Hlavicka& h, std::optional<double> jednotka);
_Priprava _pripravit(const QString& path, const Vykroj& vk, const Hlavicka& h,
                     const std::optional<Riadky>& riadky = std::nullopt, std::optional<double> okraj_kot = std::nullopt,
                     const std::vector<Obdlznik>& ine = {});
Rez _rez(dxf::entities::Document& doc, const Vykroj& vk, const Statistiky& st, const Riadky& riadky, bool vyluc_riadky,
         std::optional<double> okraj_kot = std::nullopt, const std::vector<Obdlznik>& ine = {});
Jednotky _jednotky(std::shared_ptr<dxf::entities::Document> doc, const Vyrob& vyrob, const QString& profil);
// (note, entities that failed to scale); the note is empty when nothing changed.
std::pair<QString, int> _velke_pismo(dxf::entities::Document& doc);
// Scales model space by f; the number of entities that failed and were deleted.
int _skaluj(dxf::entities::Document& doc, double f);

Zoznam _citaj(const QString& path, dxf::entities::Document& doc, const flat::plochy::Jedn& jedn, const Hlavicka& h,
              const _Priprava* t = nullptr);
Vysledok _vysledok_chyba(const QString& path, const Vykroj& vk, const Hlavicka& h, const QString& sprava);
QString _pozicia_default(const QString& path, const Vykroj& vk);
// A plate rebuilt from its view's outline when the reading failed; `t` gives
// the scale the preparation applied (its enlargement and reduction).
Zoznam _plech_z_obrysu(dxf::entities::Document& doc, const flat::plochy::Jedn& jedn, const Hlavicka& h,
                       const Zoznam& rs, const _Priprava* t = nullptr);
void _dokonci(const QString& path, const Vykroj& vk, const Hlavicka& h, const _Priprava& t, Zoznam& rs);

QString _ciar(int n);
QString _pohlad(int n);

void _zaregistruj(const QString& path, const Vykroj& vk, const Hlavicka& h, const _Priprava& t, const Zoznam& rs,
                  std::optional<double> okraj_kot = std::nullopt, const std::vector<Obdlznik>& ine = {});

}  // namespace order::vykroje
