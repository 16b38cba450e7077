#include "shop/ShopStore.h"

#include <algorithm>
#include <functional>

#include "common/ItemPrice.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/Database.h"
#include "data/PaidTransaction.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr char kLogTag[] = "ShopScene";

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

const char* KeyOf(ShopCurrency currency) {
    return currency == ShopCurrency::Gems ? kUserGems : kUserHonors;
}

ShopPurchaseResult Stored(ShopPurchaseStatus status) {
    return {status, settings().getIntegerForKey(kUserGems), settings().getIntegerForKey(kUserHonors)};
}

// Tests the stored currency, then runs `deliver` in one transaction on
// "db.db" (none when it is empty) and stores the payment with it: both land
// or neither does.
ShopPurchaseResult PayWithDelivery(ShopCurrency currency, int price, const char* what,
                                   const std::function<bool(Database&)>& deliver) {
    if (!PayShopPrice(settings().getIntegerForKey(KeyOf(currency)), price).paid) {
        return Stored(ShopPurchaseStatus::NotEnough);
    }
    const std::vector<SettingPayment> payment = {
        {KeyOf(currency), [price](int held) { return PayShopPrice(held, price).remaining; }}};
    bool stored = false;
    if (!deliver) {
        stored = StorePayments(payment);
    } else if (Database* db = Database::sharedDB(); db->OpenDBWithFileName(kGameDatabaseFile)) {
        stored = RunPaidTransaction(
            *db, [&] { return deliver(*db); }, payment);
        db->CloseDB();
    }
    if (!stored) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "the purchase of %s was not stored: nothing paid", what);
        return Stored(ShopPurchaseStatus::WriteFailed);
    }
    return Stored(ShopPurchaseStatus::Paid);
}

}  // namespace

ShopLoad LoadShop() {
    ShopLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.gems = settings().getIntegerForKey(kUserGems);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.tutorialStep = ReadMainTutorial(settings());
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.heroes = db->GetDataHero();
        load.skills = db->GetDataSkill();
        load.maps = db->GetDataMap();
        load.exps = db->GetDataExp();
        db->CloseDB();
    }
    for (DataExp& row : load.exps) {
        // Counts and experience are never negative; a price below 0 is no price.
        row.Number = std::max(row.Number, 0);
        row.ExpNumber = std::max(row.ExpNumber, 0);
        if (!OfferedPrice(row.ExpPrice)) {
            engine::platformLog(engine::LogLevel::Warn, kLogTag,
                                "experience item %d has the price %d, which is no price: not offered", row.ID,
                                row.ExpPrice);
        }
    }
    return load;
}

ShopPurchaseResult ApplyHonorPurchase(int price, int honors) {
    if (!PayShopPrice(settings().getIntegerForKey(kUserGems), price).paid) return Stored(ShopPurchaseStatus::NotEnough);
    // The gems and the honors are one batch of the settings.
    if (!StorePayments({{kUserGems, [price](int held) { return PayShopPrice(held, price).remaining; }},
                        {kUserHonors, [honors](int held) { return AddCurrency(held, honors); }}})) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "the purchase of %d honors was not stored: nothing paid",
                            honors);
        return Stored(ShopPurchaseStatus::WriteFailed);
    }
    return Stored(ShopPurchaseStatus::Paid);
}

ShopPurchaseResult ApplyExpPurchase(int price, int expId, int newNumber) {
    return PayWithDelivery(ShopCurrency::Gems, price, "an experience item", [&](Database& db) {
        return ExecutePaidRowWrite(db, "UPDATE DataExp SET Number = ? WHERE ID = ?", {newNumber, expId},
                                   db.UnreadableColumns("DataExp", expId));
    });
}

ShopPurchaseResult ApplyPackPurchase(int price, const std::vector<std::string>& heroNames,
                                     const std::vector<int>& skillIds) {
    return PayWithDelivery(ShopCurrency::Gems, price, "a pack", [&](Database& db) {
        for (const std::string& name : heroNames) {
            if (!db.ExecuteChanging("UPDATE DataHero SET Unlock ='No' WHERE HeroName = ?", {name})) return false;
        }
        for (int id : skillIds) {
            if (!db.ExecuteChanging("UPDATE DataSkill SET Unlock ='No' WHERE ID = ?", {id})) return false;
        }
        return true;
    });
}

ShopPurchaseResult ApplyItemBoxPurchase(ShopCurrency currency, int price, const DataItem& item) {
    return PayWithDelivery(currency, price, "an item box", [&](Database& db) {
        return db.InsertDataItem(item.ItemName, item.ItemStar, item.ItemLv, item.UpLv, item.AtkAdd, item.DefAdd,
                                 item.HpAdd, item.KiAdd, item.CritAdd, item.Used, item.ItemType, item.ItemImage,
                                 item.HeroUsed);
    });
}
