#pragma once
// The parts of a loaded 3D model broken down into assemblies: the assembly
// hierarchy with main parts and display order, merged parts-list rows with
// labels, assembly summaries and legends, the offsets of an exploded
// assembly and the display colours of section families. Pure functions over
// the part records and the properties of the model's sidecar.

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QString>

#include "base/json.hpp"
#include "viewer/model3d/vlastnosti.hpp"

namespace viewer::rozobratie_zostavy {

using Json = base::Json;
using Vec3 = std::array<double, 3>;

// Translation of user-interface texts by their Slovak source text. The
// application installs its translator; without one texts stay Slovak.
using Prekladac = std::function<QString(const QString&)>;
void nastav_prekladac(Prekladac tr);

// The property row of a part in either form of the properties ({riadky,
// podla_id} or the older flat {id: row}), as stored, or an empty map.
const Json& riadok_vlastnosti(const Json& vlastnosti, const std::string& id);

// --- assembly hierarchy ----------------------------------------------------

// Assembly id -> {id, mark, hmotnost, main_part, diely, poradie}, in order of
// first occurrence. The id is the part's zostava, else the part's own id;
// mark the last non-empty asm_mark of the members' rows; hmotnost the first
// present asm_hmotnost; main_part the last member flagged by its row's
// main_part, else the largest non-bolt member by box volume; poradie the
// display position by (mark, id) in code-point order. Parts need an id.
Json zostavy(const Json& diely, const Json& vlastnosti = Json());

// --- list rows, summary, legend --------------------------------------------

// A number for display: whole values in %g, others with one decimal; text
// that is no number comes back unchanged; absent or "" gives "".
QString fmt_cislo(const Json& v);

// The label of a part: for bolts their type ("M16×60"), for other parts
// "mark · profile · length mm", or tr("Diel").
QString text_dielu(const Json& diel, const Json& row);

// A merged list row.
struct Polozka {
    Json kluc;  // ["skrutka", type], [kind, profile, length, mark] or [kind, id]
    QString text;
    int pocet = 0;
    std::vector<std::string> ids;
    QString druh, mark, profil;
    QString skrutka_typ;  // bolt rows only
};

// Parts merged into counted rows, in order of first appearance: bolts by
// type, other parts by (kind, profile, length, mark) when they have a mark,
// or a length and a profile; else each on its own row.
std::vector<Polozka> zluc_polozky(const std::vector<std::string>& ids, const Json& diely_podla_id,
                                  const Json& vlastnosti = Json());

// The part records of a map id -> record, indexed once for many lookups.
class IndexDielov {
public:
    explicit IndexDielov(const Json& diely_podla_id);
    // The record of `id` (its first entry), or an empty map when there is
    // none or it is no record.
    const Json& zaznam(const std::string& id) const;

private:
    std::unordered_map<std::string, const Json*> podla_id_;
};

// zluc_polozky over indexes built once, for the many assemblies of a model.
std::vector<Polozka> zluc_polozky(const std::vector<std::string>& ids, const IndexDielov& diely,
                                  const model3d::IndexVlastnosti& vlastnosti);

struct Suhrn {
    QString mark;
    Json hmotnost;  // null when unknown
    int pocet_dielov = 0;  // profiles and plates
    int pocet_profilov = 0;
    int pocet_plechov = 0;
    int pocet_skrutiek = 0;
};

// The first non-empty asm_mark, the first present asm_hmotnost and the
// counts by kind of the listed parts.
Suhrn suhrm_zostavy(const std::vector<std::string>& ids, const Json& diely_podla_id, const Json& vlastnosti = Json());

// (name, count) in order of first appearance: bolt types and profile names.
std::vector<std::pair<QString, int>> legenda_zostavy(const std::vector<std::string>& ids, const Json& diely_podla_id,
                                                     const Json& vlastnosti = Json());

// --- exploded view and colours -------------------------------------------------

// The centre of the part's box, mm.
Vec3 centroid(const Json& diel);

// Part id -> offset [dx, dy, dz] in metres for an explosion of `percent`
// (clamped to 0..100), in the model's frame (CAD axes, Z up): sections move
// away from the assembly's centre by 0.6 of its radius at 100 %, plates by
// 0.9, bolts along their shank by 0.8. instancie_podla_id maps part ids to
// the 3D page's node matrices (4x4, four rows, glTF axes, Y up); a bolt's
// shank is its own CAD Z axis, which the node matrix holds in its second
// column (the glTF frame turns CAD Z into Y), and is turned back into the
// model's axes.
Json posuny_rozlozenia(const std::vector<std::string>& zostava_ids, const Json& diely_podla_id,
                       const Json& instancie_podla_id, double percent);

// A vector of the model's axes (CAD, Z up) in the 3D page's axes (glTF,
// Y up): (x, y, z) -> (x, z, -y); and back.
Vec3 cad_do_gltf(const Vec3& v);
Vec3 gltf_do_cad(const Vec3& v);

// The offsets of posuny_rozlozenia turned into the 3D page's axes, which is
// what the page adds to its nodes: the one place where explode offsets
// change frames. Throws base::ValueError for an offset that is not three
// numbers.
Json do_osi_stranky(const Json& posuny);

// The model axis along which the part's box is longest (ties: X, Y, Z).
Vec3 dlha_os(const Json& diel);

// The family of a section name: "HEA", "HEB", "HEM", "IPE", "U", "SHS/RHS",
// "CHS", "L", "PL", "T", "Z/C" or "iné", by the readers' own rule
// (model3d::profilova_rodina), so the window colours a part as its record's
// profil_rodina says. A value that is no text throws.
QString rodina_profilu(const Json& profil);

// h = (31 h + code point) mod 2^32 over the text.
unsigned long long hash_hue(const QString& s);

// The 20 palette colours, RGB.
const std::array<unsigned, 20>& TEKLA_PALETTE();

// "#b8c0cc" for bolt names (beginning with "M"), else the palette colour of
// the family, "#rrggbb".
QString farba_profilu(const Json& profil);

}  // namespace viewer::rozobratie_zostavy
