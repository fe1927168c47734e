#pragma once
// The sidecar JSON of a model's GLB: everything about the model except the
// display geometry. Keys in this order: verzia, zdroj, kvalita, zrusene,
// offset_mm, bbox_min_mm, bbox_max_mm, pocet_dielov, pocet_trojuholnikov,
// diely, strom, zostavy, instancie, vlastnosti, skrutky, diery, produkty,
// casy. UTF-8 without a byte-order mark, indented by one space per level,
// non-ASCII letters as themselves; non-finite numbers are written as null
// (the 3D page parses the file with JSON.parse).
//
// zostavy: assembly key (the part's zostava, else its id) -> {id, mark (the
// first part's asm_mark or ""), hmotnost (its asm_hmotnost or null),
// main_part (the last part whose mark equals the row's main_part, else ""),
// diely}. Instances: their own keys, then matrix (4 rows) and cad_matrix
// (4 rows or null). Products: key -> {meno, kruhy, verts (verts_cad_mm flat
// or null), faces (faces_cad flat or null)}.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

// The assemblies of the model's parts, as written under zostavy.
Json zostavy_sidecar(const Model3D& model);

// Where the value of one top-level member lies in a sidecar text: the
// bytes [od, po).
struct UsekClena {
    std::string meno;
    std::size_t od = 0;
    std::size_t po = 0;
};

// The sidecar text of the model; with `cleny`, also where each member's
// value lies in it, in the text's order. Throws for a part without id or an
// instance without matrix.
std::string sidecar_text(const Model3D& model, std::vector<UsekClena>* cleny = nullptr);

// What was written: the file's length, its CRC-32 and its members' places.
struct ZapisanySidecar {
    unsigned long long bajty = 0;
    std::uint32_t crc32 = 0;
    std::vector<UsekClena> cleny;
};

// Writes the sidecar to `cesta` atomically; `zapisany`, when given, learns
// what the file holds.
void zapis_json(const QString& cesta, const Model3D& model, ZapisanySidecar* zapisany = nullptr);

// What nacitaj_z_json keeps of a sidecar. The parts left out are still read
// and checked as strictly as the rest (a file that the full read refuses is
// refused all the same); they are only not built, which makes reading the
// sidecar of a large model several times faster.
struct CitanieSidecaru {
    bool geometria = true;  // the products' verts_cad_mm and faces_cad
    bool strom = true;      // the tree (else strom stays a fresh root)
    // When set and true, the read gives up between members and products
    // (base::Error "zrušené"); only with geometria or strom off.
    const std::atomic<bool>* zrusit = nullptr;
};

// What the final message of a load needs: no product geometry, no tree.
inline constexpr CitanieSidecaru PRE_VYSLEDOK{false, false};

// Reads a sidecar into a new model whose products hold no triangles or
// edges. Missing keys take the defaults of a fresh record. Throws for a
// missing or unreadable file, text that is not JSON, a cad_matrix that does
// not hold 16 numbers, product vertices not a multiple of three or holding a
// value that is no number, or a face index that is no integer.
Model3D nacitaj_z_json(const QString& cesta, const CitanieSidecaru& citanie = {});

// The same read from a sidecar text whose members lie where `cleny` says:
// the writer's own account of a text known to be unchanged since it was
// written (the model cache checks its length and CRC-32). Only the members
// that `citanie` keeps are parsed; nothing else is looked at. Gives what
// nacitaj_z_json gives for the text. Throws for a place outside the text,
// places that are not in order or overlap, and a kept member that does
// not parse.
Model3D nacitaj_z_usekov(std::string_view text, const std::vector<UsekClena>& cleny,
                         const CitanieSidecaru& citanie = {});

}  // namespace viewer::model3d
