/*
 * Gathers the outfit screen's starting values into one struct and writes purchases and worn
 * outfits back. Loading reads the settings first, then both tables, and finally drops pieces that
 * cannot be sold. A purchase passes through DeliverThenPay with its table write as a callback,
 * while an outfit goes straight to UpdateOneRow.
 */
#include "heroes/EditHeroStore.h"

#include <string>

#include "common/ItemPrice.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/PaidWrite.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

bool UpdateOneRow(const std::string& sql, const SqlValues& values) {
    return UpdateGameRow("EditHero", sql, values);
}

}  // namespace

EditHeroLoad LoadEditHero() {
    EditHeroLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.tutorialStep = ReadMainTutorial(settings());
    load.readable = ReadGameTables("EditHero", [&](Database& db, ReadCheck& read) {
        read(load.forms, db.GetDataEditHero());
        read(load.pieces, db.GetDataEditItem());
    });
    // A piece for sale whose stored price is no price is not offered.
    std::erase_if(load.pieces, [](const DataEditItem& piece) {
        // An owned piece stays whatever its price, as it is no longer for sale; only a locked one
        // needs a price that OfferedPrice accepts.
        if (!IsLockedPiece(piece) || OfferedPrice(piece.EditPrice)) return false;
        engine::platformLog(engine::LogLevel::Warn, "EditHero",
                            "outfit piece %d has the price %d, which is no price: not offered", piece.ID,
                            piece.EditPrice);
        return true;
    });
    return load;
}

PieceUnlockResult ApplyPieceUnlock(int pieceId, int price) {
    // The price alone picks the settings key: 499 is taken from gems, 500 from honors.
    const char* key = CurrencyForPrice(price) == OutfitCurrency::Gems ? kUserGems : kUserHonors;
    return DeliverThenPay("EditHero", "the purchase of the outfit piece", key, price, [pieceId](Database& db) {
        return db.ExecuteChanging("UPDATE DataEditItem SET EditUnlock ='No' WHERE ID = ?", {pieceId});
    });
}

bool ApplyOutfitRow(int id, const DataEditHero& row) {
    // The values bind by position, so their order must follow the question marks, with the id last
    // for the WHERE. The row is chosen by `id`, not by the ID inside `row`.
    return UpdateOneRow("UPDATE DataEditHero SET Hair = ? , Shirt = ? , Pant = ? WHERE ID = ? ",
                        {row.Hair, row.Shirt, row.Pant, id});
}
