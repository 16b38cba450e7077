/*
 * Loads skill and outfit rows through one callback; a failed read discards both, so callers never
 * receive half-filled rows.
 */
#include "fighter/FighterInputs.h"

#include "data/GameTables.h"

std::optional<FighterRows> LoadFighterRows() {
    FighterRows rows;
    const bool readable = ReadGameTables("Character", [&](Database& db, ReadCheck& read) {
        read(rows.skills, db.GetDataSkill());
        read(rows.outfits, db.GetDataEditHero());
    });
    if (!readable) return std::nullopt;
    return rows;
}
