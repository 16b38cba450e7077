#include "heroes/EditHeroStore.h"

#include <string>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/Database.h"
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
    load.gems = settings().getIntegerForKey(kUserGems);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.tutorialStep = ReadMainTutorial(settings());
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.forms = db->GetDataEditHero();
        load.pieces = db->GetDataEditItem();
        db->CloseDB();
    }
    return load;
}

PieceUnlockResult ApplyPieceUnlock(int pieceId, int price) {
    const char* key = CurrencyForPrice(price) == OutfitCurrency::Gems ? kUserGems : kUserHonors;
    return DeliverThenPay("EditHero", "the purchase of the outfit piece", key, price, [pieceId](Database& db) {
        return db.ExecuteChanging("UPDATE DataEditItem SET EditUnlock ='No' WHERE ID = ?", {pieceId});
    });
}

bool ApplyOutfitRow(int id, const DataEditHero& row) {
    return UpdateOneRow("UPDATE DataEditHero SET Hair = ? , Shirt = ? , Pant = ? WHERE ID = ? ",
                        {row.Hair, row.Shirt, row.Pant, id});
}
