/*
 * Loads what the shop shows and carries out its purchases against the settings store and the game
 * database. Each purchase function describes its goods as a database change or an extra settings
 * change and hands them to one shared helper. That helper has the price tested against the stored
 * balance, the goods delivered and the payment made as a single change, then reports the outcome
 * with the resulting gems and honors. Nothing is kept here between calls, so the caller has to
 * take the returned balances over into its own state.
 */
#include "shop/ShopStore.h"

#include <algorithm>
#include <functional>

#include "common/ItemPrice.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/PaidWrite.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr char kLogTag[] = "ShopScene";

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

// Any currency other than gems is paid from the honors setting.
const char* KeyOf(ShopCurrency currency) {
    return currency == ShopCurrency::Gems ? kUserGems : kUserHonors;
}

// The gems and honors after a purchase: what it stored, else what the
// settings hold.
ShopPurchaseResult Stored(ShopPurchaseStatus status, const std::vector<RecordedSetting>& values = {}) {
    return {status, StoredInt(values, kUserGems, ShownAmount(kUserGems)),
            StoredInt(values, kUserHonors, ShownAmount(kUserHonors))};
}

// Builds a rule instead of an answer: it runs on the amount held when the payment is made, not on
// the figure on screen. An empty result refuses the payment.
SettingPayment::Amount ShopPrice(int price) {
    return [price](int held) -> std::optional<int> {
        const ShopPayment payment = PayShopPrice(held, price);
        if (!payment.paid) return std::nullopt;
        return payment.remaining;
    };
}

// Tests the stored currency, then delivers and pays as one change (none in
// "db.db" when `deliver` is null).
ShopPurchaseResult Purchase(ShopCurrency currency, int price, std::string what, std::vector<SettingPayment> extras,
                            std::function<bool(Database&)> deliver) {
    std::vector<RecordedSetting> values;
    const PaidWriteResult paid = DeliverThenPay(
        {kLogTag, "the purchase of " + what, KeyOf(currency), ShopPrice(price), std::move(extras), std::move(deliver)},
        &values);
    // Only a paid purchase has recorded values to report. The other two outcomes report the
    // balances found in the settings.
    switch (paid.status) {
        case PaidWriteStatus::Paid:
            return Stored(ShopPurchaseStatus::Paid, values);
        case PaidWriteStatus::NotEnough:
            return Stored(ShopPurchaseStatus::NotEnough);
        case PaidWriteStatus::WriteFailed:
            break;
    }
    return Stored(ShopPurchaseStatus::WriteFailed);
}

}  // namespace

ShopLoad LoadShop() {
    ShopLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.tutorialStep = ReadMainTutorial(settings());
    // The result tells the caller whether the tables could be read; the settings above are loaded
    // either way.
    load.readable = ReadGameTables(kLogTag, [&](Database& db, ReadCheck& read) {
        read(load.heroes, db.GetDataHero());
        read(load.skills, db.GetDataSkill());
        read(load.maps, db.GetDataMap());
        read(load.exps, db.GetDataExp());
    });
    for (DataExp& row : load.exps) {
        // Counts and experience are never negative; a price below 0 is no price.
        row.Number = std::max(row.Number, 0);
        // A stored -3 becomes 0. A bad price is only logged and its row stays in the list, so the
        // offer has to be ruled out where the cards are built.
        row.ExpNumber = std::max(row.ExpNumber, 0);
        if (!OfferedPrice(row.ExpPrice)) {
            engine::platformLog(engine::LogLevel::Warn, kLogTag,
                                "experience item %d has the price %d, which is no price: not offered", row.ID,
                                row.ExpPrice);
        }
    }
    return load;
}

// Honors live in the settings, so there is no database step: the gain travels as an extra change
// beside the gem payment. The amount is captured by value because the rule is moved into the
// payment.
ShopPurchaseResult ApplyHonorPurchase(int price, int honors) {
    return Purchase(ShopCurrency::Gems, price, std::to_string(honors) + " honors",
                    {{kUserHonors, [honors](int held) { return AddCurrency(held, honors); }}}, nullptr);
}

// newNumber is the full count to store, not the amount bought, so the caller adds the two
// beforehand.
ShopPurchaseResult ApplyExpPurchase(int price, int expId, int newNumber) {
    return Purchase(ShopCurrency::Gems, price, "an experience item", {}, [&](Database& db) {
        return ExecutePaidRowWrite(db, "UPDATE DataExp SET Number = ? WHERE ID = ?", {newNumber, expId},
                                   db.UnreadableColumns("DataExp", expId));
    });
}

// A pack is handed over by writing 'No' to Unlock for each hero and skill. The first update that
// fails ends the delivery with false. Two empty lists would succeed without a row being touched.
ShopPurchaseResult ApplyPackPurchase(int price, const std::vector<std::string>& heroNames,
                                     const std::vector<int>& skillIds) {
    return Purchase(ShopCurrency::Gems, price, "a pack", {}, [&](Database& db) {
        for (const std::string& name : heroNames) {
            if (!db.ExecuteChanging("UPDATE DataHero SET Unlock ='No' WHERE HeroName = ?", {name})) return false;
        }
        for (int id : skillIds) {
            if (!db.ExecuteChanging("UPDATE DataSkill SET Unlock ='No' WHERE ID = ?", {id})) return false;
        }
        return true;
    });
}

// Stores the item exactly as it was drawn by the caller. Unlike the other purchases, which cost
// gems, this one takes its currency from the card.
ShopPurchaseResult ApplyItemBoxPurchase(ShopCurrency currency, int price, const DataItem& item) {
    return Purchase(currency, price, "an item box", {}, [&](Database& db) {
        return db.InsertDataItem(item.ItemName, item.ItemStar, item.ItemLv, item.UpLv, item.AtkAdd, item.DefAdd,
                                 item.HpAdd, item.KiAdd, item.CritAdd, item.Used, item.ItemType, item.ItemImage,
                                 item.HeroUsed);
    });
}
