#include "shop/ShopStore.h"

#include <functional>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

const char* KeyOf(ShopCurrency currency) {
    return currency == ShopCurrency::Gems ? kUserGems : kUserHonors;
}

ShopPurchaseResult Stored(ShopPurchaseStatus status) {
    return {status, settings().getIntegerForKey(kUserGems), settings().getIntegerForKey(kUserHonors)};
}

// Tests the stored currency, runs `deliver` in one transaction on "db.db"
// (none when it is empty), and only after it committed stores the payment.
ShopPurchaseResult PayAfterDelivery(ShopCurrency currency, int price, const std::function<bool(Database&)>& deliver) {
    const ShopPayment payment = PayShopPrice(settings().getIntegerForKey(KeyOf(currency)), price);
    if (!payment.paid) return Stored(ShopPurchaseStatus::NotEnough);
    if (deliver) {
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName(kGameDatabaseFile)) return Stored(ShopPurchaseStatus::WriteFailed);
        const bool delivered = RunInTransaction(*db, [&] { return deliver(*db); });
        db->CloseDB();
        if (!delivered) return Stored(ShopPurchaseStatus::WriteFailed);
    }
    settings().setIntegerForKey(KeyOf(currency), payment.remaining);
    return Stored(ShopPurchaseStatus::Paid);
}

}  // namespace

ShopLoad LoadShop() {
    ShopLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.gems = settings().getIntegerForKey(kUserGems);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.tutorialStep = settings().getIntegerForKey(kUserTutorial);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.heroes = db->GetDataHero();
        load.skills = db->GetDataSkill();
        load.maps = db->GetDataMap();
        load.exps = db->GetDataExp();
        db->CloseDB();
    }
    return load;
}

ShopPurchaseResult ApplyHonorPurchase(int price, int honors) {
    const ShopPurchaseResult result = PayAfterDelivery(ShopCurrency::Gems, price, {});
    if (result.status != ShopPurchaseStatus::Paid) return result;
    settings().setIntegerForKey(kUserHonors, AddCurrency(settings().getIntegerForKey(kUserHonors), honors));
    return Stored(ShopPurchaseStatus::Paid);
}

ShopPurchaseResult ApplyExpPurchase(int price, int expId, int newNumber) {
    return PayAfterDelivery(ShopCurrency::Gems, price, [&](Database& db) {
        return db.ExecuteChanging("UPDATE DataExp SET Number = ? WHERE ID = ?", {newNumber, expId});
    });
}

ShopPurchaseResult ApplyPackPurchase(int price, const std::vector<std::string>& heroNames,
                                     const std::vector<int>& skillIds) {
    return PayAfterDelivery(ShopCurrency::Gems, price, [&](Database& db) {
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
    return PayAfterDelivery(currency, price, [&](Database& db) {
        return db.InsertDataItem(item.ItemName, item.ItemStar, item.ItemLv, item.UpLv, item.AtkAdd, item.DefAdd,
                                 item.HpAdd, item.KiAdd, item.CritAdd, item.Used, item.ItemType, item.ItemImage,
                                 item.HeroUsed);
    });
}
