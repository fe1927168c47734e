#pragma once
// The internal helpers of drawing/ behind poistka.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/poistka.hpp"

namespace drawing::poistka {

// (rows, columns) of a block reference, each at least 1: absent, zero, empty
// or negative counts give 1, fractions are cut toward zero, and a count that
// cannot be read as an integer makes the reference 1 x 1.
std::pair<long long, long long> _pole(const dxf::entities::Entity& e);

// The block of the BLOCK_RECORD entry with that handle, or null.
dxf::entities::BlockLayout* _blok_podla_handle(const dxf::entities::Document& doc, const QString& handle);

// The blocks an entity or table entry reports through the referenced-blocks
// protocol, in order with repetitions; empty when it reports none.
std::vector<dxf::entities::BlockLayout*> _bloky_protokolu(const dxf::entities::Document& doc,
                                                          const dxf::entities::Entity& objekt);

// The identity of a block object.
inline uintptr_t _kluc_bloku(const dxf::entities::BlockLayout* b) { return reinterpret_cast<uintptr_t>(b); }

// For a layout or block: the number of its flat entities and, in order, each
// reference entity with the blocks it expands.
std::pair<uint64_t, std::vector<std::pair<dxf::entities::Entity*, std::vector<Odkaz>>>> _obsah(
    const dxf::entities::Document& doc, const dxf::entities::BaseLayout& kontajner);

// The last component of a path as the platform splits it.
QString _meno_suboru(const QString& nazov);

// Finished user messages.
QString _text_entit(const QString& meno, uint64_t maximum);
QString _text_hlbka(const QString& meno, uint64_t maximum);
QString _text_minsert(const QString& meno, long long r, long long c, uint64_t maximum);
QString _text_cyklus(const QString& meno, const QString& blok, const QString& cesta);
QString _text_rozpocet(const QString& meno);

// The file name (directory removed) of the document the first entity
// belongs to; empty when there is none.
QString _nazov_vykresu(const std::vector<const dxf::entities::Entity*>& entities);

// "A > B > ... > A": a shortest way from the block back to itself through
// the blocks that entities expand, for the message of a cycle met while
// expanding; the block's name twice when none is found.
QString _cesta_cyklu(const dxf::entities::Document& doc, const dxf::entities::BlockLayout* blok, const QString& meno);

}  // namespace drawing::poistka
