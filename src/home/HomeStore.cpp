/*
 * Reads and writes what the home menu keeps: settings through store(), game tables through the
 * database. LoadHome gathers the state for an entrance, and the Save and Apply functions change it
 * later. Settings that belong together go into one batch, and whatever moves gems goes through
 * DeliverThenPay along with the settings that record it. Failures come back as a result, so the
 * menu can change its own copies only after a successful write.
 */
#include "home/HomeStore.h"

#include <algorithm>
#include <climits>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/ItemModel.h"
#include "data/PaidWrite.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr char kLogTag[] = "Home";
const char* const kPackSlots[] = {"Glove", "Armor", "Boot"};

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

// A currency total after adding `amount`, kept within int range.
int AddClamped(int total, long long amount) {
    // The sum is made in long long, since adding 100 to a total near INT_MAX would overflow an int
    // before the clamp could act.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + amount, 0, INT_MAX));
}

// An empty expRows is what marks a gear page. The first failed step ends the delivery with false,
// which ApplySalesPurchase passes on through DeliverThenPay.
bool DeliverPage(Database& db, const SalesPage& page) {
    if (page.expRows.empty()) {
        for (const char* type : kPackSlots) {
            if (!StoreNewItem(MakeSalesItem(type, page.star))) return false;
        }
        return true;
    }
    for (int row : page.expRows) {
        if (!db.Execute("UPDATE DataExp SET Number = Number + ? WHERE ID = ?", {page.expCount, row})) return false;
        // An UPDATE that matches no row still succeeds in SQL, so the count of changed rows is
        // what shows that the credit landed.
        if (db.ChangedRows() != 1) {
            engine::platformLog(engine::LogLevel::Error, kLogTag, "no DataExp row %d to credit", row);
            return false;
        }
    }
    return true;
}
}  // namespace

HomeLoad LoadHome() {
    HomeLoad load;
    load.isMusic = store().getBoolForKey(kUserMusic);
    load.tutorial = ReadMainTutorial(store());
    load.gems = ShownAmount(kUserGems);
    load.vote = store().getIntegerForKey(kUserVote);
    // Days of bonus left: a stored count below 0 has none left.
    load.rewardDays = std::max(0, store().getIntegerForKey(kUserReward));
    load.modeGame = store().getIntegerForKey(kUserModeGame);
    load.clickAdv = store().getIntegerForKey(kUserClickAdv);
    load.readable = ReadGameTables(kLogTag, [&](Database& db, ReadCheck& read) {
        read(load.maps, db.GetDataMap());
        read(load.heroes, db.GetDataHero());
    });
    // With no heroes read, maxHeroLv keeps the value it started with.
    for (const DataHero& hero : load.heroes) load.maxHeroLv = std::max(load.maxHeroLv, hero.HeroLv);
    return load;
}

// True only when a new day was stored; false means either the same day or a failed write. The
// stored click count goes back to 0 here, but a HomeLoad read earlier still holds the old one.
bool ApplyAdDay(int today) {
    if (!IsNewAdDay(store().getIntegerForKey(kUserDayClickAdv), today)) return false;
    // Day and count share a batch, because today's date stored beside the old count would carry
    // the earlier clicks into the new day.
    engine::SettingsStore::Batch batch(store());
    store().setIntegerForKey(kUserDayClickAdv, today);
    store().setIntegerForKey(kUserClickAdv, 0);
    if (batch.commit()) return true;
    engine::platformLog(engine::LogLevel::Error, kLogTag, "the new ad-click day was not stored");
    return false;
}

// Only the settings that hold a value are written; the others stay as stored. `what` serves the
// log line alone.
bool SaveDoor(const DoorSettings& settings, const char* what) {
    engine::SettingsStore::Batch batch(store());
    if (settings.isCharacter) store().setBoolForKey(kUserIsCharacter, *settings.isCharacter);
    if (settings.tutorial) store().setIntegerForKey(kUserTutorial, *settings.tutorial);
    if (settings.mode) store().setIntegerForKey(kUserModeGame, *settings.mode);
    if (batch.commit()) return true;
    engine::platformLog(engine::LogLevel::Error, kLogTag, "%s was not stored", what);
    return false;
}

namespace {
bool Saved(bool stored, const char* what) {
    if (!stored) engine::platformLog(engine::LogLevel::Error, kLogTag, "%s was not stored", what);
    return stored;
}
}  // namespace

// 1 leaves a rate request pending for a later entrance, 0 ends it.
bool SaveVote(int vote) {
    return Saved(store().setIntegerForKey(kUserVote, vote), "the answer to the rate request");
}
bool SaveMusic(bool on) {
    return Saved(store().setBoolForKey(kUserMusic, on), "the music switch");
}
bool SaveGiftLabelFlag() {
    return Saved(store().setBoolForKey(kUserLbClickAd, true), "the ad-gift label");
}
std::string LoadRewardData() {
    return store().getStringForKey(kUserDataReward);
}
int LoadTutorialSetting() {
    return ReadMainTutorial(store());
}
bool LoadShowAd() {
    return store().getBoolForKey(kUserShowAd);
}

// The gems, the days left and the new record are handed over as one payment. With 5 days left, 250
// gems and day 0, the result is 4 days, 350 gems and the first flag "Yes". On failure nothing is
// returned, and the caller's flags are untouched because the new ones were built in a copy.
std::optional<CollectResult> ApplyCollect(const DayFlags& flags, int day, int rewardDays, const std::string& nowStamp) {
    CollectResult result;
    result.flags = CollectDay(flags, day);
    result.rewardDays = rewardDays - 1;
    const PaidWriteResult paid =
        DeliverThenPay({kLogTag,
                        "the daily bonus",
                        kUserGems,
                        [](int held) { return AddClamped(held, kBonusGems); },
                        {{kUserReward, result.rewardDays}, {kUserDataReward, RewardRecordText(nowStamp, result.flags)}},
                        nullptr});
    if (paid.status != PaidWriteStatus::Paid) return std::nullopt;
    result.gems = paid.held;
    return result;
}

SalesSettings LoadSalesSettings() {
    return SalesSettings{store().getStringForKey(kUserDayOffer), store().getBoolForKey(kUserSalesOffer),
                         store().getStringForKey(kUserLastHero)};
}

DataItem MakeSalesItem(const std::string& type, int star) {
    DataItem item = MakeNewItem(type, star, "Gold");
    // The name and picture must agree with GearPicture, which draws the same gear on the offer.
    // The picture is built from the name, so the name is set first.
    if (star >= 6) {
        item.ItemName = "Unique" + type;
        item.ItemImage = item.ItemName + ".png";
    }
    return item;
}

// The price is checked against the balance passed in at payment, not the one the menu shows. The
// closed offer and its stamp go with the same payment, and SalesDue later measures the next offer
// from that stamp.
SalesPurchaseResult ApplySalesPurchase(const SalesPage& page, const std::string& stamp) {
    const int price = page.price;
    const PaidWriteResult paid = DeliverThenPay({kLogTag,
                                                 "the sales pack",
                                                 kUserGems,
                                                 [price](int held) -> std::optional<int> {
                                                     // Returning nothing refuses the purchase: 900 held
                                                     // against a price of 1000 ends as NotEnough, while
                                                     // exactly 1000 passes and leaves 0. A negative
                                                     // balance counts as 0.
                                                     if (std::max(0, held) < price) return std::nullopt;
                                                     return held - price;
                                                 },
                                                 {{kUserSalesOffer, false}, {kUserDayOffer, stamp}},
                                                 [&](Database& db) { return DeliverPage(db, page); }});
    switch (paid.status) {
        case PaidWriteStatus::Paid:
            return {PurchaseOutcome::Bought, paid.held};
        case PaidWriteStatus::NotEnough:
            return {PurchaseOutcome::NotEnoughGems, std::max(0, paid.held)};
        case PaidWriteStatus::WriteFailed:
            break;
    }
    // A failed write ends here, and SalesAnswered then shows the not-saved notice without touching
    // the menu's gems.
    return {PurchaseOutcome::NotStored, std::max(0, paid.held)};
}
