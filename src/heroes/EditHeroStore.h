#pragma once

// The only place where the customisation screen reads and writes the
// settings and "db.db". Every value reaches SQLite as a bound parameter; a
// write counts as done only when it changed its row.

#include <vector>

#include "data/DataEditHero.h"
#include "data/DataEditItem.h"
#include "data/PaidWrite.h"
#include "heroes/EditHeroRules.h"

struct EditHeroLoad {
    bool isMusic = false;
    int gems = 0;
    int honors = 0;
    int clickAdv = 0;
    int tutorialStep = 0;
    // Both empty when "db.db" could not be opened or read (readable false).
    bool readable = false;
    std::vector<DataEditHero> forms;
    std::vector<DataEditItem> pieces;
};
EditHeroLoad LoadEditHero();

// `held` is the stored amount of the price's currency after the call.
using PieceUnlockStatus = PaidWriteStatus;
using PieceUnlockResult = PaidWriteResult;
// Buys piece `pieceId` for `price` in the currency of the price: the stored
// amount is read now; when it covers the price the piece's row is marked
// bought first, and only then is the price taken.
PieceUnlockResult ApplyPieceUnlock(int pieceId, int price);

// Writes the three columns of outfit row `id`. True when the row changed.
bool ApplyOutfitRow(int id, const DataEditHero& row);
